#pragma once

#include <string_view>

#include "analysis/numbers/extended.h"

namespace korvale {

// The number a sample text stands for, written with the given decimal
// separator. Fails with EConvertError ("'%s' is not a valid floating point
// value") on malformed text and on a value beyond the extended range.
// For Extended, and on x86-64 for either type of it.
template <class Number = Extended>
Number ParseExtended(std::string_view text, char separator);

// The same conversion without the exception: false where ParseExtended
// fails, value then left as it was. Runs inside ExtendedPrecision.
template <class Number>
bool TryParseExtended(std::string_view text, char separator, Number& value);

// The conversion error for a text.
[[noreturn]] void ThrowNotAFloatingPointValue(std::string_view text);

}  // namespace korvale
