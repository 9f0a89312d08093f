// The decimal separator of a locale name, where no locale data is at hand.

#include "analysis/numbers/locale_name_separator.h"

#include <gtest/gtest.h>

namespace korvale {
namespace {

TEST(LocaleNameSeparator, NamesGiveTheirLocalesSeparator) {
    const struct {
        const char* name;
        char separator;
    } cases[] = {
        {"", '.'},
        {"C", '.'},
        {"POSIX", '.'},
        {"C.UTF-8", '.'},
        {"en_US.UTF-8", '.'},
        {"de_DE.UTF-8", ','},
        {"de_DE", ','},
        {"de_DE@euro", ','},
        {"de-DE", ','},  // as a browser writes it
        {"de_CH.UTF-8", '.'},
        {"de", '.'},  // no country, no locale
        {"fr_CA.UTF-8", ','},
        {"fr_CH.UTF-8", '.'},
        {"es_ES.UTF-8", ','},
        {"es_MX.UTF-8", '.'},
        {"en_DK.UTF-8", ','},
        {"it_IT", ','},
        {"it_CH", '.'},
        {"ru_RU.UTF-8", ','},
        {"ru", ','},            // every Russian locale has a comma
        {"agr_PE.UTF-8", ','},  // a language of three letters
        {"sr_RS@latin", ','},
        {"wo_SN", ','},
        {"ab", ','},  // the first and last of the table
        {"xx_XX.NOSUCH", '.'},
        {"zh_CN.UTF-8", '.'},
    };
    for (const auto& [name, separator] : cases) EXPECT_EQ(DecimalSeparatorOfLocaleName(name), separator) << name;
}

}  // namespace
}  // namespace korvale
