#pragma once
// Real logs are written in Windows-1252: byte 0xB0 is the degree sign of a
// temperature unit.

#include <string>
#include <string_view>

namespace korvale {

// The Unicode code point of one Windows-1252 byte. The five bytes that the
// code page leaves undefined map to the C1 control of the same value, as the
// Windows conversion does.
char16_t Windows1252ToUnicode(unsigned char byte);

// The bytes as UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace korvale
