/*
 * Reads the command line into an Options and refuses what does not fit together. CommandLine
 * builds the CLI11 parser, whose callbacks write straight into the Options it was given, so that
 * object has to outlive the parser's use. ParseOptions prepares the arguments with ForCli11,
 * parses them, sorts what CLI11 left over into files and unknown options, and then checks the
 * modes, the sets and the need for a file, in that order. One table of options and modes drives
 * both the refusals and the help. HelpText and UsageHint build the same parser over a throwaway
 * Options, so that they describe the options really read.
 */
#include "cli/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iomanip>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

#include "analysis/base/errors.h"
#include "analysis/numbers/integer_text.h"
#include "analysis/numbers/number_format.h"
#include "analysis/sessions/thousandths_list.h"

namespace korvale::cli {
namespace {

// A value that its option refuses, worded "'VALUE' is not WANTED for NAME".
// It is no CLI::ValidationError, which CLI11 rewords with the name first.
class RefusedValue : public CLI::ParseError {
public:
    // As a ParseError it ends the parse and reaches ParseOptions, which hands its text on as the
    // error: "'x' is not a count from 0 to 2147483647 for --drop-first". A reason, where there is
    // one, follows after a colon.
    RefusedValue(const std::string& value, const std::string& wanted, const std::string& option,
                 const std::string& why = "")
        : CLI::ParseError("RefusedValue",
                          "'" + value + "' is not " + wanted + " for " + option + (why.empty() ? "" : ": " + why),
                          CLI::ExitCodes::ValidationError) {}
};

// CLI11's layout, with the files added: CLI11 leaves them over rather than
// read them as a positional, which would split a name such as "[a,b]".
class Layout : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* app, std::string name) const override {
        std::string usage = CLI::Formatter::make_usage(app, std::move(name));
        // The files go at the end of the first line. The text has to hold a line break: without
        // one, insert would get npos and throw.
        return usage.insert(usage.find('\n'), " FILE...");
    }

    // No positional is registered with CLI11, so the list is written out here.
    std::string make_positionals(const CLI::App*) const override {
        const std::pair<const char*, const char*> lines[] = {
            {"FILE ...", "the monitoring logs and frame-time captures, each analysed in turn"},
            {"--", "end of options: every later argument is a FILE"},
        };
        std::ostringstream text;
        text << "\nPositionals:\n";
        // The width is two less for the indent before the name, so that the help text starts at
        // the formatter's column width.
        for (const auto& [name, help] : lines)
            text << "  " << std::left << std::setw(static_cast<int>(get_column_width()) - 2) << name << help << '\n';
        return text.str();
    }
};

// A drop count as the window reads it (decimal or $/0x hexadecimal). A
// script that passes a negative or malformed count gets told instead of
// silently getting 0.
std::optional<std::int32_t> CountOf(const std::string& text) {
    try {
        // A negative count and a text that StrToInt refuses both end at the nullopt below, so the
        // caller has one case to handle.
        const std::int32_t count = StrToInt(text);
        if (count >= 0) return count;
    } catch (const EConvertError&) {
    }
    return std::nullopt;
}

bool ReadColumn(const std::string& text, ColumnRequest& column) {
    if (text.empty()) return false;
    column = ColumnRequest::FromText(text);
    // Columns count from 1, so a request by number below that is refused. `column` is overwritten
    // even then, which does no harm: the refusal ends the parse and the Options are dropped.
    return column.kind != ColumnRequest::Kind::Number || column.number >= 1;
}

// "none" empties the optional, which is not the same as "auto": that one is kept as a request. A
// column named "none" can therefore be asked for only by its number.
bool ReadFrameTimeColumn(const std::string& text, std::optional<ColumnRequest>& column) {
    if (text == "none") {
        column.reset();
        return true;
    }
    // ReadColumn writes through a reference, so the optional needs a value first, also where an
    // earlier "none" emptied it.
    column.emplace();
    return ReadColumn(text, *column);
}

bool ReadSessions(const std::string& text, Options& options) {
    if (text == "all" || text == "each") {
        options.sessions = text == "all" ? Options::Sessions::All : Options::Sessions::Each;
        return true;
    }
    // A session number is read by the same rules as a column number; a name or a number below 1 is
    // refused. The analysis commands subtract 1 to get an index and rely on this lower bound.
    const ColumnRequest number = ColumnRequest::FromText(text);
    if (number.kind != ColumnRequest::Kind::Number || number.number < 1) return false;
    options.sessions = Options::Sessions::Number;
    options.sessionNumber = number.number;
    return true;
}

constexpr const char* kSetWanted = "NAME=FILE[:SESSIONS][,FILE...]";

// "NAME=FILE[:SESSIONS][,FILE...]": a name and the logs that
// ReadLogSelections reads; otherwise refused, with its reason where it gives one.
void ReadSet(const std::string& text, std::vector<SelectedSet>& sets) {
    // The first "=" splits, so the files may have more of them in their names: "a=b=c.hml" is the
    // set "a" with the text "b=c.hml". An empty set name is refused along with a missing "=".
    const size_t equals = text.find('=');
    if (equals == 0 || equals == std::string::npos) throw RefusedValue(text, kSetWanted, "--set");
    std::string error;
    std::optional<std::vector<LogSelection>> logs = ReadLogSelections(text.substr(equals + 1), error);
    if (!logs) throw RefusedValue(text, kSetWanted, "--set", error);
    sets.push_back({text.substr(0, equals), std::move(*logs)});
}

// An option whose every value `read` takes into the options or refuses.
template <typename Read>
CLI::Option* AddValue(CLI::App& app, const std::string& name, const std::string& type, const std::string& wanted,
                      const std::string& help, Read read) {
    // The callback runs during the parse, after this function has returned, so it keeps copies of
    // the name, the wording and the reader. The reader itself refers to the caller's Options.
    return app.add_option(name, help)->type_name(type)->each([name, wanted, read](const std::string& value) {
        if (!read(value)) throw RefusedValue(value, wanted, name);
    });
}

// A drop: a count of rows as CountOf reads it, or of seconds with an
// "s" after it ("10s").
void AddDrop(CLI::App& app, const std::string& name, std::int32_t& count, DropUnit& unit, bool& given,
             const std::string& help) {
    app.add_option(name, help)->type_name("N|Ns")->each([name, &count, &unit, &given](const std::string& text) {
        // The "s" needs something before it: a lone "s" goes to CountOf whole and is refused
        // there. "10s" is passed on as "10".
        const bool seconds = text.size() > 1 && text.back() == 's';
        const std::optional<std::int32_t> read = CountOf(seconds ? text.substr(0, text.size() - 1) : text);
        if (!read) throw RefusedValue(text, "a count from 0 to 2147483647", name);
        // Nothing is stored until the count has been read. The unit is set for rows as well, so
        // that a plain count replaces an earlier one in seconds completely.
        count = *read;
        unit = seconds ? DropUnit::Seconds : DropUnit::Rows;
        // Tells a count that was asked for from the default of the same value: CaptureOptionsOf
        // drops nothing from a capture unless this is set.
        given = true;
    });
}

// What korvale-cli does: the session analysis, or one of the modes that a
// flag chooses instead.
enum Mode { kAnalysis, kClassic, kList, kCompare, kModes };
// In the order of Mode, which also indexes the takenBy columns: a new mode goes before kModes, the
// count, and needs an entry in both. The analysis has no flag, so loops over the flags start at
// kClassic.
constexpr const char* kModeFlags[kModes] = {nullptr, "--classic", "--list", "--compare"};

// Which modes take each option; an option given to a mode that does not
// take it is refused rather than silently ignored.
struct OptionUse {
    // Has to be spelled as CommandLine registers it, for Conflict looks it up in the parser by
    // this name and CLI11 throws for one it does not know.
    const char* name;
    bool takenBy[kModes];
};
// An option that CommandLine adds but that has no row here is accepted in each mode and left out
// of the help's list of modes. --help and --version are without a row, as they go with any mode.
constexpr OptionUse kOptionUses[] = {
    //                     analysis classic list   compare
    {"--column", {true, false, false, true}},
    {"--session", {true, false, false, false}},
    {"--frametime-column", {true, false, false, true}},
    {"--below", {true, false, false, true}},
    {"--percentile", {true, false, false, true}},
    {"--drop-first", {true, true, true, true}},
    {"--drop-last", {true, true, true, true}},
    {"--json", {true, true, false, true}},
    {"--csv", {true, false, false, true}},
    {"--sensors", {true, false, false, false}},
    {"--set", {false, false, false, true}},
    {"--baseline", {false, false, false, true}},
    {"--compare-sensor", {false, false, false, true}},
    {"--keep-going", {false, false, false, true}},
};

// "--a, --b and --c".
std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    // The test for the first name comes before the one for the last, so a single name stands
    // without "and"; two give "--a and --b".
    for (size_t i = 0; i < names.size(); ++i) list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return list;
}

// The options of the table that `mode` takes, or that it alone takes.
std::vector<std::string> OptionsOfMode(Mode mode, bool alone) {
    std::vector<std::string> names;
    for (const OptionUse& use : kOptionUses) {
        // Counts the modes that take the option. For kCompare with `alone`, --set stays, while
        // --column drops out because the analysis takes it too.
        const int takers = static_cast<int>(std::count(std::begin(use.takenBy), std::end(use.takenBy), true));
        if (use.takenBy[mode] && (!alone || takers == 1)) names.emplace_back(use.name);
    }
    return names;
}

// Returns the first clash as the text of the error, or nothing. It asks the parser what was given,
// since an Options field may hold the same value by default.
std::optional<std::string> Conflict(const CLI::App& app, const Options& options) {
    if (options.json && options.csv) return "--json and --csv cannot be used together";
    std::vector<std::string> modesGiven;
    Mode mode = kAnalysis;
    for (int each = kClassic; each < kModes; ++each)
        if (app.count(kModeFlags[each]) > 0) {
            modesGiven.emplace_back(kModeFlags[each]);
            // The last flag found wins here, which matters to nobody: with more than one the
            // function returns right below.
            mode = static_cast<Mode>(each);
        }
    if (modesGiven.size() > 1) return NameList(modesGiven) + " cannot be used together";
    for (const OptionUse& use : kOptionUses) {
        if (app.count(use.name) == 0 || use.takenBy[mode]) continue;
        // Without a mode flag the only rows refused are those that --compare alone takes, so the
        // message can name them together. A new row with false for the analysis but true for
        // another mode would make this text wrong.
        if (mode == kAnalysis) return NameList(OptionsOfMode(kCompare, true)) + " need --compare";
        return std::string(kModeFlags[mode]) + " takes only " + NameList(OptionsOfMode(mode, false));
    }
    // The table lets --classic take both drops, but AnalyzeClassic passes on only their counts:
    // "10s" would be taken as 10 rows.
    if (options.classic && (options.dropFirstUnit == DropUnit::Seconds || options.dropLastUnit == DropUnit::Seconds))
        return "--classic counts its drops in rows, not seconds";
    return std::nullopt;
}

// The modes and the options each takes, for the help, within 80 columns.
std::string ModesText() {
    std::string text = "The options each mode takes; any other is refused:\n";
    for (int mode = kClassic; mode < kModes; ++mode) {
        std::string line = "  with " + std::string(kModeFlags[mode]) + ":";
        // Splitting at the blanks keeps each comma with the name before it.
        std::istringstream words(NameList(OptionsOfMode(static_cast<Mode>(mode), false)));
        for (std::string word; words >> word;) {
            // The 1 is the blank before the word: at 70 characters a word of 9 still fits the 80,
            // and one of 10 starts a new line.
            if (line.size() + 1 + word.size() > 80) {
                text += line + "\n";
                // Three blanks, and a fourth from the word that follows, set continued lines in
                // deeper than the "  with" lines.
                line = "   ";
            }
            line += " " + word;
        }
        text += line + "\n";
    }
    return text;
}

// korvale-cli's command line, read into `options`. Whatever CLI11 does not
// know it leaves over: the files, "--" and unknown options.
std::unique_ptr<CLI::App> CommandLine(Options& options) {
    auto app = std::make_unique<CLI::App>(
        "Prints the frame-rate statistics of each monitoring log (.hml), session by session.", "korvale-cli");
    app->formatter(std::make_shared<Layout>());
    // Takes away CLI11's own help flag, which ends the parse with an exception that ParseOptions
    // would report as an error. The plain -h,--help flag added below only sets a field.
    app->set_help_flag();
    // With this, leftover arguments are no error to CLI11; ParseOptions has to go through them
    // itself.
    app->allow_extras();
    // "/name" is a file on every system.
    app->allow_windows_style_options(false);
    // As given twice, the later value counts; a flag takes no value such as "--json=false".
    app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)->disable_flag_override();
    app->footer(
        "Median, 1% low of rows and 0.1% low of rows are nearest-rank percentiles of the\n"
        "logged rows (one sample per polling interval), not lows of single frame times;\n"
        "the lows marked (est.) are estimated from the frame rate and frame time of each\n"
        "row (see docs/smoothness.md).\n"
        "\n"
        "Exit status: 0 all files analysed, 1 a file could not be read or analysed,\n"
        "2 bad arguments, 3 a file holds no data lines or its result has no samples.\n"
        "With --compare, a failed file prints nothing unless --keep-going is given,\n"
        "and a set whose logs hold no session is a bad argument (2).\n"
        "\n" +
        ModesText());

    // CLI11 gives each option the defaults in force when it is added, so the option defaults above
    // have to be set before this first one.
    AddValue(*app, "--column", "auto|NAME|N", "auto, a column name or a column number from 1 to 2147483647",
             "the frame-rate column: auto (default) takes the\n"
             "column named \"Framerate\", else the first with\n"
             "the unit \"FPS\", else column 1; NAME a column's\n"
             "name, N its position from 1",
             [&options](const std::string& text) { return ReadColumn(text, options.column); });
    AddValue(*app, "--session", "all|each|N", "all, each or a session number from 1 to 2147483647",
             "all (default): one result of all sessions pooled,\n"
             "with a block per session where there are several;\n"
             "each: a block per session always; N: session N",
             [&options](const std::string& text) { return ReadSessions(text, options); });
    AddValue(*app, "--frametime-column", "auto|NAME|N|none",
             "auto, none, a column name or a column number from 1 to 2147483647",
             "the frame-time column, for the estimated lows and\n"
             "hitches: auto (default) takes the column named\n"
             "\"Frametime\", else the first with the unit \"ms\";\n"
             "NAME a column's name, N its position from 1;\n"
             "none reads no frame times. Of a capture: NAME\n"
             "(any case) instead of its frame times between\n"
             "presents, such as MsBetweenDisplayChange",
             [&options](const std::string& text) { return ReadFrameTimeColumn(text, options.smoothness.frameTime); });
    AddValue(*app, "--below", "FPS,...", kFrameRateListWanted,
             "count the time below each of these frame rates\n"
             "(default 30,60)",
             [&options](const std::string& text) {
                 return ReadThousandthsList(text, kLargestFrameRateMilli, options.smoothness.belowMilli);
             });
    AddValue(*app, "--percentile", "P,...", kPercentListWanted, "add the P% low of rows for each P, e.g. 5,1,0.1",
             [&options](const std::string& text) {
                 return ReadThousandthsList(text, kWholePercentMilli, options.smoothness.percentMilli);
             });
    AddDrop(*app, "--drop-first", options.dropFirst, options.dropFirstUnit, options.dropFirstGiven,
            "leave out N data rows at the start of each\n"
            "session (default 10, for a capture 0); Ns leaves\n"
            "out its first N seconds");
    AddDrop(*app, "--drop-last", options.dropLast, options.dropLastUnit, options.dropLastGiven,
            "leave out N data rows at the end of each session\n"
            "(default 10, for a capture 0); Ns leaves out its\n"
            "last N seconds");
    app->add_flag("--list", options.list, "list each file's sessions and columns; no analysis");
    app->add_flag("--json", options.json, "print one JSON object per file instead of text");
    app->add_flag("--csv", options.csv,
                  "print one CSV row per session and one for all,\n"
                  "with a header line");
    app->add_flag("--sensors", options.sensors,
                  "also every other column's figures, the limit flags\n"
                  "and what sets the frame-rate dips apart");
    app->add_flag("--classic", options.classic,
                  "the classic analysis: the first value column of\n"
                  "every line from the first data line on, the drops\n"
                  "counting lines of the whole log");
    app->add_flag("--compare", options.compare,
                  "compare sets of runs: a run is one session of a\n"
                  "log, a set is a list of logs or of their sessions,\n"
                  "and each FILE that no --set takes whole is a set\n"
                  "of its own; prints each set's mean, spread and\n"
                  "95% interval per figure, and its difference from\n"
                  "the baseline in percent");
    // Does without AddValue because ReadSet throws its own refusal, with a reason. TakeAll
    // replaces the default policy, under which a later value supersedes an earlier one, for each
    // --set adds a set.
    app->add_option("--set",
                    "with --compare: the runs of the set NAME: whole\n"
                    "logs, or sessions of a log as FILE:1-2,4; may be\n"
                    "given for several sets; a run may be in one set\n"
                    "only")
        ->type_name(kSetWanted)
        ->each([&options](const std::string& text) { ReadSet(text, options.sets); })
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    AddValue(*app, "--baseline", "NAME", "a set name",
             "with --compare: the set that the others are\n"
             "compared with (default: the first)",
             [&options](const std::string& text) {
                 // SetConflict takes an empty baseline to mean that none was given, so an empty
                 // value is refused rather than passed over in silence.
                 options.baseline = text;
                 return !text.empty();
             });
    AddValue(*app, "--compare-sensor", "NAME", "a column name",
             "with --compare: also compare the average of the\n"
             "column NAME (a sensor such as \"GPU temperature\")\n"
             "over each run's rows after the drops",
             [&options](const std::string& text) {
                 // CompareLogs reads no sensor where this is empty, so an empty name has to be
                 // refused here.
                 options.compareSensor = text;
                 return !text.empty();
             });
    app->add_flag("--keep-going", options.keepGoing,
                  "with --compare: leave out a file that fails and\n"
                  "compare the rest");
    // These two flags are only noted: ParseOptions then does without a file, and main prints and
    // ends before any analysis. The other checks still apply, so --help with both --json and --csv
    // is an error.
    app->add_flag("-h,--help", options.help, "show this help and exit");
    app->add_flag("--version", options.version, "show the version and exit");
    return app;
}

// An option that takes a value, given as "--name=" with nothing after it.
bool EmptyValue(const CLI::App& app, const std::string& argument) {
    if (!argument.ends_with('=')) return false;
    // An unknown name gives null and stays as typed, to be reported later. A flag expects no
    // value, so "--json=" is left to CLI11 too.
    const CLI::Option* option = app.get_option_no_throw(argument.substr(0, argument.size() - 1));
    return option != nullptr && option->get_expected_min() > 0;
}

// CLI11 takes the arguments last first. It reads "--name=" as "--name" and
// takes the next argument for the value: an empty value goes in as one, to
// be refused.
std::vector<std::string> ForCli11(const CLI::App& app, const std::vector<std::string>& arguments) {
    std::vector<std::string> words;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (*argument == "--") {
            // From "--" on the arguments are copied untouched, so a file named "--column=" after
            // it is not split. The "--" goes along, as ParseOptions needs to see it.
            words.insert(words.end(), argument, arguments.end());
            break;
        }
        if (EmptyValue(app, *argument)) {
            // "--column=" followed by "a.hml" becomes "--column", an empty word and "a.hml".
            // Without the empty word CLI11 would take the file for the column's name.
            words.push_back(argument->substr(0, argument->size() - 1));
            words.emplace_back();
        } else {
            words.push_back(*argument);
        }
    }
    std::reverse(words.begin(), words.end());
    return words;
}

// Sets that --compare cannot tell apart: two of one name, a run in two
// places, a baseline that names none.
std::optional<std::string> SetConflict(const Options& options) {
    // Checks the same list that CompareLogs goes through, so a set made from a FILE can clash with
    // a --set that has the file's name.
    const std::vector<SelectedSet> sets = SetsToCompare(options);
    std::set<std::string> names;
    for (const SelectedSet& set : sets)
        if (!names.insert(set.name).second) return "the set name '" + set.name + "' is given twice";
    // Comes after the names, so a FILE given twice is reported as a set name given twice.
    if (auto twice = RunInTwoPlaces(sets)) return twice;
    if (!options.baseline.empty() && !names.contains(options.baseline))
        return "--baseline names no set: '" + options.baseline + "'";
    return std::nullopt;
}

}  // namespace

// The sets of --set come first, in the order given, then one for each remaining FILE, named after
// it. The order counts: the first set is the default baseline.
std::vector<SelectedSet> SetsToCompare(const Options& options) {
    std::vector<SelectedSet> sets = options.sets;
    for (const std::string& file : options.files) {
        // A file that a set takes whole is that set's; one of which a set
        // takes some sessions is a set of its own, refused as a run in two.
        const LogSelection whole{file, {}};
        // Searches the sets of --set only, not those added by this loop: a FILE given twice makes
        // two sets of one name, which SetConflict refuses.
        const bool inASet = std::any_of(options.sets.begin(), options.sets.end(), [&whole](const SelectedSet& set) {
            return std::find(set.logs.begin(), set.logs.end(), whole) != set.logs.end();
        });
        if (!inASet) sets.push_back({file, {whole}});
    }
    return sets;
}

// The separator is fetched at the call, so main has to read it from the locale first. The drops
// are copied whether given or not, so a log gets the defaults that CaptureOptionsOf leaves out for
// a capture.
SessionOptions AnalysisOptions(const Options& options) {
    SessionOptions analysis;
    analysis.column = options.column;
    analysis.smoothness = options.smoothness;
    analysis.dropFirst = options.dropFirst;
    analysis.dropLast = options.dropLast;
    analysis.dropFirstUnit = options.dropFirstUnit;
    analysis.dropLastUnit = options.dropLastUnit;
    analysis.decimalSeparator = DecimalSeparator();
    return analysis;
}

// On a bad command line it returns nothing and puts the reason in `error`, without the program's
// name, which main adds.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    const std::unique_ptr<CLI::App> app = CommandLine(options);
    try {
        app->parse(ForCli11(*app, arguments));
    } catch (const CLI::ParseError& failure) {
        error = failure.what();
        return std::nullopt;
    }
    bool optionsEnded = false;
    for (const std::string& argument : app->remaining()) {
        // The first "--" is dropped and makes files of all that follows, a second "--" included. A
        // lone "-" counts as a file even before it.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            options.files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        }
    }
    // Runs before the check of the sets, so that --set without --compare is refused for the
    // missing mode.
    if (const auto conflict = Conflict(*app, options)) {
        error = *conflict;
        return std::nullopt;
    }
    // Only a comparison needs its files to be distinct: in the other modes the same file may be
    // given twice and is analysed twice.
    if (const auto conflict = options.compare ? SetConflict(options) : std::nullopt) {
        error = *conflict;
        return std::nullopt;
    }
    // A --set brings its own files, so a comparison needs no FILE besides.
    if (options.files.empty() && options.sets.empty() && !options.help && !options.version) {
        error = "no log file given";
        return std::nullopt;
    }
    return options;
}

std::string HelpText() {
    Options unused;
    return CommandLine(unused)->help();
}

std::string UsageHint() {
    Options unused;
    const std::unique_ptr<CLI::App> app = CommandLine(unused);
    return Layout().make_usage(app.get(), app->get_name()) + "Run with --help for more information.\n";
}

}  // namespace korvale::cli
