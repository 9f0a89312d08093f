#include "options.h"

#include "errors.h"
#include "integer_text.h"

namespace korvale::cli {

const char* const kUsage =
    "Usage: korvale-cli [OPTION]... FILE...\n"
    "Prints the frame-rate statistics of each monitoring log (.hml), session by session.\n"
    "\n"
    "  --column auto|NAME|N  the frame-rate column: auto (default) takes the column named\n"
    "                        \"Framerate\", else the first with the unit \"FPS\", else column 1;\n"
    "                        NAME a column's name, N its position from 1\n"
    "  --session all|each|N  all (default): one result of all sessions pooled, with a block\n"
    "                        per session where there are several; each: a block per session\n"
    "                        always; N: session N alone\n"
    "  --drop-first N        leave out N data rows at the start of each session (default 10)\n"
    "  --drop-last N         leave out N data rows at the end of each session (default 10)\n"
    "  --list                list each file's sessions and columns; no analysis\n"
    "  --json                print one JSON object per file instead of text\n"
    "  --csv                 print one CSV row per session and one for all, with a header line\n"
    "  --classic             the classic analysis: the first value column of every line from\n"
    "                        the first data line on, the drops counting lines of the whole log\n"
    "  --help                show this help and exit\n"
    "  --version             show the version and exit\n"
    "  --                    end of options: every later argument is a file\n"
    "\n"
    "Median, 1% low and 0.1% low are nearest-rank percentiles of the logged rows (one\n"
    "sample per polling interval), not lows of single frame times.\n"
    "\n"
    "Exit status: 0 all files analysed, 1 a file could not be read or analysed,\n"
    "2 bad arguments, 3 a file holds no data lines or its result has no samples.\n";

namespace {

// A drop count as the window reads it (decimal or $/0x hexadecimal), but a
// script that passes a negative or malformed count gets told instead of
// silently getting 0.
bool ParseCount(const std::string& text, std::int32_t& count) {
    try {
        count = StrToInt(text);
    } catch (const EConvertError&) {
        return false;
    }
    return count >= 0;
}

bool ParseColumn(const std::string& text, ColumnRequest& column) {
    if (text.empty()) return false;
    column = ColumnRequest::FromText(text);
    return column.kind != ColumnRequest::Kind::Number || column.number >= 1;
}

bool ParseSessions(const std::string& text, Options& options) {
    if (text == "all" || text == "each") {
        options.sessions = text == "all" ? Options::Sessions::All : Options::Sessions::Each;
        return true;
    }
    const ColumnRequest number = ColumnRequest::FromText(text);
    if (number.kind != ColumnRequest::Kind::Number || number.number < 1) return false;
    options.sessions = Options::Sessions::Number;
    options.sessionNumber = number.number;
    return true;
}

// Options that take a value, as "--name VALUE" or "--name=VALUE".
struct ValueOption {
    const char* name;
    bool (*take)(const std::string& value, Options& options);
    const char* expected;
};

const ValueOption kValueOptions[] = {
    {"--drop-first", [](const std::string& v, Options& o) { return ParseCount(v, o.dropFirst); },
     "a count from 0 to 2147483647"},
    {"--drop-last", [](const std::string& v, Options& o) { return ParseCount(v, o.dropLast); },
     "a count from 0 to 2147483647"},
    {"--column", [](const std::string& v, Options& o) { return ParseColumn(v, o.column); },
     "auto, a column name or a column number from 1 to 2147483647"},
    {"--session", ParseSessions, "all, each or a session number from 1 to 2147483647"},
};

const ValueOption* ValueOptionOf(const std::string& argument) {
    for (const ValueOption& option : kValueOptions) {
        const std::string name = option.name;
        if (argument == name || argument.starts_with(name + "=")) return &option;
    }
    return nullptr;
}

// The options that only the session analysis knows, against --classic and --list.
std::optional<std::string> Conflict(const Options& options) {
    const bool sessionOptions =
        options.column.kind != ColumnRequest::Kind::Auto || options.sessions != Options::Sessions::All || options.csv;
    if (options.json && options.csv) return "--json and --csv cannot be used together";
    if (options.classic && (sessionOptions || options.list))
        return "--classic takes only --drop-first, --drop-last and --json";
    if (options.list && (sessionOptions || options.json)) return "--list takes no other output option";
    return std::nullopt;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            options.files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--csv") {
            options.csv = true;
        } else if (argument == "--list") {
            options.list = true;
        } else if (argument == "--classic") {
            options.classic = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (const ValueOption* option = ValueOptionOf(argument)) {
            const std::string name = option->name;
            std::string value;
            if (argument.size() > name.size()) {
                value = argument.substr(name.size() + 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                error = "option '" + name + "' needs a value";
                return std::nullopt;
            }
            if (!option->take(value, options)) {
                error = "'" + value + "' is not " + option->expected + " for " + name;
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        }
    }
    if (const auto conflict = Conflict(options)) {
        error = *conflict;
        return std::nullopt;
    }
    if (options.files.empty() && !options.help && !options.version) {
        error = "no log file given";
        return std::nullopt;
    }
    return options;
}

}  // namespace korvale::cli
