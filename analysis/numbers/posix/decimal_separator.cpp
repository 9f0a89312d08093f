#include <langinfo.h>
#include <locale.h>

#include "analysis/numbers/number_format.h"

namespace korvale {
namespace {

// A separator of several bytes (a UTF-8 sequence) cannot stand in an 8-bit
// text, so only a single-byte one is taken.
char SeparatorOfLocale(locale_t locale) {
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    if (radix == nullptr || radix[0] == '\0' || (radix[1] != '\0')) return '.';
    return radix[0];
}

}  // namespace

void ReadDecimalSeparatorFromLocale() {
    // A private locale object: the C library's global locale, which printf and
    // strtod follow, is left as it is.
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) {
        SetDecimalSeparator('.');
        return;
    }
    SetDecimalSeparator(SeparatorOfLocale(user));
    freelocale(user);
}

}  // namespace korvale
