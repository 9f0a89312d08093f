// The decimal separator read from the user's regional settings on Windows.

#include <windows.h>

#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "analysis/numbers/number_format.h"

namespace korvale {
namespace {

// Sets the user's decimal symbol for one test; the former symbol and the
// former separator come back afterwards.
class DecimalSeparatorFromRegionalSettings : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t symbol[LOCALE_NAME_MAX_LENGTH] = {};
        ASSERT_GT(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, LOCALE_NAME_MAX_LENGTH), 0);
        savedSymbol_ = symbol;
        savedSeparator_ = DecimalSeparator();
    }

    void TearDown() override {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, savedSymbol_.c_str());
        SetDecimalSeparator(savedSeparator_);
    }

    // Reads the separator under `symbol` with `start` in force beforehand, so
    // that a read that changes nothing is told apart from one that finds the same.
    static char ReadUnder(const wchar_t* symbol, char start) {
        EXPECT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol)) << GetLastError();
        SetDecimalSeparator(start);
        ReadDecimalSeparatorFromLocale();
        return DecimalSeparator();
    }

    std::wstring savedSymbol_;
    char savedSeparator_ = '.';
};

TEST_F(DecimalSeparatorFromRegionalSettings, FirstCharacterOfSymbol) {
    EXPECT_EQ(ReadUnder(L",", '.'), ',');
    EXPECT_EQ(ReadUnder(L".", ','), '.');
    EXPECT_EQ(ReadUnder(L"'", '.'), '\'');
    EXPECT_EQ(ReadUnder(L",.", '.'), ',');
}

TEST_F(DecimalSeparatorFromRegionalSettings, CharacterOutsideAnsiCodePageGivesFullStop) {
    // U+2396, the decimal separator key symbol, is in no 8-bit code page.
    EXPECT_EQ(ReadUnder(L"\u2396", ','), '.');
}

TEST_F(DecimalSeparatorFromRegionalSettings, AnsiCharacterGivesItsByte) {
    if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not Windows-1252";
    EXPECT_EQ(ReadUnder(L"\u00B7", '.'), '\xB7');  // the middle dot
}

}  // namespace
}  // namespace korvale
