#include "error_text.h"

#include <string>

#include <gtest/gtest.h>

namespace korvale {
namespace {

struct ErrorTextCase {
    std::string message;
    std::string shown;
};

void PrintTo(const ErrorTextCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.message); }

class ErrorBoxTextCases : public ::testing::TestWithParam<ErrorTextCase> {};

TEST_P(ErrorBoxTextCases, EndsAsSentence) { EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown); }

// A full stop is added after any last byte above "." (0x2E), compared unsigned.
INSTANTIATE_TEST_SUITE_P(
    ErrorText, ErrorBoxTextCases,
    ::testing::Values(ErrorTextCase{"'x' is not a valid floating point value", "'x' is not a valid floating point value."},
                      ErrorTextCase{"Floating point overflow", "Floating point overflow."},
                      ErrorTextCase{"Code 5", "Code 5."},
                      ErrorTextCase{"Text exceeds memo capacity.", "Text exceeds memo capacity."},
                      ErrorTextCase{"Failed (see above)", "Failed (see above)"},
                      ErrorTextCase{"Failed ", "Failed "},
                      ErrorTextCase{"Failed!", "Failed!"},
                      ErrorTextCase{"Failed -", "Failed -"},
                      ErrorTextCase{"Failed\n", "Failed\n"},
                      ErrorTextCase{"Path /", "Path /."},  // "/" is 0x2F
                      ErrorTextCase{"Quoted \"'\"", "Quoted \"'\""},
                      ErrorTextCase{"Ends in :", "Ends in :."},
                      ErrorTextCase{"Ends in ~", "Ends in ~."},
                      ErrorTextCase{"Temperature \xB0", "Temperature \xB0."},
                      ErrorTextCase{"UTF-8 \xC3\xA9", "UTF-8 \xC3\xA9."},
                      ErrorTextCase{"", ""}, ErrorTextCase{".", "."}, ErrorTextCase{"a", "a."}));

}  // namespace
}  // namespace korvale
