#pragma once

#include <string>

namespace korvale {

// The text an error box shows for a failure's message: a full stop is
// appended when the message ends in a character above "." (a letter or a
// digit, say), so that it reads as a sentence.
std::string ErrorBoxText(std::string message);

}  // namespace korvale
