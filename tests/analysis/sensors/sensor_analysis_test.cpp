// The sensors' figures against a model that holds every row and sorts, on
// generated logs; the rules of the dips on small logs made to show each; and
// the streaming reader against the whole text at every chunk cut.

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/numbers/parse_extended.h"

#include "analysis/sensors/dip_finding.h"
#include "analysis/sensors/sensor_analysis.h"
#include "analysis/sensors/sensor_roles.h"
#include "analysis/sensors/sensor_text.h"
#include "analysis/text/log_text.h"
#include "tests/analysis/test_support.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/session_log_builder.h"

namespace korvale {
namespace {

using test::Data;
using test::Names;
using test::SessionStart;

// Each log, random or built by hand for one rule, goes through the sensor analysis, and the
// figures are held against an independent answer. For the random logs, that answer is a model
// filled while the text is written, which keeps the surviving rows and finds medians and dips by
// sorting. The hand-built logs state the expected finding sentence or pooled columns outright. The
// remaining checks run one text twice, by chunks, batches, budgets or alone and after another
// session, and compare the two analyses as text through the Describe overloads, so a difference in
// one bit of a figure shows. Whole is the shared entry: it analyses a complete text in one call.
AnalysisWithSensors Whole(const std::string& text, const SessionOptions& options, size_t budget = kDipCellBudget) {
    LogText log;
    log.SetLogText(text);
    return AnalyzeWithSensors(log, options, nullptr, nullptr, budget);
}

// The model: every kept row of a session as texts, read with the reference conversion.
struct ModelColumn {
    std::vector<Extended> samples;
    std::int64_t unreadable = 0;
    std::int64_t firstUnreadable = 0;
};

// What the analysis should see of one session. The vectors rows and lines run in parallel:
// lines[r] is the place in the log of rows[r]. Dropped rows are in neither, yet they still count
// towards the line numbers.
struct ModelSession {
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> rows;  // kept rows' values
    std::vector<std::int64_t> lines;
    int frameRate = 0;  // index of the frame-rate column
};

// Gives no value both for a field that says nothing (empty, blank or "N/A") and for one that
// cannot be read. Callers that must tell the two apart ask Unreadable.
std::optional<Extended> ModelValue(const std::string& field) {
    std::string text = field;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (text.empty() || text == "N/A") return std::nullopt;
    // The conversion has its own tests: here it stands in for a reference.
    Extended value;
    if (!TryParseExtended(text, '.', value)) return std::nullopt;
    return value;
}

// Counts a field as unreadable when it holds something other than "N/A" that does not convert:
// "x12" does, "" and "N/A" do not. The text is cut at the first space; without one, find returns
// npos and substr keeps the whole field.
bool Unreadable(const std::string& field) {
    const std::string trimmed = field.substr(0, field.find(' '));
    return !trimmed.empty() && trimmed != "N/A" && !ModelValue(field);
}

// A log of `sessions` sessions of random rows: a frame rate, two GPUs' usage,
// three cores, a power-limit flag, and a column with N/A, empty and
// unreadable values; with the model of what the drops keep.
std::string GeneratedLog(unsigned seed, int sessions, std::int64_t dropFirst, std::int64_t dropLast,
                         std::vector<ModelSession>& model) {
    // The standard fixes the output of this generator, so a seed repeats the same draws on each
    // platform. Adding, removing or moving a draw changes every value after it.
    std::mt19937 random(seed);
    // The order here must match the order in which the fields are pushed below. The model test
    // also reads the frame rate by position, as field 1, so moving "Framerate" means changing that
    // index too.
    const std::vector<std::string> names = {"GPU1 usage", "Framerate",  "GPU2 usage",  "CPU1 usage",
                                            "CPU2 usage", "CPU3 usage", "Power limit", "Odd"};
    std::string text;
    std::int64_t line = 0;
    // The argument counts thousandths and must not be negative: 20500 becomes "20.500", and 5
    // becomes "0.005" because the remainder is padded to three digits.
    auto value = [&](int hundredths) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%d.%03d", hundredths / 1000, hundredths % 1000);
        return std::string(buffer);
    };
    for (int s = 0; s < sessions; ++s) {
        text += SessionStart() + Names(names);
        line += 2;
        ModelSession session;
        session.names = names;
        session.frameRate = 1;
        // 30 to 89 rows. The largest drops used with the model are 2 and 3 rows, so at least 25
        // rows remain in each session.
        const int rows = 30 + static_cast<int>(random() % 60);
        for (int r = 0; r < rows; ++r) {
            std::vector<std::string> fields;
            // About one row in four runs at 0, 0.5 or 1 frames per second, the others from 20 up
            // to just under 100. The zeros must stay out of the dips, and the repeated 0.5 and 1
            // put ties at the threshold.
            const int fps = static_cast<int>(random() % 4) == 0 ? static_cast<int>(random() % 3) * 500
                                                                : 20'000 + static_cast<int>(random() % 80'000);
            fields.push_back(value(static_cast<int>(random() % 100'001)));
            fields.push_back(value(fps));
            fields.push_back(value(static_cast<int>(random() % 100'001)));
            for (int c = 0; c < 3; ++c) fields.push_back(value(static_cast<int>(random() % 100'001)));
            // The flag is written both as "1.000" and as "0", so it has to be recognised by value
            // and not by its spelling.
            fields.push_back(random() % 3 == 0 ? "1.000" : "0");
            // One row in five gets "N/A", one an empty field and one an unreadable text such as
            // "x12". The other two get a number with an exponent: "123e-2" reads as 1.23.
            switch (random() % 5) {
                case 0: fields.push_back("N/A"); break;
                case 1: fields.push_back(""); break;
                case 2: fields.push_back(std::to_string(r).insert(0, 1, 'x')); break;
                default: fields.push_back(std::to_string(static_cast<int>(random() % 1000)) + "e-2"); break;
            }
            text += Data(fields);
            ++line;
            // The window of kept rows: with 30 rows, dropFirst 1 and dropLast 2, rows 1 to 27
            // stay. The line counter has already moved on by then, so dropped rows shift the line
            // numbers of the kept ones.
            if (r >= dropFirst && r < rows - dropLast) {
                session.rows.push_back(fields);
                session.lines.push_back(line);
            }
        }
        model.push_back(session);
    }
    return text;
}

// Adds in row order and divides once at the end. The session averages are compared for exact
// equality, so another order of adding could break that test by rounding alone. The values must
// not be empty; callers check first.
Extended Average(const std::vector<Extended>& values) {
    Extended sum = 0;
    for (const Extended v : values) sum += v;
    return sum / static_cast<Extended>(values.size());
}

// Allows a relative error of 1e-15 plus the same amount absolute, so an expected value of 0 still
// has some room. It serves averages whose sums may have been built in another order than the
// model's.
void ExpectNear(Extended actual, Extended expected, const std::string& what) {
    EXPECT_LE((actual - expected).Abs(), expected.Abs() * 1e-15 + 1e-15)
        << what << ": " << static_cast<double>(actual) << " vs " << static_cast<double>(expected);
}

TEST(SensorAnalysis, EqualsTheModelOnGeneratedLogs) {
    KORVALE_SKIP_UNDER_VALGRIND();
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<ModelSession> model;
        // Seeds 1 to 6 give drops of 1, 2, 0, 1, 2, 0 at the start and one more at the end. The
        // two ends differ, so swapping them would change which rows are kept.
        const std::int64_t drop = seed % 3;
        SessionOptions options;
        options.dropFirst = drop;
        options.dropLast = drop + 1;
        const std::string text = GeneratedLog(seed, 1 + static_cast<int>(seed % 3), drop, drop + 1, model);
        const AnalysisWithSensors result = Whole(text, options);
        ASSERT_EQ(result.sensors.sessions.size(), model.size());
        std::map<std::string, std::vector<Extended>> pooled;
        std::int64_t pooledDipRows = 0;
        for (size_t s = 0; s < model.size(); ++s) {
            const ModelSession& session = model[s];
            const SensorReport& report = result.sensors.sessions[s];
            ASSERT_EQ(report.columns.size(), session.names.size());
            // The dips: rows above 0 up to the ceil(n/20)-th smallest.
            std::vector<Extended> above;
            for (const auto& row : session.rows)
                if (const auto fps = ModelValue(row[1]); fps && *fps > 0) above.push_back(*fps);
            std::sort(above.begin(), above.end());
            // Adding 19 before dividing rounds up: 40 rates give 2, the second smallest, and 41
            // give 3. There must be at least one rate above 0, as the index would wrap around
            // otherwise.
            const Extended threshold = above[(above.size() + 19) / 20 - 1];
            ASSERT_TRUE(report.dips.threshold);
            EXPECT_EQ(report.dips.threshold->value, threshold);
            std::int64_t dipRows = 0;
            for (size_t c = 0; c < session.names.size(); ++c) {
                SCOPED_TRACE(session.names[c]);
                std::vector<Extended> samples, dips;
                std::int64_t unreadable = 0, first = 0;
                for (size_t r = 0; r < session.rows.size(); ++r) {
                    const std::string& field = session.rows[r][c];
                    // The count goes up only for an unreadable field, since && stops before it
                    // otherwise. The old count is 0 just once, which records the line of the first
                    // such field; without one, the line stays 0.
                    if (Unreadable(field) && unreadable++ == 0) first = session.lines[r];
                    const auto v = ModelValue(field);
                    if (!v) continue;
                    samples.push_back(*v);
                    const auto fps = ModelValue(session.rows[r][1]);
                    // All rows equal to the threshold count as dips, so there can be more of them
                    // than the rank suggests: with 40 rates and three rows at the lowest, 0.5, the
                    // threshold is 0.5 and all three are dips.
                    if (fps && *fps > 0 && *fps <= threshold) dips.push_back(*v);
                }
                // A dip row has a readable frame rate by definition, so the dip samples of the
                // frame-rate column number the dip rows. Other columns may have fewer, where their
                // field is empty or unreadable.
                if (c == 1) dipRows = static_cast<std::int64_t>(dips.size());
                const SensorColumn& column = report.columns[c];
                EXPECT_EQ(column.name, session.names[c]);
                EXPECT_EQ(column.samples, static_cast<std::int64_t>(samples.size()));
                EXPECT_EQ(column.unreadable, unreadable);
                EXPECT_EQ(column.firstUnreadableLine, first);
                // Collected before the check for empty samples, and in session order, so the pool
                // holds each value the sessions counted.
                pooled[session.names[c]].insert(pooled[session.names[c]].end(), samples.begin(), samples.end());
                if (samples.empty()) continue;
                EXPECT_EQ(column.average->value, Average(samples));
                std::vector<Extended> sorted = samples;
                std::sort(sorted.begin(), sorted.end());
                EXPECT_EQ(column.minimum->value, sorted.front());
                EXPECT_EQ(column.maximum->value, sorted.back());
                // The lower of the two middle values for an even count, never their mean: 4
                // samples give index 1, the second smallest, and 5 give index 2. The median is
                // therefore one of the samples and can be compared exactly.
                EXPECT_EQ(column.median->value, sorted[(sorted.size() + 1) / 2 - 1]);
                if (dips.empty())
                    EXPECT_FALSE(column.dipAverage);
                else
                    ExpectNear(column.dipAverage->value, Average(dips), "dip average");
                if (session.names[c] == "Power limit") {
                    ASSERT_EQ(report.limits.size(), 1u);
                    // Reading turns "1.000" into exactly 1, so a plain count finds the rows with
                    // the flag set. The share is over rows where the flag was read, not over all
                    // rows of the session.
                    const auto ones = std::count(samples.begin(), samples.end(), Extended{1});
                    EXPECT_EQ(report.limits[0].share,
                              static_cast<Extended>(ones) / static_cast<Extended>(samples.size()));
                }
            }
            EXPECT_EQ(report.dips.rows, dipRows);
            pooledDipRows += dipRows;
        }
        EXPECT_EQ(result.sensors.pooled.dips.rows, pooledDipRows);
        for (const SensorColumn& column : result.sensors.pooled.columns) {
            std::vector<Extended> samples = pooled[column.name];
            EXPECT_EQ(column.samples, static_cast<std::int64_t>(samples.size())) << column.name;
            if (samples.empty()) continue;
            // The pooled average gets a tolerance, while the median and the minimum below must
            // match exactly, being samples themselves. The median is that of all samples together,
            // which the medians of the sessions would not give.
            ExpectNear(column.average->value, Average(samples), "pooled average of " + column.name);
            std::sort(samples.begin(), samples.end());
            EXPECT_EQ(column.median->value, samples[(samples.size() + 1) / 2 - 1]) << column.name;
            EXPECT_EQ(column.minimum->value, samples.front()) << column.name;
        }
    }
}

// A session of 140 rows at 60 fps but for seven dips at 20 (ceil(140/20) = 7),
// with the sensors of the i-th dip row from `dip(i)` and of the i-th other row
// from `rest(i)`; without names where `names` is empty.
using PlantedCells = std::function<std::vector<std::string>(int)>;
std::string PlantedLog(const std::vector<std::string>& names, const PlantedCells& dip, const PlantedCells& rest) {
    std::string text = SessionStart();
    if (!names.empty()) {
        // The frame rate is always put in front, so the sensors named by the caller start at
        // column 1 of the report.
        std::vector<std::string> all = {"Framerate"};
        all.insert(all.end(), names.begin(), names.end());
        text += Names(all);
    }
    int dips = 0, others = 0;
    for (int r = 0; r < 140; ++r) {
        // Rows 7, 27, 47, 67, 87, 107 and 127 are the dips, which leaves 133 others. They lie
        // apart, so a dip row always has ordinary rows around it, and each kind is counted by
        // itself for dip(i) and rest(i).
        const bool isDip = r % 20 == 7;
        std::vector<std::string> row = {isDip ? "20.000" : "60.000"};
        const std::vector<std::string> cells = isDip ? dip(dips++) : rest(others++);
        row.insert(row.end(), cells.begin(), cells.end());
        text += Data(row);
    }
    return text;
}

// "1" for the first `count` rows, "0" after.
std::string FirstRows(int row, int count) { return row < count ? "1" : "0"; }

// The same cells in every row of its kind.
PlantedCells Every(std::vector<std::string> cells) {
    // The cells are held by value because the returned function outlives the argument; each call
    // hands out its own copy.
    return [cells = std::move(cells)](int) { return cells; };
}

// GPU usage at 90, Power limit at 1 in the first `count` rows of its kind,
// No load limit at 1 throughout.
PlantedCells PowerLimitInFirst(int count) {
    return [count](int i) { return std::vector<std::string>{"90", FirstRows(i, count), "1"}; };
}

struct FindingCase {
    const char* name;
    std::string log;
    std::string finding;
};

TEST(SensorAnalysis, DipFindingOfLogs) {
    const std::vector<std::string> flags = {"GPU usage", "Power limit", "No load limit"};
    // Two of seven is 28.6% and four of 133 is 3.0%, which names the flag. For usage the gap must
    // reach twenty points: 30 against 95 does, while 75.1 against 95 is 19.9 and does not. With
    // two GPUs, the one whose usage falls is named.
    const FindingCase cases[] = {
        // The cause in two of the seven dips, under half, and rarely elsewhere;
        // "No load limit" at 1 in every row says nothing.
        {"PlantedPowerLimit", PlantedLog(flags, PowerLimitInFirst(2), PowerLimitInFirst(4)),
         "Power limit: 28.6% of dip rows, 3.0% of the rest"},
        // In three of seven dips (42.9%) and 40 of 133 other rows (30.1%).
        {"AsCommonInTheRest", PlantedLog(flags, PowerLimitInFirst(3), PowerLimitInFirst(40)),
         "no sensor sets the dips apart"},
        {"LoadingMoments", PlantedLog(flags, Every({"30", "0", "1"}), Every({"95", "0", "1"})),
         "loading or waiting moments (GPU usage: 30.0% over the dips, 95.0% over the rest)"},
        {"UsageLessThanTwentyLower", PlantedLog(flags, Every({"75.1", "0", "1"}), Every({"95", "0", "1"})),
         "no sensor sets the dips apart"},
        {"SecondGpuWaits", PlantedLog({"GPU1 usage", "GPU2 usage"}, Every({"99", "10"}), Every({"99", "80"})),
         "loading or waiting moments (GPU2 usage: 10.0% over the dips, 80.0% over the rest)"},
        // A column that is not all 0 or 1 is no limit flag.
        {"NotAFlag", PlantedLog({"Power limit"}, Every({"2"}), Every({"0"})), "no sensor sets the dips apart"},
    };
    for (const FindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AnalysisWithSensors result = Whole(c.log, {});
        EXPECT_EQ(result.sensors.sessions.front().dips.finding, c.finding);
        EXPECT_EQ(result.sensors.sessions.front().dips.rows, 7);
        // With a single session, the pool holds the same rows as the session, so both must word
        // the finding alike.
        EXPECT_EQ(result.sensors.pooled.dips.finding, c.finding);
    }
    // A lone row at 0 leaves no frame rate to take a threshold from, and the finding must say so
    // instead of calling that row a dip.
    EXPECT_EQ(Whole(SessionStart() + Names({"Framerate", "GPU usage"}) + Data({"0", "99"}), {})
                  .sensors.sessions.front()
                  .dips.finding,
              "no dips: no row ran above 0 frames per second");
}

TEST(SensorAnalysis, DipFindingReadsBorrowedNamesAndPoolsEverySession) {
    // The first session has no names of its own and borrows the second's:
    // its dips wait on the GPU and sit at the power limit in four of seven.
    const std::vector<std::string> names = {"GPU usage", "Power limit"};
    // Four of the seven dip rows are at the limit, 57.1%, and usage is 30 in all seven. The second
    // session never changes its sensors, so it must not take over the first one's finding.
    const PlantedCells waitingAtTheLimit = [](int i) { return std::vector<std::string>{"30", FirstRows(i, 4)}; };
    const std::string log = PlantedLog({}, waitingAtTheLimit, Every({"90", "0"})) +
                            PlantedLog(names, Every({"90", "0"}), Every({"90", "0"}));
    const AnalysisWithSensors result = Whole(log, {});
    ASSERT_EQ(result.sensors.sessions.size(), 2u);
    ASSERT_EQ(result.sensors.sessions[0].columns[1].name, "GPU usage") << "the names are borrowed";
    EXPECT_EQ(result.sensors.sessions[0].dips.finding,
              "loading or waiting moments (GPU usage: 30.0% over the dips, 90.0% over the rest); Power limit: 57.1% "
              "of dip rows, 0.0% of the rest");
    EXPECT_EQ(result.sensors.sessions[1].dips.finding, "no sensor sets the dips apart");
    // Over the fourteen dip rows of both sessions.
    EXPECT_EQ(result.sensors.pooled.dips.rows, 14);
    // Seven dips at 30 and seven at 90 average 60, still thirty points under the rest. The limit
    // is set in 4 of 14 dip rows, 28.6%, so the shares come from pooled counts.
    EXPECT_EQ(result.sensors.pooled.dips.finding,
              "loading or waiting moments (GPU usage: 60.0% over the dips, 90.0% over the rest); Power limit: 28.6% "
              "of dip rows, 0.0% of the rest");
}

TEST(SensorAnalysis, ConstantColumnsDifferByNothingDuringTheDips) {
    // Summed in another order over the dips than over the session, the two
    // averages of one value may differ in their last bits.
    for (const char* value : {"0.1", "2940.123", "-8.88", "1000.7", "0.333"}) {
        SCOPED_TRACE(value);
        const AnalysisWithSensors result = Whole(PlantedLog({"Clock"}, Every({value}), Every({value})), {});
        for (const SensorReport* report : {&result.sensors.sessions.front(), &result.sensors.pooled}) {
            ASSERT_TRUE(report->columns[1].dipDifference);
            // Exactly zero is asked, without a tolerance, so a leftover in the last bits fails
            // here even where the rounded text would hide it.
            EXPECT_EQ(ToLongDouble(*report->columns[1].dipDifference), 0.0L);
            EXPECT_EQ(DipDifferenceText(report->columns[1], '.'), "+0");
        }
    }
}

struct RuleCase {
    const char* name;
    DipEvidence evidence;
    std::string finding;
    char separator = '.';
};

// Feeds counts straight to DipFinding, without a log, so each bound can be met exactly or missed
// by one count.
TEST(SensorAnalysis, DipFindingRules) {
    // Sum and count over the dips, then sum and count over the rest: 750 / 10 is 75 and 8550 / 90
    // is 95. The gap is exactly twenty, which still counts; a dip sum of 751 makes it 19.9, which
    // does not.
    const DipSplit usage{"GPU usage", 75 * 10, 10, 95 * 90, 90};
    // A flag's counts are rows at 1 and rows read, for the dips and then for the rest. It needs a
    // quarter of the dips and twice the rest's share: 25% against 12.5% passes, 24% against 0%
    // fails, and so does 50% against 25.1%. Set in 19 of 20 rows, it is ignored; in 18 of 20, it
    // is named. Dips not worked out outweigh any evidence.
    const RuleCase cases[] = {
        {"PlantedCause",
         {7, true, {{"Power limit", 2, 7, 4, 133}}, {}},
         "Power limit: 28.6% of dip rows, 3.0% of the rest"},
        {"DecimalComma",
         {7, true, {{"Power limit", 2, 7, 4, 133}}, {}},
         "Power limit: 28,6% of dip rows, 3,0% of the rest",
         ','},
        {"AQuarterAndTwiceAsOften",
         {4, true, {{"Power limit", 1, 4, 125, 1000}}, {}},
         "Power limit: 25.0% of dip rows, 12.5% of the rest"},
        {"UnderAQuarter", {100, true, {{"Power limit", 24, 100, 0, 1000}}, {}}, "no sensor sets the dips apart"},
        {"UnderTwiceAsOften", {100, true, {{"Power limit", 50, 100, 251, 1000}}, {}}, "no sensor sets the dips apart"},
        // The dips are most rows: at 1 in 95% of all, the flag tells nothing.
        {"AlwaysOn", {19, true, {{"No load limit", 19, 19, 0, 1}}, {}}, "no sensor sets the dips apart"},
        {"JustUnderAlwaysOn",
         {19, true, {{"No load limit", 18, 19, 0, 1}}, {}},
         "No load limit: 94.7% of dip rows, 0.0% of the rest"},
        {"NoRestToCompare", {5, true, {{"Power limit", 5, 5, 0, 0}}, {}}, "no sensor sets the dips apart"},
        {"NotReadInTheDips", {5, true, {{"Power limit", 0, 0, 0, 100}}, {}}, "no sensor sets the dips apart"},
        {"UsageTwentyPointsLower",
         {10, true, {}, {usage}},
         "loading or waiting moments (GPU usage: 75.0% over the dips, 95.0% over the rest)"},
        {"UsageLessThanTwentyLower",
         {10, true, {}, {{"GPU usage", 751, 10, 95 * 90, 90}}},
         "no sensor sets the dips apart"},
        {"Several",
         {10, true, {{"Power limit", 5, 10, 0, 90}, {"Temp limit", 0, 10, 0, 90}}, {usage}},
         "loading or waiting moments (GPU usage: 75.0% over the dips, 95.0% over the rest); Power limit: 50.0% of dip "
         "rows, 0.0% of the rest"},
        {"NoDips", {0, true, {}, {}}, "no dips: no row ran above 0 frames per second"},
        {"NotWorkedOut",
         {10, false, {{"Power limit", 10, 10, 0, 90}}, {}},
         "dips not worked out: too many distinct frame rates"},
    };
    for (const RuleCase& c : cases) EXPECT_EQ(DipFinding(c.evidence, c.separator), c.finding) << c.name;
}

// The hexadecimal form writes the value without decimal rounding, so two figures that print alike
// but differ in their last bit give different texts. An absent figure is "-", which keeps it apart
// from a figure of 0.
std::string Describe(const std::optional<Figure>& figure) {
    if (!figure) return "-";
    char bits[64];
    std::snprintf(bits, sizeof bits, "%La", ToLongDouble(figure->value));
    return figure->text + "=" + bits;
}

// The tests that compare two runs see just what is written here. The limits give their row counts,
// not their shares, and the difference during the dips is left out, so a new field must be added
// here before those tests can notice it.
std::string Describe(const SensorReport& report) {
    std::string text;
    for (const SensorColumn& c : report.columns)
        text += std::to_string(c.number) + " " + c.name + "|" + c.unit + " " + std::to_string(c.samples) + " " +
                std::to_string(c.unreadable) + "@" + std::to_string(c.firstUnreadableLine) + " " + Describe(c.minimum) +
                " " + Describe(c.average) + " " + Describe(c.maximum) + " " + Describe(c.median) + " " +
                Describe(c.dipAverage) + "\n";
    for (const LimitShare& l : report.limits) text += l.name + " " + std::to_string(l.rows) + "\n";
    return text + std::to_string(report.dips.rows) + " " + Describe(report.dips.threshold) + " " + report.dips.finding +
           "\n";
}

// The headings keep the reports apart, so a line that moved from one session to the next changes
// the text.
std::string Describe(const SensorAnalysis& analysis) {
    std::string text = "pooled\n" + Describe(analysis.pooled);
    for (const SensorReport& report : analysis.sessions) text += "session\n" + Describe(report);
    return text;
}

TEST(SensorAnalysis, StreamEqualsTheWholeTextAtEveryChunkCut) {
    std::vector<ModelSession> model;
    const std::string generated = GeneratedLog(9, 2, 1, 1, model);
    const std::string cases[] = {
        generated.substr(0, 3000),
        PlantedLog({"GPU usage", "Power limit"}, Every({"99", "1"}), Every({"80", "0"})),
        // Names borrowed from a later session, rows longer than the header.
        Data({"30", "1", "2"}) + SessionStart() + Names({"Framerate", "GPU usage"}) + Data({"60", "97", "5"}),
    };
    test::ScratchDirectory scratch;
    SessionOptions options;
    options.dropFirst = 1;
    // Which rows are a session's last is known only once it ends. A reader fed in chunks has to
    // hold rows back or take them out again, and that must not depend on where the cuts fall.
    options.dropLast = 2;
    for (const std::string& text : cases) {
        const std::string file = scratch.Write("log.hml", text);
        const std::string expected = Describe(Whole(text, options).sensors);
        // Sizes 1 to 64 one by one, then steps of 7 (71, 78 and so on) to limit the number of
        // runs. The last size lies within a few bytes of the whole text. The first mismatch ends
        // the test.
        for (size_t chunk = 1; chunk <= text.size() + 1; chunk += chunk < 64 ? 1 : 7)
            ASSERT_EQ(Describe(AnalyzeFileWithSensors(file, options, chunk).sensors), expected) << "chunk " << chunk;
    }
}

TEST(SensorAnalysis, TwoThreadsGiveTheSameBitsAsOne) {
    // Batches of every size cut the sessions anywhere; the reference never
    // fills a batch, so one thread reads every value.
    std::vector<ModelSession> model;
    // Two hundred different frame rates, rising from 110 and then falling from 109 to 10, so the
    // lowest come last. The third column has no readable value: "N/A" for a hundred rows, then
    // "x", so its first unreadable line lies deep in the session and must survive the cuts.
    std::string letGo = SessionStart() + Names({"Framerate", "GPU usage", "CPU1 usage"});
    for (int r = 0; r < 100; ++r) letGo += Data({std::to_string(110 + r), std::to_string(r), "N/A"});
    for (int r = 0; r < 100; ++r) letGo += Data({std::to_string(109 - r), std::to_string(99 - r), "x"});
    const std::string cases[] = {
        GeneratedLog(5, 3, 0, 0, model),
        letGo,
        // Rows wider and narrower than the header, and a row without values.
        SessionStart() + Names({"Framerate", "GPU usage"}) + Data({"30", "1", "2", "3", "4"}) + Data({"31"}) +
            Data({"0", "99"}) + Data({"29", "98", "7"}) + Data({}) + Data({"28", "97"}),
    };
    constexpr size_t kNeverFull = std::numeric_limits<size_t>::max();
    for (const std::string& text : cases) {
        LogText log;
        log.SetLogText(text);
        // The reference is made anew for each budget. The small one, 120 cells, is less than one
        // cell for each of the 200 rates in letGo, so there the result could depend on the order
        // in which rates arrive.
        for (const size_t budget : {kDipCellBudget, size_t{3 * 40}}) {
            const std::string one = Describe(AnalyzeWithSensors(log, {}, nullptr, nullptr, budget, kNeverFull).sensors);
            // A size of 1 hands over each row alone. A size such as 64 cuts the 200 rows of letGo
            // into 64, 64, 64 and 8, so the last batch is also tried partly filled.
            for (const size_t rows : {1, 2, 3, 7, 64})
                EXPECT_EQ(Describe(AnalyzeWithSensors(log, {}, nullptr, nullptr, budget, rows).sensors), one)
                    << rows << " rows a batch, budget " << budget;
        }
    }
}

// The sensors read the rows the drops keep for the frame rate, whichever way
// the drops count: the frame-rate column's figures agree with the session's.
TEST(SensorAnalysis, SeeTheRowsTheDropsKeep) {
    auto stamped = [](int rows, int rowsASecond, int stuckSeconds) {
        std::string text = SessionStart() + Names({"Framerate", "GPU usage"});
        for (int r = 0; r < rows; ++r) {
            // The first rows all carry second 0, then the clock jumps to where it should be: at 4
            // rows a second and 3 stuck seconds, rows 0 to 11 are at 0 and row 12 is at 3. With 0
            // stuck seconds, the clock runs evenly.
            const int second = r < stuckSeconds * rowsASecond ? 0 : r / rowsASecond;
            // 37 and 91 share no factor, so up to 91 rows get different rates: 30.5, 67.5, 104.5,
            // 50.5 and so on. Keeping one wrong row therefore tends to show in the figures, even
            // if the number of rows is right.
            text += Data({std::to_string(30 + (r * 37) % 91) + ".5", std::to_string(r % 100)}, test::StampAt(second));
        }
        return text;
    };
    struct Case {
        const char* name;
        std::string log;
        std::int64_t dropFirst;
        DropUnit firstUnit;
        std::int64_t dropLast;
        DropUnit lastUnit;
    };
    const Case cases[] = {
        {"rows", stamped(40, 1, 0), 3, DropUnit::Rows, 5, DropUnit::Rows},
        {"seconds, two rows a second", stamped(40, 2, 0), 3, DropUnit::Seconds, 4, DropUnit::Seconds},
        {"seconds, a clock that waits", stamped(60, 4, 3), 2, DropUnit::Seconds, 3, DropUnit::Seconds},
        {"seconds at the start, rows at the end", stamped(30, 3, 0), 2, DropUnit::Seconds, 7, DropUnit::Rows},
        {"seconds, with two sessions", stamped(20, 2, 0) + stamped(25, 1, 0), 1, DropUnit::Seconds, 2,
         DropUnit::Seconds},
    };
    for (const Case& c : cases) {
        SessionOptions options;
        options.dropFirst = c.dropFirst;
        options.dropFirstUnit = c.firstUnit;
        options.dropLast = c.dropLast;
        options.dropLastUnit = c.lastUnit;
        const AnalysisWithSensors both = Whole(c.log, options);
        ASSERT_EQ(both.sensors.sessions.size(), both.sessions.sessions.size()) << c.name;
        for (size_t s = 0; s < both.sessions.sessions.size(); ++s) {
            const Statistics& frameRate = both.sessions.sessions[s].statistics;
            const SensorColumn& column = both.sensors.sessions[s].columns.at(0);
            // Two empty sessions would agree on everything, so rows must remain for the comparison
            // to mean something and for the figures below to exist.
            ASSERT_GT(frameRate.samples, 0) << c.name;
            EXPECT_EQ(column.samples, frameRate.samples) << c.name << ", session " << s + 1;
            EXPECT_EQ(column.minimum->value, frameRate.minimum->value) << c.name << ", session " << s + 1;
            EXPECT_EQ(column.maximum->value, frameRate.maximum->value) << c.name << ", session " << s + 1;
            EXPECT_EQ(column.median->value, frameRate.median->value) << c.name << ", session " << s + 1;
            // Minimum, maximum and median are samples and must be equal as values. The average is
            // computed, and here it has to agree as it is written.
            EXPECT_EQ(column.average->text, frameRate.average->text) << c.name << ", session " << s + 1;
        }
    }
}

struct PoolCase {
    const char* name;
    std::string log;
    std::vector<std::string> pooled;  // "name samples median" per pooled column, in order
};

TEST(SensorAnalysis, PoolsColumnsByTheirFinalNames) {
    // A session's tallies join the pool at its end only where its names can
    // no longer change: one that borrows a later session's names, and every
    // session after it, join at the end by the names they end up with.
    const std::string named = SessionStart() + Names({"Framerate", "GPU usage"});
    // In the last case, the first session has no names and takes those of the third, so its 5
    // joins the 9 under "Fan", with 5 as the lower median. The second session has names of its own
    // but none for its third column, so that 7 stays apart as "#3".
    const PoolCase cases[] = {
        {"AllNamed",
         named + Data({"60", "10"}) + Data({"50", "30"}) + named + Data({"40", "20"}),
         {"Framerate 3 50", "GPU usage 3 20"}},
        {"BorrowsFromALaterSession",
         named + Data({"60", "10"}) + SessionStart() + Data({"30", "90"}) + Data({"20", "80"}) + named +
             Data({"40", "70"}),
         {"Framerate 4 30", "GPU usage 4 70"}},
        {"UnnamedColumnsByNumber",
         SessionStart() + Data({"60", "1", "5"}) + SessionStart() + Names({"Framerate", "Power"}) +
             Data({"30", "3", "7"}) + SessionStart() + Names({"Framerate", "Power", "Fan"}) + Data({"20", "2", "9"}),
         {"Framerate 3 30", "Power 3 2", "Fan 2 5", "#3 1 7"}},
    };
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> pooled;
        for (const SensorColumn& column : Whole(c.log, {}).sensors.pooled.columns) {
            // A column without a name is labelled by its number, "#3" for the third, so that it
            // can be told from the named ones.
            std::string label = column.name.empty() ? std::to_string(column.number).insert(0, 1, '#') : column.name;
            label.append(" ").append(std::to_string(column.samples)).append(" ");
            label.append(column.median ? column.median->text : "-");
            pooled.push_back(label);
        }
        // Comparing the whole list checks the order of the columns too, and that none is missing
        // or listed twice.
        EXPECT_EQ(pooled, c.pooled);
    }
}

TEST(SensorAnalysis, DipsKeepTheLowestFrameRatesWithinTheirBudget) {
    // 200 distinct frame rates, the lowest first: a budget that lets go of
    // the higher ones still gives the same dips; one that cannot keep the
    // lowest 5% says so.
    std::string rising = SessionStart() + Names({"Framerate", "GPU usage"});
    std::string falling = rising;
    for (int r = 0; r < 200; ++r) {
        rising += Data({std::to_string(10 + r), std::to_string(r % 100)});
        falling += Data({std::to_string(210 - r), std::to_string(r % 100)});
    }
    // High frame rates first, then low ones that take the groups let go of.
    std::string highThenLow = SessionStart() + Names({"Framerate", "GPU usage"});
    for (int r = 0; r < 100; ++r) highThenLow += Data({std::to_string(110 + r), std::to_string(r)});
    for (int r = 0; r < 100; ++r) highThenLow += Data({std::to_string(109 - r), std::to_string(99 - r)});
    const std::string full = Describe(Whole(rising, {}).sensors);
    // The lowest 5% of 200 rates is ten of them, 10 to 19 here. They come first in this log, so
    // letting go of higher ones must leave each figure as it was.
    EXPECT_EQ(Describe(Whole(rising, {}, 3 * 40).sensors), full);
    // Here the low rates arrive after the budget has filled, each lower than the last, so they
    // have to displace higher ones already held.
    EXPECT_EQ(Describe(Whole(highThenLow, {}, 3 * 40).sensors), Describe(Whole(highThenLow, {}).sensors));
    // The report is copied out, since the analysis it comes from is gone at the end of the
    // statement. Twelve cells are too few for the ten rates the dips need, so no average may be
    // given from a part of them.
    const SensorReport tight = Whole(falling, {}, 3 * 4).sensors.sessions.front();
    EXPECT_FALSE(tight.dips.workedOut);
    EXPECT_FALSE(tight.columns[1].dipAverage);
    EXPECT_EQ(tight.dips.finding, "dips not worked out: too many distinct frame rates");
    // The same log with the usual budget does get its dips, so the refusal above comes from the
    // budget and not from the rows.
    EXPECT_EQ(Describe(Whole(falling, {}).sensors.sessions.front()).find("not worked out"), std::string::npos);

    // A session's dips owe nothing to the one before, which let groups go
    // and had fewer columns.
    std::string wider = SessionStart() + Names({"Framerate", "GPU usage", "CPU1 usage"});
    // These rates, 300 to 399, lie above all those of the session before, so a cutoff carried over
    // from it would shut them out.
    for (int r = 0; r < 100; ++r) wider += Data({std::to_string(300 + r), std::to_string(r), "50"});
    const AnalysisWithSensors both = Whole(highThenLow + wider, {}, 3 * 40);
    ASSERT_EQ(both.sensors.sessions.size(), 2u);
    // Describe also writes the line of the first unreadable value, counted over the whole log. The
    // wider session has no such value, so the lines in front of it leave no trace and the two
    // texts can be equal.
    EXPECT_EQ(Describe(both.sensors.sessions[1]), Describe(Whole(wider, {}, 3 * 40).sensors.sessions.front()));
}

// The graph's shading and the Limits line take the same columns for flags.
TEST(SensorAnalysis, LimitFlagNamesEndInLimitInAnyCase) {
    // The word needs no space in front, may stand alone, and may have spaces around it. Anything
    // after it, even a plural "s", makes the name an ordinary one.
    for (const char* name : {"Power limit", "TEMP LIMIT", "No load limit", "Voltagelimit", "limit", " Power limit "})
        EXPECT_TRUE(IsLimitName(name)) << name;
    for (const char* name : {"Power limit 2", "Limit power", "", "limits", "Power limi"})
        EXPECT_FALSE(IsLimitName(name)) << name;
}

}  // namespace
}  // namespace korvale
