/*
 * Streams a JSON capture through a SAX parser, so that the document is never held as a tree.
 * ChunkStreamBuffer feeds the source's chunks to the parser, whose events keep path_ in step with
 * the nesting. Scalar goes by that path to send Info's texts to the analysis and the chosen
 * column's values to RunFrames. Once the parse has ended, ReadCapFrameX judges from what the
 * handler saw whether the text was a capture, lacked the column or broke off.
 */
#include "analysis/captures/capframex_reader.h"

#include <algorithm>
#include <istream>
#include <nlohmann/json.hpp>
#include <streambuf>
#include <string>
#include <vector>

#include "analysis/base/errors.h"

namespace korvale {
namespace {

// The source's chunks as a stream, which the parser reads a byte at a time.
class ChunkStreamBuffer : public std::streambuf {
public:
    explicit ChunkStreamBuffer(ChunkSource& source) : source_(source) {}

protected:
    int_type underflow() override {
        const std::string_view chunk = source_.Next();
        if (chunk.empty()) return traits_type::eof();
        // The get area is only read from.
        char* start = const_cast<char*>(chunk.data());
        // The get area points into the chunk itself, not a copy, so the chunk must stay valid
        // until the next call of Next.
        setg(start, start, start + chunk.size());
        // to_int_type keeps a byte of 0xFF apart from eof, which a plain conversion from a signed
        // char would not.
        return traits_type::to_int_type(*start);
    }

private:
    ChunkSource& source_;
};

// Ignores case for the ASCII letters only, whatever the locale; other bytes must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Follows where in the document each value is: of the whole tree only
// Info's texts and the chosen CaptureData array matter.
class CaptureHandler : public nlohmann::json_sax<nlohmann::json> {
public:
    CaptureHandler(const std::string& column, RunFrames& frames, CaptureAnalysis& analysis)
        : column_(column), frames_(frames), analysis_(analysis) {}

    bool SawRuns() const { return sawRuns_; }
    // With no run seen there was no place for a column, so an empty "Runs" is not refused for
    // lacking one.
    bool SawColumn() const { return sawColumn_ || runsSeen_ == 0; }
    const std::vector<std::string>& Columns() const { return columns_; }
    bool Failed() const { return failed_; }

    bool null() override { return Scalar("", false); }
    bool boolean(bool value) override { return Scalar(value ? "true" : "false", false); }
    bool number_integer(number_integer_t value) override { return Scalar(std::to_string(value), true); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(std::to_string(value), true); }
    // The number's own text is passed on instead of the parsed double, so no digit is lost to
    // rounding here.
    bool number_float(number_float_t, const string_t& text) override { return Scalar(text, true); }
    bool string(string_t& value) override { return Scalar(value, false); }
    bool binary(binary_t&) override { return Scalar("", false); }

    bool start_object(std::size_t) override {
        Enter(Level::Object);
        if (path_.size() == 3 && InRuns() && path_[1].level == Level::Array) StartRun();
        return true;
    }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override {
        Enter(Level::Array);
        if (path_.size() == 2 && path_[0].key == "Runs") sawRuns_ = true;
        return true;
    }
    bool end_array() override { return Leave(); }
    bool key(string_t& name) override {
        // The key stays in its object's step while the value is read, which is how values nested
        // deeper find the names above them.
        path_.back().key = name;
        if (path_.size() == 4 && InRuns() && path_[2].key == "CaptureData") {
            // Tested before the list's limit applies, so a column is found even where a hundred
            // others were listed before it.
            if (SameName(name, column_)) sawColumn_ = true;
            if (columns_.size() < kListedColumns && std::find(columns_.begin(), columns_.end(), name) == columns_.end())
                columns_.push_back(name);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        failed_ = true;
        // Returning false ends the parse; the frames passed on until then stay in RunFrames.
        return false;
    }

private:
    enum class Level { Object, Array };
    struct Step {
        Level level;
        std::string key;  // of the value being read, in an object
    };

    void Enter(Level level) { path_.push_back({level, {}}); }
    bool Leave() {
        path_.pop_back();
        return true;
    }
    // Runs[i] is an object at depth 3: the root, the array, the run.
    bool InRuns() const { return path_.size() >= 2 && path_[0].level == Level::Object && path_[0].key == "Runs"; }

    void StartRun() {
        // Runs are keyed by their position from 1: the first run of "game.exe" gets the key "1"
        // and the name "game.exe run 1".
        const std::string key = std::to_string(++runsSeen_);
        bool added = false;
        run_ = frames_.RunOf(key, added);
        CaptureRun description;
        // Finds only the Info texts read so far, so the name depends on Info standing before
        // "Runs".
        description.application = Application();
        description.name = description.application + " run " + key;
        frames_.Describe(run_, std::move(description));
    }

    std::string Application() const {
        // The outer loop goes by name, so a ProcessName wins over a GameName wherever each stands
        // in Info.
        for (const char* name : {"ProcessName", "GameName"})
            for (const NamedText& item : analysis_.info)
                if (item.first == name && !item.second.empty()) return item.second;
        return "CapFrameX";
    }

    bool Scalar(const std::string& text, bool number) {
        // Info's own texts: {"Info": {"GPU": "..."}}
        if (path_.size() == 2 && path_[0].key == "Info" && path_[1].level == Level::Object) {
            // Null arrives as an empty text and is left out like one; numbers and booleans are
            // kept as text.
            if (!text.empty()) analysis_.info.emplace_back(path_[1].key, text);
            return true;
        }
        // {"Runs": [{"CaptureData": {"MsBetweenPresents": [16.5, ...]}}]}
        if (path_.size() == 5 && InRuns() && path_[2].key == "CaptureData" && path_[4].level == Level::Array &&
            SameName(path_[3].key, column_) && runsSeen_ > 0) {
            // An entry that is no number, such as null, is still passed on, as an empty text, so
            // that RunFrames hears of every entry in the array.
            frames_.Frame(run_, number ? std::string_view(text) : std::string_view());
            analysis_.frameTimeColumn = path_[3].key;
        }
        return true;
    }

    // Held by reference, so the caller's string must outlive the handler.
    const std::string& column_;
    RunFrames& frames_;
    CaptureAnalysis& analysis_;
    // A message lists at most this many of the runs' columns.
    static constexpr size_t kListedColumns = 100;

    std::vector<Step> path_;
    std::vector<std::string> columns_;
    bool sawColumn_ = false;
    bool sawRuns_ = false;
    bool failed_ = false;
    int runsSeen_ = 0;
    // Set by StartRun, and meaningful only once runsSeen_ is above zero.
    size_t run_ = 0;
};

}  // namespace

void ReadCapFrameX(ChunkSource& source, const CaptureOptions& options, RunFrames& frames, CaptureAnalysis& analysis) {
    const std::string column = options.frameTimeColumn.empty() ? "MsBetweenPresents" : options.frameTimeColumn;
    // Stands until a frame is read, when Scalar puts the file's own spelling of the name in its
    // place.
    analysis.frameTimeColumn = column;
    ChunkStreamBuffer buffer(source);
    std::istream stream(&buffer);
    CaptureHandler handler(column, frames, analysis);
    nlohmann::json::sax_parse(stream, &handler);
    // Text that fails to parse before "Runs" ends here too, as an unknown format and not as a
    // capture cut short.
    if (!handler.SawRuns()) throw EUnknownFormat("The JSON is not a CapFrameX capture: it has no \"Runs\"");
    if (!handler.SawColumn()) {
        std::string list;
        for (const std::string& name : handler.Columns()) list += (list.empty() ? "" : ", ") + name;
        throw EUnknownColumn("The capture has no column \"" + column + "\"; its columns are: " + list);
    }
    // Past the checks above a parse error is no failure: the runs read before it are kept and the
    // analysis is marked.
    analysis.endsEarly = handler.Failed();
}

}  // namespace korvale
