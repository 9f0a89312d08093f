#pragma once
// Windows speaks UTF-16; Korvale keeps file names and messages as UTF-8.

#include <string>
#include <string_view>

namespace korvale::windows {

// Bytes that are no UTF-8 become U+FFFD.
std::wstring WideFromUtf8(std::string_view text);

// A lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

}  // namespace korvale::windows
