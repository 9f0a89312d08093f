// WebAssembly has no locale data to ask: the locale name in force, found as
// POSIX ranks the variables, says the separator.

#include <cstdlib>

#include "analysis/numbers/locale_name_separator.h"
#include "analysis/numbers/number_format.h"

namespace korvale {

void ReadDecimalSeparatorFromLocale() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* name = std::getenv(variable);
        if (name != nullptr && name[0] != '\0') {
            SetDecimalSeparator(DecimalSeparatorOfLocaleName(name));
            return;
        }
    }
    SetDecimalSeparator('.');
}

}  // namespace korvale
