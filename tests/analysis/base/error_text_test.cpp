/*
 * Runs tables of messages through ErrorBoxText, which may add a closing full stop, and
 * TrimErrorDescription, which cuts the tail of a description.
 */
#include "analysis/base/error_text.h"

#include <initializer_list>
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

// The last bytes here, such as ")", "-" and the newline, are at or below 0x2E. The empty message
// has no last byte and stays empty.
TEST(ErrorBoxText, UnchangedAfterFullStopOrLowerCharacter) {
    for (const std::string message : {"Text exceeds memo capacity.", "Failed (see above)", "Failed ", "Failed!",
                                      "Failed -", "Failed\n", "Quoted \"'\"", ".", ""})
        EXPECT_EQ(ErrorBoxText(message), message);
}

// The tail may mix all three kinds in any order, and full stops inside the text stay. The 0xB0
// case must survive: as a signed char it would be below the space and be taken for a control.
TEST(TrimErrorDescription, DropsTrailingBlanksControlsAndFullStops) {
    struct Case {
        std::string description;
        std::string trimmed;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"No such file or directory", "No such file or directory"},
             {"Sharing violation.\r\n", "Sharing violation"},
             {"Access is denied. \t\x7F..", "Access is denied"},
             {"Dots inside. stay", "Dots inside. stay"},
             {"Degree \xB0\r\n", "Degree \xB0"},
             {". \r\n", ""},
             {"", ""},
         })
        EXPECT_EQ(TrimErrorDescription(c.description), c.trimmed) << c.description;
}

}  // namespace
}  // namespace korvale
