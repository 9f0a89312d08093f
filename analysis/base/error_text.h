#pragma once

#include <string>

namespace korvale {

// The text an error box shows for a failure's message: a full stop is
// appended when the message ends in a character above "." (a letter or a
// digit, say), so that it reads as a sentence.
std::string ErrorBoxText(std::string message);

// The system's description of an error without its trailing blanks, control
// characters (Windows ends it with CR LF) and full stops, so that it can end a
// sentence of ours without the full stop coming twice.
std::string TrimErrorDescription(std::string description);

}  // namespace korvale
