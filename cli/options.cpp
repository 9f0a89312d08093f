#include "options.h"

#include "errors.h"
#include "integer_text.h"

namespace korvale::cli {

const char* const kUsage =
    "Usage: korvale-cli [--drop-first N] [--drop-last N] [--json] FILE...\n"
    "Prints the minimum, average and maximum frame rate of each monitoring log (.hml).\n"
    "\n"
    "  --drop-first N  leave out N lines from the first data line on (default 10)\n"
    "  --drop-last N   leave out the last N lines of the log (default 10)\n"
    "  --json          print one JSON object per file instead of text\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "  --              end of options: every later argument is a file\n"
    "\n"
    "Exit status: 0 all files analysed, 1 a file could not be read or analysed,\n"
    "2 bad arguments, 3 a file holds no data lines.\n";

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
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument.starts_with("--drop-first") || argument.starts_with("--drop-last")) {
            const bool first = argument.starts_with("--drop-first");
            const std::string name = first ? "--drop-first" : "--drop-last";
            std::string value;
            if (argument.size() > name.size()) {
                if (argument[name.size()] != '=') {
                    error = "unknown option '" + argument + "'";
                    return std::nullopt;
                }
                value = argument.substr(name.size() + 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                error = "option '" + name + "' needs a count";
                return std::nullopt;
            }
            if (!ParseCount(value, first ? options.dropFirst : options.dropLast)) {
                error = "'" + value + "' is not a count from 0 to 2147483647 for " + name;
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        }
    }
    if (options.files.empty() && !options.help && !options.version) {
        error = "no log file given";
        return std::nullopt;
    }
    return options;
}

}  // namespace korvale::cli
