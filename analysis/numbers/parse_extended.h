#pragma once

#include <string_view>

#include "analysis/numbers/extended.h"

namespace korvale {

// The number a sample text stands for, written with the given decimal
// separator. Fails with EConvertError ("'%s' is not a valid floating point
// value") on malformed text and on a value beyond the extended range.
// The caller's floating-point environment is left as it was.
Extended ParseExtended(std::string_view text, char separator);

// The same conversion for callers that already run inside ExtendedArithmetic
// and check its flags themselves: returns false where ParseExtended fails.
// The flags must be clear on entry; they are left as the operations set them.
bool TryParseExtendedIn(const ExtendedArithmetic&, std::string_view text, char separator, Extended& value);

// The conversion error for a text.
[[noreturn]] void ThrowNotAFloatingPointValue(std::string_view text);

}  // namespace korvale
