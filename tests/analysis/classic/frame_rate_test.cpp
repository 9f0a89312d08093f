/*
 * Checks the classic frame-rate analysis at two levels: cutting the sample out of one line, and
 * the minimum, average and maximum over a range of lines. Most tests build data lines from sample
 * texts, join them into one text, load that into a LogText and pass it to AnalyzeFrameRates with
 * two drop counts and a decimal separator. Tables of expected results go through ExpectStatistics,
 * tables of expected exceptions through ExpectFailures. The range starts at the first line
 * containing "80, ", and a line inside it must either convert or hold N/A.
 */
#include "analysis/classic/frame_rate.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/base/errors.h"
#include "analysis/numbers/extended.h"
#ifdef KORVALE_HAS_X87_EXTENDED
#include "tests/support/floating_point_state.h"
#endif
#include "tests/analysis/test_support.h"

namespace korvale {
namespace {

#ifdef KORVALE_HAS_X87_EXTENDED
using test::FloatingPointState;
using test::ForeignFloatingPointEnvironment;
#endif
using Lines = std::vector<std::string>;

// The largest drop count there is, used to show that moving either end of the range by it does not
// wrap around.
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// ---------------------------------------------------------------------------
// Cutting the sample out of a line.

struct ExtractCase {
    std::string line;
    std::string sample;
};

// The cut removes text up to and including a comma, plus one more character, twice, and then takes
// what stands before the next comma. "80,a,61.5,b" loses "80,a", then ",6", and gives "1.5". The
// blanks around a sample stay; they are dealt with in the conversion.
TEST(ExtractSampleText, CutsThirdField) {
    const ExtractCase cases[] = {
        {"80, a, 61.5, b", "61.5"},
        {"80, a, 61.5", "61.5"},
        {"80, a,  61.5 , b", " 61.5 "},
        // The character after each of the first two commas goes with it.
        {"80, a,61.5, b", "1.5"},
        {"80,a,61.5,b", "1.5"},
        {"80, a, N/A, b", "N/A"},
        {"80, a", ""},
        {"80, a,", ""},
        {"80, a, ", ""},
        {"80, a, x", "x"},
        // Without a comma, one character goes at each step.
        {"abc", "c"},
        {"ab", ""},
        {"", ""},
        {"80, 01-01-2024 00:00:00, 59.900              ,N/A", "59.900              "},
    };
    for (const ExtractCase& c : cases) EXPECT_EQ(ExtractSampleText(c.line), c.sample) << "line '" << c.line << "'";
}

// ---------------------------------------------------------------------------
// Statistics over a log.

std::string DataLine(const std::string& sample) { return "80, 01-01-2024 00:00:00, " + sample + ", 42.000"; }

// The last line gets a break too. That adds no line to the range: with five samples and three
// dropped at the end, two samples remain.
std::string Join(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

Lines DataLines(std::initializer_list<const char*> samples) {
    Lines lines;
    for (const char* sample : samples) lines.push_back(DataLine(sample));
    return lines;
}

// Neither header line contains "80, ", so the range starts at the third line and the drop counts
// have lines before the start that they must not touch.
Lines WithHeader(const Lines& data) {
    Lines lines{"00, 01-01-2024 00:00:00, Hardware monitoring log v1.6 ",
                "02, 01-01-2024 00:00:00, Framerate           ,GPU usage           "};
    lines.insert(lines.end(), data.begin(), data.end());
    return lines;
}

struct StatisticsCase {
    const char* name;
    Lines lines;
    // Used both ways: full stops in a sample are turned into it before the conversion, and the
    // result texts are written with it.
    char separator;
    std::int32_t dropFirst;
    std::int32_t dropLast;
    // Lines passed over as N/A are not included.
    std::int32_t sampleCount;
    const char* minimum;
    const char* average;
    const char* maximum;
};

void ExpectStatistics(std::initializer_list<StatisticsCase> cases) {
    for (const StatisticsCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogText log;
        log.SetLogText(Join(c.lines));
        const std::optional<TFrameRateResult> result = AnalyzeFrameRates(log, c.dropFirst, c.dropLast, c.separator);
        // A missing result is reported and the loop goes on, where an ASSERT would leave the
        // function and skip the remaining cases.
        if (!result) {
            ADD_FAILURE() << "no start line";
            continue;
        }
        EXPECT_EQ(result->SampleCount, c.sampleCount);
        EXPECT_EQ(result->MinimumText, c.minimum);
        EXPECT_EQ(result->AverageText, c.average);
        EXPECT_EQ(result->MaximumText, c.maximum);
    }
}

// The average of 59, 60 and 60 is 179 / 3, written with 15 significant digits. Trailing zeros are
// dropped, so 59.900 comes back as 59.9 and an average of 60.0 as 60.
TEST(AnalyzeFrameRates, FiguresAndTexts) {
    // Valgrind computes 80-bit floating point with 64 bits only, which changes low digits and
    // cannot hold values near 1E4932.
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectStatistics({
        {"ThreeSamples", WithHeader(DataLines({"59", "60", "60"})), ',', 0, 0, 3, "59", "59,6666666666667", "60"},
        {"ThreeSamplesPoint", WithHeader(DataLines({"59", "60", "60"})), '.', 0, 0, 3, "59", "59.6666666666667", "60"},
        {"FullStopsUnderComma", DataLines({"59.9", "60.1"}), ',', 0, 0, 2, "59,9", "60", "60,1"},
        {"FullStopsUnderPoint", DataLines({"59.9", "60.1"}), '.', 0, 0, 2, "59.9", "60", "60.1"},
        {"RecorderFormat", DataLines({"59.900              ", "61.500              "}), '.', 0, 0, 2, "59.9", "60.7",
         "61.5"},
        {"SingleSampleUnderPoint", DataLines({"61.5"}), '.', 0, 0, 1, "61.5", "61.5", "61.5"},
    });
}

// In the second case the first line lacks the blank after "80," and is skipped. "180, a, 30, b"
// contains the marker from its second character on, so 30 is the first sample and (30 + 40) / 2 =
// 35.
TEST(AnalyzeFrameRates, RangeStartsAtMarkerLine) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectStatistics({
        // The marker line itself gives the first sample.
        {"MarkerOnLineZero", DataLines({"50", "70"}), ',', 0, 0, 2, "50", "60", "70"},
        // "80, " anywhere in a line makes it the marker line; "80," alone does not.
        {"MarkerAfterOtherCharacters", {"80,1,2,3", "180, a, 30, b", DataLine("40")}, ',', 0, 0, 2, "30", "35", "40"},
    });
}

// Both counts are measured in lines within the range, from the marker line and from the last line.
// When they leave nothing, there is still a result, with a count of 0 and zeros for texts; only a
// missing marker gives no result.
TEST(AnalyzeFrameRates, DropCountsBoundRange) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectStatistics({
        // Drop counts move the start and the end of the range.
        {"DropFirstAndLast", WithHeader(DataLines({"10", "20", "30", "40", "50"})), ',', 1, 1, 3, "20", "30", "40"},
        {"DropFirstOnly", WithHeader(DataLines({"10", "20", "30", "40", "50"})), ',', 2, 0, 3, "30", "40", "50"},
        {"DropLastOnly", WithHeader(DataLines({"10", "20", "30", "40", "50"})), ',', 0, 3, 2, "10", "15", "20"},
        {"DropLastLeavesStartLine", WithHeader(DataLines({"10", "20", "30"})), ',', 0, 2, 1, "10", "10", "10"},
        // Lines before the marker never count, however many are dropped at the end.
        {"DropLastCoversRange", WithHeader(DataLines({"10", "20", "30"})), ',', 0, 3, 0, "0", "0", "0"},
        {"DropLastInt32Max", WithHeader(DataLines({"10", "20", "30"})), ',', 0, kInt32Max, 0, "0", "0", "0"},
        {"DropFirstPastEnd", WithHeader(DataLines({"10", "20", "30"})), ',', 3, 0, 0, "0", "0", "0"},
        {"DropFirstInt32Max", WithHeader(DataLines({"10", "20", "30"})), ',', kInt32Max, 0, 0, "0", "0", "0"},
        {"BothInt32Max", WithHeader(DataLines({"10"})), ',', kInt32Max, kInt32Max, 0, "0", "0", "0"},
    });
}

// The match is on a part of the sample, so "xN/Ay" is passed over too, and the average is (58 +
// 62) / 2 over two samples, not four. The match is case-sensitive: "n/a" is a conversion error, as
// a later table shows.
TEST(AnalyzeFrameRates, NotAvailablePassesLineOver) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectStatistics({
        // "N/A" anywhere in the sample passes the line over without counting it.
        {"AllNotAvailable", DataLines({"N/A", "N/A", "  N/A  "}), ',', 0, 0, 0, "0", "0", "0"},
        {"SomeNotAvailable", DataLines({"N/A", "58", "xN/Ay", "62"}), ',', 0, 0, 2, "58", "60", "62"},
    });
}

// A maximum that started from 0 instead of from the first sample would give 0 for -5 and -3.
TEST(AnalyzeFrameRates, MaximumIsLargestSample) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectStatistics({
        // The maximum is the largest sample, negative or not.
        {"NegativeSamples", DataLines({"-5", "-3"}), ',', 0, 0, 2, "-5", "-4", "-3"},
        {"MixedSigns", DataLines({"-2", "4"}), ',', 0, 0, 2, "-2", "1", "4"},
        {"ZeroSample", DataLines({"0"}), ',', 0, 0, 1, "0", "0", "0"},
    });
}

// An exponent without digits counts as none, so "1e" and "1E+" are both 1 and the average is (1000
// + 1 + 1) / 3 = 334.
TEST(AnalyzeFrameRates, SampleForms) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectStatistics({
        // Blanks around the number are allowed.
        {"BlanksAround", DataLines({" 61.5 ", "  58  "}), ',', 0, 0, 2, "58", "59,75", "61,5"},
        // A lone full stop becomes the separator alone, which is 0.
        {"LoneFullStop", DataLines({".", "10"}), ',', 0, 0, 2, "0", "5", "10"},
        {"LoneFullStopUnderPoint", DataLines({".", "10"}), '.', 0, 0, 2, "0", "5", "10"},
        {"ExponentForms", DataLines({"1E3", "1e", "1E+"}), ',', 0, 0, 3, "1", "334", "1000"},
        {"CharacterAfterCommaDropped", {"80, a,61.5, b"}, ',', 0, 0, 1, "1,5", "1,5", "1,5"},
    });
}

TEST(AnalyzeFrameRates, NumbersMatchTexts) {
    KORVALE_SKIP_UNDER_VALGRIND();
    LogText log;
    log.SetLogText(Join(DataLines({"59", "60", "60"})));
    const auto result = AnalyzeFrameRates(log, 0, 0, ',');
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Minimum, 59);
    // The division is done in Extended, as an exact comparison needs; a quotient rounded to double
    // first would differ in its low bits.
    EXPECT_EQ(result->Average, Extended(179) / 3);
    EXPECT_EQ(result->Maximum, 60);
}

// With no samples the average is set without dividing by the count, and the numbers are zero just
// like the texts.
TEST(AnalyzeFrameRates, NoSampleGivesZeros) {
    KORVALE_SKIP_UNDER_VALGRIND();
    LogText log;
    log.SetLogText(Join(DataLines({"N/A"})));
    const auto result = AnalyzeFrameRates(log, 0, 0, ',');
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->SampleCount, 0);
    EXPECT_EQ(result->Minimum, 0);
    EXPECT_EQ(result->Average, 0);
    EXPECT_EQ(result->Maximum, 0);
}

// The marker needs "80", the comma and a blank in one line. The texts come close: no blank after
// the comma, a blank inside the number, and a line break where the blank should be.
TEST(AnalyzeFrameRates, NoMarkerLineGivesNoResult) {
    for (const std::string& text : {std::string(), std::string("00, a, b\r\n02, a, Framerate\r\n80,a,1,b\r\n"),
                                    std::string("8 0, a, 1, b\n 80,\n")}) {
        LogText log;
        log.SetLogText(text);
        EXPECT_FALSE(AnalyzeFrameRates(log, 0, 0, ',').has_value()) << text;
    }
}

// ---------------------------------------------------------------------------
// Failures.

struct FailureCase {
    const char* name;
    Lines lines;
    char separator;
    // Compared in full, so the quoted sample has to match to the character.
    std::string message;
    bool overflow = false;  // EOverflow rather than EConvertError
};

std::string NotAFloatingPointValue(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

// Each handler also checks the overflow flag, so the right message in an exception of the wrong
// type still fails. As in ExpectStatistics, a case that does not throw is recorded and the next
// one runs.
void ExpectFailures(std::initializer_list<FailureCase> cases) {
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogText log;
        log.SetLogText(Join(c.lines));
        try {
            AnalyzeFrameRates(log, 0, 0, c.separator);
            ADD_FAILURE() << "no failure";
        } catch (const EOverflow& e) {
            EXPECT_TRUE(c.overflow) << e.what();
            EXPECT_EQ(std::string(e.what()), c.message);
        } catch (const EConvertError& e) {
            EXPECT_FALSE(c.overflow) << e.what();
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// The quoted "1,5" is cut at its inner comma, as quotes mean nothing to the cut, which leaves a
// quote mark and a 1. Blanks around a number are accepted, but a tab is not. 9E4932 is past the
// largest extended value, about 1.19E4932, and is refused as text instead of becoming infinity.
TEST(AnalyzeFrameRates, ConversionErrorNamesSampleAfterReplacement) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectFailures({
        // The message names the sample after its full stops became the separator.
        {"TwoFullStopsUnderComma", DataLines({"60", "1.234.5"}), ',', NotAFloatingPointValue("1,234,5")},
        {"TwoFullStopsUnderPoint", DataLines({"1.234.5"}), '.', NotAFloatingPointValue("1.234.5")},
        {"Comma", {"80, a, 5, b", "80, a, \"1,5\", b"}, ',', NotAFloatingPointValue("\"1")},
        {"Tab", DataLines({"\t61.5"}), ',', NotAFloatingPointValue("\t61,5")},
        {"LowerCaseNotAvailable", DataLines({"n/a"}), ',', NotAFloatingPointValue("n/a")},
        {"ExponentTooLong", DataLines({"1E5000"}), ',', NotAFloatingPointValue("1E5000")},
        {"BeyondRange", DataLines({"9E4932"}), '.', NotAFloatingPointValue("9E4932")},
    });
}

// "abc" has no commas, so the cut takes one character at each of its two steps and "c" is what
// fails to convert. An empty line fails with an empty sample; it is not skipped.
TEST(AnalyzeFrameRates, LinesInRangeMustConvert) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectFailures({
        // Lines within the range that are no data lines must still convert.
        {"TextLine", {DataLine("5"), "abc", DataLine("6")}, ',', NotAFloatingPointValue("c")},
        {"EmptyLine", {DataLine("5"), "", DataLine("6")}, ',', NotAFloatingPointValue("")},
        {"SecondSessionHeader",
         {DataLine("5"), "00, 01-01-2024 00:00:00, Hardware monitoring log v1.6 "},
         '.',
         NotAFloatingPointValue("Hardware monitoring log v1.6 ")},
    });
}

// 1E4932 converts, being below the limit of about 1.19E4932, but 2E4932 does not fit. The failure
// comes from the addition, so it is an EOverflow and names no sample.
TEST(AnalyzeFrameRates, SumBeyondRangeOverflows) {
    KORVALE_SKIP_UNDER_VALGRIND();
    ExpectFailures({
        // Each sample fits, their sum does not.
        {"SumOverflows", DataLines({"1E4932", "1E4932"}), '.', "Floating point overflow", true},
        {"NegativeSumOverflows", DataLines({"-1E4932", "-1E4932"}), '.', "Floating point overflow", true},
    });
}

// The "bad" line still marks the start, because only its "80, " matters for that. The drops then
// exclude it and "abc", and (60 + 61) / 2 = 60.5 shows that neither was converted.
TEST(AnalyzeFrameRates, BadLineOutsideRangeIsNotRead) {
    KORVALE_SKIP_UNDER_VALGRIND();
    LogText log;
    log.SetLogText(Join({DataLine("bad"), DataLine("60"), DataLine("61"), "abc"}));
    const auto result = AnalyzeFrameRates(log, 1, 1, ',');
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->SampleCount, 2);
    EXPECT_EQ(result->AverageText, "60,5");
}

#ifdef KORVALE_HAS_X87_EXTENDED
// The hardware type computes in the x87 control word: the analysis sets its
// own and gives the caller's back.
TEST(AnalyzeFrameRates, CallerControlsUnchangedAndIgnored) {
    KORVALE_SKIP_UNDER_VALGRIND();
    LogText good;
    good.SetLogText(Join(DataLines({"59.9", "60.1", "0.7"})));
    LogText bad;
    bad.SetLogText(Join(DataLines({"1E4932", "1E4932"})));
    LogText empty;
    empty.SetLogText(Join(DataLines({"N/A"})));
    // The three logs leave the analysis in different ways: with figures, by an overflow exception,
    // and without any sample. The controls have to be given back on each path.
    for (const LogText* log : {&good, &bad, &empty}) {
        std::string average;
        bool sameEnvironment = false;
        {
            // The foreign settings are in force only within this block. The comparison is made
            // while they still are, and its outcome is kept in a variable to be checked
            // afterwards.
            ForeignFloatingPointEnvironment foreign;
            const auto before = FloatingPointState::Now();
            try {
                // The overflowing log throws here; the empty handler lets the test go on to
                // compare the controls after the stack has unwound.
                average = AnalyzeFrameRates(*log, 0, 0, '.')->AverageText;
            } catch (const Exception&) {
            }
            sameEnvironment = FloatingPointState::Now().SameControls(before);
        }
        EXPECT_TRUE(sameEnvironment) << log->Text();
        // Only this log has an average worth checking: (59.9 + 60.1 + 0.7) / 3 with all 15 digits,
        // which shows that the caller's settings did not affect the arithmetic.
        if (log == &good) {
            EXPECT_EQ(average, "40.2333333333333");
        }
    }
}
#endif

}  // namespace
}  // namespace korvale
