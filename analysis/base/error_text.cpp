/*
 * Tidies the end of an error message, by adding a closing full stop or by stripping what trails
 * the text.
 */
#include "analysis/base/error_text.h"

namespace korvale {

std::string ErrorBoxText(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

std::string TrimErrorDescription(std::string description) {
    while (!description.empty()) {
        const auto last = static_cast<unsigned char>(description.back());
        // The byte is compared unsigned, so the bytes of UTF-8 letters, 0x80 and up, count as text
        // and end the loop.
        if (last > ' ' && last != '.' && last != 0x7F) break;
        description.pop_back();
    }
    return description;
}

}  // namespace korvale
