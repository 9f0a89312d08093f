#pragma once
// The process-wide decimal separator: the window and korvale-cli read it from
// the user's settings and hand it to ParseExtended, FormatExtended and the
// analyses, which keep no such state of their own.

namespace korvale {

// The separator in force now.
char DecimalSeparator();

void SetDecimalSeparator(char separator);

// Reads the user's decimal separator into the process-wide one: on Linux the
// LC_NUMERIC decimal point, "." when it is not one byte; on Windows the first
// character of the regional decimal symbol, "." when there is none or the
// ANSI code page has no byte for it.
void ReadDecimalSeparatorFromLocale();

}  // namespace korvale
