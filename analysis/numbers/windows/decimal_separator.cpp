#include <windows.h>

#include "analysis/numbers/number_format.h"

namespace korvale {
namespace {

// The character as one byte of the ANSI code page, in which the log text is
// read; "." when it has no such byte.
char AnsiByteOf(wchar_t character) {
    if (character > 0 && character < 0x80) return static_cast<char>(character);
    char bytes[4] = {};
    BOOL replaced = FALSE;
    const int length =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &character, 1, bytes, sizeof bytes, nullptr, &replaced);
    return length == 1 && !replaced ? bytes[0] : '.';
}

}  // namespace

void ReadDecimalSeparatorFromLocale() {
    // The decimal symbol of the user's regional settings holds up to three
    // characters; the first is the separator.
    wchar_t symbol[LOCALE_NAME_MAX_LENGTH] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, LOCALE_NAME_MAX_LENGTH);
    SetDecimalSeparator(length > 1 ? AnsiByteOf(symbol[0]) : '.');
}

}  // namespace korvale
