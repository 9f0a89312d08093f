#pragma once
// The command line of korvale-cli.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/compare/run_selection.h"
#include "analysis/sessions/session_analysis.h"

namespace korvale::cli {

struct Options {
    enum class Sessions { All, Each, Number };

    std::int32_t dropFirst = 10;
    std::int32_t dropLast = 10;
    DropUnit dropFirstUnit = DropUnit::Rows;  // "10s" counts seconds
    DropUnit dropLastUnit = DropUnit::Rows;
    // Given on the command line: a capture drops nothing otherwise.
    bool dropFirstGiven = false;
    bool dropLastGiven = false;
    ColumnRequest column;
    SmoothnessOptions smoothness;
    Sessions sessions = Sessions::All;
    int sessionNumber = 0;  // Sessions::Number, from 1
    bool classic = false;
    bool list = false;
    bool json = false;
    bool csv = false;
    bool sensors = false;
    bool compare = false;
    std::string baseline;  // empty: the first set
    std::vector<SelectedSet> sets;
    std::string compareSensor;  // the column whose average joins the figures; empty: none
    bool keepGoing = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> files;
};

// The sets that --compare compares: those of --set in their order, then each
// file that no set takes whole as a set of its own, named as it is given.
std::vector<SelectedSet> SetsToCompare(const Options& options);

// What the session analysis is asked for, in every mode that runs it.
SessionOptions AnalysisOptions(const Options& options);

// The options of the arguments after the program's name, or nothing with
// `error` set to say what is wrong.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);

// What --help prints.
std::string HelpText();

// What follows the message about a bad command line: the usage line and
// where to read more.
std::string UsageHint();

}  // namespace korvale::cli
