// The decimal separator read from the LC_* variables.

#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>

#include <cstring>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "analysis/numbers/number_format.h"

namespace korvale {
namespace {

// An installed locale whose decimal separator is ",", if there is one.
std::optional<std::string> CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
        const locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
        if (locale == static_cast<locale_t>(0)) continue;
        const bool comma = std::strcmp(nl_langinfo_l(RADIXCHAR, locale), ",") == 0;
        freelocale(locale);
        if (comma) return name;
    }
    return std::nullopt;
}

// Sets the locale variables for one test; the former ones and the former
// separator come back afterwards.
class DecimalSeparatorFromLocale : public ::testing::Test {
protected:
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

    void SetUp() override {
        for (size_t i = 0; i < std::size(kVariables); ++i) {
            const char* value = getenv(kVariables[i]);
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(kVariables[i]);
        }
        savedSeparator_ = DecimalSeparator();
    }

    void TearDown() override {
        for (size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i])
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kVariables[i]);
        }
        SetDecimalSeparator(savedSeparator_);
    }

    // Reads the separator with `start` in force beforehand, so that a read
    // that changes nothing is told apart from one that finds the same.
    static char ReadAfter(char start) {
        SetDecimalSeparator(start);
        ReadDecimalSeparatorFromLocale();
        return DecimalSeparator();
    }

    std::optional<std::string> saved_[std::size(kVariables)];
    char savedSeparator_ = '.';
};

TEST_F(DecimalSeparatorFromLocale, CLocaleGivesFullStop) {
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(ReadAfter(','), '.');
    unsetenv("LC_ALL");
    setenv("LC_NUMERIC", "POSIX", 1);
    EXPECT_EQ(ReadAfter(','), '.');
}

TEST_F(DecimalSeparatorFromLocale, NoLocaleSetGivesFullStop) { EXPECT_EQ(ReadAfter(','), '.'); }

TEST_F(DecimalSeparatorFromLocale, UnknownLocaleGivesFullStop) {
    setenv("LC_ALL", "xx_XX.NOSUCH", 1);
    EXPECT_EQ(ReadAfter(','), '.');
}

TEST_F(DecimalSeparatorFromLocale, CommaLocaleGivesComma) {
    const std::optional<std::string> comma = CommaLocale();
    if (!comma)
        GTEST_SKIP() << "no locale with a decimal comma is installed (install one with "
                        "'apt-get install -y locales && localedef -i de_DE -f UTF-8 de_DE.UTF-8')";
    setenv("LC_ALL", comma->c_str(), 1);
    EXPECT_EQ(ReadAfter('.'), ',');
    // LC_NUMERIC alone is enough; LC_ALL overrides it.
    unsetenv("LC_ALL");
    setenv("LC_NUMERIC", comma->c_str(), 1);
    EXPECT_EQ(ReadAfter('.'), ',');
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(ReadAfter(','), '.');
    unsetenv("LC_ALL");
    unsetenv("LC_NUMERIC");
    setenv("LANG", comma->c_str(), 1);
    EXPECT_EQ(ReadAfter('.'), ',');
}

TEST_F(DecimalSeparatorFromLocale, ReadingLeavesProcessLocaleAlone) {
    // printf and strtod follow the C library's own locale, which must stay "C".
    const std::optional<std::string> comma = CommaLocale();
    setenv("LC_ALL", comma ? comma->c_str() : "C", 1);
    ReadDecimalSeparatorFromLocale();
    EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(strtod("1.5", nullptr), 1.5);
}

}  // namespace
}  // namespace korvale
