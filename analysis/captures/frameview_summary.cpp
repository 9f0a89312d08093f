/*
 * Finds the row of one log in a CSV file lying in the same folder and gives it as pairs of column
 * name and field text. FrameViewSummaryFor splits the log's path, reads the CSV whole and hands
 * its text to SummaryRowFor, which cuts it into lines, the lines into fields, and matches on one
 * column. Lines are views into the text and must not outlive it, while fields are strings of their
 * own. Where no row matches, the result is no value.
 */
#include "analysis/captures/frameview_summary.h"

#include "analysis/base/errors.h"
#include "analysis/files/log_file.h"

namespace korvale {
namespace {

// A summary holds a row a log of its folder: far less than this.
constexpr size_t kLargestSummary = size_t{16} << 20;

// A "\r" is cut at the back only: Lines() splits at "\n", so a CR LF break leaves its CR on a
// line's last field.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The fields of a CSV line, a field in double quotes holding commas and ""
// for a quote.
std::vector<std::string> Fields(std::string_view line) {
    // Starting with one field makes an empty line a single empty field, and "a," two fields.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"') {
            // The quotes themselves are not kept: "b,""c""" with its outer quotes reads as b,"c"
            // in one field.
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // Trimming comes after the quotes are gone, so blanks at the ends of a quoted field go too.
    // The new string is built before the assignment, as the view points into the string being
    // replaced.
    for (std::string& field : fields) field = std::string(Trimmed(field));
    return fields;
}

std::vector<std::string_view> Lines(std::string_view text) {
    // Left in place, the mark would become part of the first column's name, which then could not
    // match.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        // A last line without a break is kept, while a break at the very end adds no empty line.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

std::optional<std::vector<NamedText>> SummaryRowFor(std::string_view summary, std::string_view logName) {
    const std::vector<std::string_view> lines = Lines(summary);
    if (lines.empty()) return std::nullopt;
    const std::vector<std::string> names = Fields(lines[0]);
    size_t logColumn = 0;
    while (logColumn < names.size() && names[logColumn] != "Log Name") ++logColumn;
    if (logColumn == names.size()) return std::nullopt;
    for (size_t line = 1; line < lines.size(); ++line) {
        const std::vector<std::string> fields = Fields(lines[line]);
        // A row too short to reach the log column is passed over; the first row with exactly this
        // name wins.
        if (logColumn >= fields.size() || fields[logColumn] != logName) continue;
        std::vector<NamedText> row;
        for (size_t i = 0; i < names.size() && i < fields.size(); ++i)
            if (!names[i].empty()) row.emplace_back(names[i], fields[i]);
        return row;
    }
    return std::nullopt;
}

std::optional<std::vector<NamedText>> FrameViewSummaryFor(const std::string& logPath) {
    // Both systems' separators: a Windows path may use either.
    const size_t folderEnd = logPath.find_last_of("/\\");
    const std::string folder = folderEnd == std::string::npos ? "" : logPath.substr(0, folderEnd + 1);
    const std::string logName = folderEnd == std::string::npos ? logPath : logPath.substr(folderEnd + 1);
    std::string text;
    try {
        LogFile file(folder + "FrameView_Summary.csv");
        if (file.SizeAtOpen() > kLargestSummary) return std::nullopt;
        // Read may give fewer bytes than asked for, so the loop goes on until the buffer is full
        // or nothing comes; the later resize cuts off the part left unfilled.
        text.resize(file.SizeAtOpen());
        size_t read = 0;
        while (read < text.size()) {
            const size_t got = file.Read(text.data() + read, text.size() - read);
            if (got == 0) break;
            read += got;
        }
        text.resize(read);
    } catch (const Exception&) {
        // No summary, or one that cannot be read: no reason to fail the log's analysis.
        return std::nullopt;
    }
    return SummaryRowFor(text, logName);
}

}  // namespace korvale
