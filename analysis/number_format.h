#pragma once
// The process-wide decimal separator used by ParseExtended and FormatExtended.

namespace korvale {

// The separator in force now.
char DecimalSeparator();

void SetDecimalSeparator(char separator);

// Reads the first character of the user's LC_NUMERIC decimal point into the
// process-wide separator; "." when the locale gives none that is one byte.
void ReadDecimalSeparatorFromLocale();

}  // namespace korvale
