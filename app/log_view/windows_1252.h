#pragma once
// Decoding of log bytes for display. Real logs are written in Windows-1252
// (the degree sign is byte 0xB0); every byte becomes exactly one UTF-16 unit,
// so a byte column in the log is also the character index in the decoded text.

#include <QString>
#include <string_view>

// Every byte decoded, one character each.
QString DecodeWindows1252(std::string_view bytes);

// A run of log text as a user copies it: decoded, with each CR LF written as "\n".
QString DecodeLogLines(std::string_view bytes);
