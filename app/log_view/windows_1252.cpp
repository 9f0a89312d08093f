/*
 * Turns log bytes into UTF-16 text, sizing the string first and then filling it in place, one unit
 * for each byte kept.
 */
#include "app/log_view/windows_1252.h"

#include <algorithm>

#include "analysis/text/text_encoding.h"

QString DecodeWindows1252(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    // Plain char may be signed, so without the cast a byte such as 0xB0 could arrive negative.
    for (const char byte : bytes) *out++ = korvale::Windows1252ToUnicode(static_cast<unsigned char>(byte));
    return text;
}

QString DecodeLogLines(std::string_view bytes) {
    // The held text has no lone CR: dropping every CR turns each CR LF into "\n".
    const auto returns = std::count(bytes.begin(), bytes.end(), '\r');
    // The length must match the units written below, since the string starts uninitialized.
    QString text(static_cast<qsizetype>(bytes.size()) - returns, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes)
        if (byte != '\r') *out++ = korvale::Windows1252ToUnicode(static_cast<unsigned char>(byte));
    return text;
}
