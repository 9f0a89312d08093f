#pragma once

#include <cstdint>
#include <string_view>

namespace korvale {

// A decimal or hexadecimal ("$1F", "0x1f", "x1F") whole number of 32 bits,
// after optional leading blanks and one sign; nothing may follow the digits.
// Fails with EConvertError ("'%s' is not a valid integer value").
std::int32_t StrToInt(std::string_view text);

}  // namespace korvale
