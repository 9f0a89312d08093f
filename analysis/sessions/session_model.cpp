/*
 * Sorts a column request's text into automatic, number or name, and puts figures and the way a
 * column was chosen into words. No header is at hand here, so whether the column exists is settled
 * later. The script key is built from the same table as the other wordings, so they stay in step.
 */
#include "analysis/sessions/session_model.h"

#include <charconv>

#include "analysis/numbers/format_extended.h"

namespace korvale {

Figure FigureOf(Extended value, char separator) { return {value, FormatExtended(value, separator)}; }

SessionOptions SensorColumnOptions(const SessionOptions& frameRate, const ColumnRequest& column) {
    SessionOptions read = frameRate;
    read.column = column;
    read.unreadableIsNoValue = true;
    // Emptied field by field, since the defaults would ask for an automatic frame-time column and
    // two frame rates to count below.
    read.smoothness = SmoothnessOptions{std::nullopt, {}, {}};
    return read;
}

namespace {

constexpr std::string_view kAuto = "auto";

}  // namespace

ColumnRequest ColumnRequest::FromText(std::string_view text) {
    ColumnRequest request;
    if (text == kAuto) return request;
    // An empty text needs its own test, as the search finds no wrong character in it either; it
    // becomes a name. So does "-3", while "007" is column 7.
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

const ColumnHowWords& WordsFor(ColumnHow how) {
    static const ColumnHowWords kName{"name", "by name", "found by name"};
    static const ColumnHowWords kUnit{"unit", "by unit", "found by its unit, FPS"};
    static const ColumnHowWords kFirst{"first", "the first column",
                                       "the first column, as no column is named Framerate"};
    static const ColumnHowWords kNumber{"number", "by number", "chosen by number"};
    static const ColumnHowWords kMissing{"missing", "missing in this session", "not in the header"};
    switch (how) {
        case ColumnHow::Name: return kName;
        case ColumnHow::Unit: return kUnit;
        case ColumnHow::First: return kFirst;
        case ColumnHow::Number: return kNumber;
        // Leaves by the return below, which also serves a value outside the enumeration.
        case ColumnHow::Missing: break;
    }
    return kMissing;
}

std::string ColumnHowText(const ChosenColumn& chosen) {
    const std::string key = WordsFor(chosen.how).key;
    return chosen.inferred ? "inferred-" + key : key;
}

}  // namespace korvale
