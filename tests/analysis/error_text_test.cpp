#include "error_text.h"

#include <string>

#include <gtest/gtest.h>

namespace korvale {
namespace {

// A full stop is added after any last byte above "." (0x2E), compared unsigned.
TEST(ErrorBoxText, FullStopAfterCharacterAboveFullStop) {
    for (const std::string message : {"'x' is not a valid floating point value", "Floating point overflow", "Code 5",
                                      "Path /", "Ends in :", "Ends in ~", "Temperature \xB0", "UTF-8 \xC3\xA9", "a"})
        EXPECT_EQ(ErrorBoxText(message), message + ".");
}

TEST(ErrorBoxText, UnchangedAfterFullStopOrLowerCharacter) {
    for (const std::string message : {"Text exceeds memo capacity.", "Failed (see above)", "Failed ", "Failed!",
                                      "Failed -", "Failed\n", "Quoted \"'\"", ".", ""})
        EXPECT_EQ(ErrorBoxText(message), message);
}

}  // namespace
}  // namespace korvale
