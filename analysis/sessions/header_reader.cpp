#include "analysis/sessions/header_reader.h"

#include <optional>

#include "analysis/text/log_records.h"

namespace korvale {
namespace {

constexpr size_t kTypeSize = 2;  // "02", "03"

// The type as a key writes it: a line may pad its type with blanks.
std::string_view TypeText(RecordType type) { return type == RecordType::ColumnNames ? "02" : "03"; }

// The line from its first value on; none where it has no field there, which
// reads otherwise than one empty field: no name rather than an empty one.
std::optional<std::string_view> ValuesPart(std::string_view line) {
    const size_t start = FieldStart(line, 2);
    if (start == std::string_view::npos) return std::nullopt;
    return line.substr(start);
}

// The line as known_ keeps it: its type, and two commas and its values where it has any.
std::string Key(RecordType type, std::string_view line) {
    std::string key(TypeText(type));
    if (const std::optional<std::string_view> values = ValuesPart(line)) key.append(",,").append(*values);
    return key;
}

bool Repeats(std::string_view key, RecordType type, std::string_view line) {
    if (key.substr(0, kTypeSize) != TypeText(type)) return false;
    const std::optional<std::string_view> values = ValuesPart(line);
    return values ? key.size() >= kTypeSize + 2 && key.substr(kTypeSize + 2) == *values : key.size() == kTypeSize;
}

// A "02" or "03" line, or its key, which reads the same.
void Read(RecordType type, std::string_view line, bool utf8, SessionHeader& header) {
    if (type == RecordType::ColumnNames)
        ReadColumnNames(line, utf8, header);
    else
        ReadColumnDetails(line, utf8, header);
}

}  // namespace

void HeaderReader::HeaderLine(RecordType type, std::string_view line, bool utf8, SessionHeaders& headers) {
    if (settled_) {
        // A header line after the rows changes a header that others may share.
        Forget();
        Read(type, line, utf8, headers.Latest());
        return;
    }
    if (matching_ && matched_ < known_.size() && Repeats(known_[matched_], type, line)) {
        ++matched_;
        return;
    }
    if (matching_) {
        ReadKnown(matched_, utf8, headers);
        matching_ = false;
    }
    Read(type, line, utf8, headers.Latest());
    read_.push_back(Key(type, line));
}

void HeaderReader::ReadKnown(size_t count, bool utf8, SessionHeaders& headers) {
    read_.assign(known_.begin(), known_.begin() + static_cast<std::ptrdiff_t>(count));
    for (const std::string& key : read_) Read(RecordTypeOf(key), key, utf8, headers.Latest());
}

void HeaderReader::Settle(bool utf8, SessionHeaders& headers) {
    if (settled_) return;
    settled_ = true;
    if (matching_ && matched_ == 0) return;  // no header line: nothing to read, nothing new to know
    if (matching_ && matched_ == known_.size()) {
        headers.ShareLatest(knownHeader_);
        return;
    }
    if (matching_) ReadKnown(matched_, utf8, headers);  // the header stopped short of the known one
    known_ = std::move(read_);
    read_.clear();
    knownHeader_ = headers.LatestShared();
}

void HeaderReader::Forget() {
    known_.clear();
    knownHeader_.reset();
}

void HeaderReader::NextSession() {
    matched_ = 0;
    matching_ = true;
    read_.clear();
    settled_ = false;
}

}  // namespace korvale
