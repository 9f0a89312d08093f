#include "analysis/sessions/session_model.h"

#include <charconv>

namespace korvale {
namespace {

constexpr std::string_view kAuto = "auto";

}  // namespace

ColumnRequest ColumnRequest::FromText(std::string_view text) {
    ColumnRequest request;
    if (text == kAuto) return request;
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    if (digits) {
        request.kind = Kind::Number;
        // Too many for an int, the digits read as 0 and are refused like it, rather than wrap round.
        const char* const end = text.data() + text.size();
        if (std::from_chars(text.data(), end, request.number).ec != std::errc()) request.number = 0;
        return request;
    }
    request.kind = Kind::Name;
    request.name = text;
    return request;
}

std::string ColumnHowText(const ChosenColumn& chosen) {
    std::string how;
    switch (chosen.how) {
        case ColumnHow::Name: how = "name"; break;
        case ColumnHow::Unit: how = "unit"; break;
        case ColumnHow::First: how = "first"; break;
        case ColumnHow::Number: how = "number"; break;
        case ColumnHow::Missing: how = "missing"; break;
    }
    return chosen.inferred ? "inferred-" + how : how;
}

}  // namespace korvale
