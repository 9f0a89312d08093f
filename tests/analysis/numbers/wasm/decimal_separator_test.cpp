// The decimal separator read from the LC_* variables, where the locale name
// alone decides it.

#include <stdlib.h>

#include <gtest/gtest.h>

#include "analysis/numbers/number_format.h"

namespace korvale {
namespace {

TEST(DecimalSeparatorFromLocale, TheFirstVariableSetDecides) {
    const struct {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        char separator;
    } cases[] = {
        {nullptr, nullptr, nullptr, '.'},        {nullptr, nullptr, "de_DE.UTF-8", ','},
        {nullptr, "de_DE.UTF-8", "C", ','},      {"C", "de_DE.UTF-8", "de_DE.UTF-8", '.'},
        {"de_DE.UTF-8", nullptr, "C", ','},      {"", nullptr, "de_DE.UTF-8", ','},  // set but empty counts as not set
        {"xx_XX.NOSUCH", nullptr, nullptr, '.'},
    };
    const char separatorBefore = DecimalSeparator();
    for (const auto& [lcAll, lcNumeric, lang, separator] : cases) {
        const char* const names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
        const char* const values[] = {lcAll, lcNumeric, lang};
        for (size_t i = 0; i < 3; ++i) {
            if (values[i] != nullptr)
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        // Set to the other beforehand, so that a read that changes nothing shows.
        SetDecimalSeparator(separator == ',' ? '.' : ',');
        ReadDecimalSeparatorFromLocale();
        EXPECT_EQ(DecimalSeparator(), separator)
            << (lcAll ? lcAll : "-") << " " << (lcNumeric ? lcNumeric : "-") << " " << (lang ? lang : "-");
    }
    SetDecimalSeparator(separatorBefore);
}

}  // namespace
}  // namespace korvale
