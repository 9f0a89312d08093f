// The Analyze command: when it runs, how it reads and corrects the two drop
// fields, and what the three result fields show afterwards with the classic
// analysis (the first column of the whole log), which must give the same
// answers as before sessions were read. The drop fields and the separator are
// also checked with the session analysis, the default.

#include "analysis/numbers/number_format.h"
#include "tests/app/window_fixture.h"

namespace {

using Results3 = std::array<QString, 3>;
const Results3 kPlaceholders{"N/A", "N/A", "N/A"};

class AnalyzeTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window_->classicCheck->setChecked(true);
    }
};

TEST_F(AnalyzeTest, DoesNothingBeforeAFileWasChosen) {
    window_->dropFirstEdit->setText("abc");
    window_->dropLastEdit->setText("-5");
    Analyze();
    EXPECT_EQ(window_->dropFirstEdit->text(), "abc");
    EXPECT_EQ(window_->dropLastEdit->text(), "-5");
    EXPECT_EQ(Results(), kPlaceholders);
    EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(AnalyzeTest, ShowsMinimumAverageAndMaximumOfTheRangeLeftByTheDrops) {
    Open(WriteLog("run.hml", CountingLog(30)));
    Analyze();
    EXPECT_EQ(Results(), (Results3{"11", "15.5", "20"}));
}

TEST_F(AnalyzeTest, LettersAndNegativeCountsBecomeZero) {
    Open(WriteLog("run.hml", CountingLog(30)));
    window_->dropFirstEdit->setText("abc");
    window_->dropLastEdit->setText("-5");
    Analyze();
    EXPECT_EQ(window_->dropFirstEdit->text(), "0");
    EXPECT_EQ(window_->dropLastEdit->text(), "0");
    EXPECT_EQ(Results(), (Results3{"1", "15.5", "30"}));
}

TEST_F(AnalyzeTest, LogWithoutDataLinesKeepsTheResultsButCorrectsTheFields) {
    Open(WriteLog("run.hml", CountingLog(30)));
    Analyze();
    Open(WriteLog("header.hml", "00, 01-01-2024 10:00:00, Hardware monitoring log v1.6\r\n"));
    window_->dropFirstEdit->setText("x");
    Analyze();
    EXPECT_EQ(Results(), (Results3{"11", "15.5", "20"}));
    EXPECT_EQ(window_->dropFirstEdit->text(), "0");
}

TEST_F(AnalyzeTest, EmptyRangeShowsZeros) {
    Open(WriteLog("run.hml", CountingLog(5)));
    Analyze();
    EXPECT_EQ(Results(), (Results3{"0", "0", "0"}));
}

TEST_F(AnalyzeTest, AfterAFailedLoadAnalysesTheLogStillShown) {
    Open(WriteLog("run.hml", CountingLog(30)));
    Open(MissingPath("missing.hml"));
    Analyze();
    EXPECT_EQ(Results(), (Results3{"11", "15.5", "20"}));
}

TEST_F(AnalyzeTest, SampleThatIsNotANumberGoesToTheErrorBoxAndKeepsTheResults) {
    Open(WriteLog("run.hml", CountingLog(30)));
    Analyze();
    Open(WriteLog("bad.hml", DataLog({"60", "abc", "61"})));
    window_->dropFirstEdit->setText("0");
    window_->dropLastEdit->setText("-1");
    Analyze();
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_EQ(shell_.errors[0].caption, "Korvale");
    EXPECT_EQ(shell_.errors[0].text, "'abc' is not a valid floating point value.");
    EXPECT_EQ(Results(), (Results3{"11", "15.5", "20"}));
    EXPECT_EQ(window_->dropLastEdit->text(), "0");
}

// A log's bytes in a message read as the log view shows them: Windows-1252.
TEST_F(AnalyzeTest, SampleOfLogBytesIsShownInTheErrorBoxAsTheViewShowsIt) {
    Open(WriteLog("bad.hml", DataLog({"60", "6\xB0", "61"})));
    window_->dropFirstEdit->setText("0");
    window_->dropLastEdit->setText("0");
    Analyze();
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_EQ(shell_.errors[0].text, QString::fromUtf8("'6\u00B0' is not a valid floating point value."));
}

// Logs always write "."; the results follow the user's decimal separator.
struct SeparatorCase {
    char separator;
    Results3 results;
};

void PrintTo(const SeparatorCase& c, std::ostream* out) { *out << "'" << c.separator << "'"; }

class DecimalSeparatorTest : public WindowTest, public ::testing::WithParamInterface<SeparatorCase> {};

TEST_P(DecimalSeparatorTest, ReadsLogsWithFullStopsAndWritesTheUsersSeparator) {
    Open(WriteLog("run.hml", DataLog({"10.5", "20.25"})));
    window_->dropFirstEdit->setText("0");
    window_->dropLastEdit->setText("0");
    korvale::SetDecimalSeparator(GetParam().separator);
    Analyze();
    EXPECT_TRUE(shell_.errors.empty());
    EXPECT_EQ(Results(), GetParam().results);
    EXPECT_EQ(window_->graphView->Picture().decimalSeparator, GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(Separators, DecimalSeparatorTest,
                         ::testing::Values(SeparatorCase{'.', {"10.5", "15.375", "20.25"}},
                                           SeparatorCase{',', {"10,5", "15,375", "20,25"}}));

// A drop field's text, what the field shows after Analyze, and the count used.
struct DropFieldCase {
    std::string text;
    std::string shownAfter;
    long long count;
};

void PrintTo(const DropFieldCase& c, std::ostream* out) {
    if (c.text.size() > 20)
        *out << c.text.size() << " characters";
    else
        *out << '"' << c.text << '"';
}

// Any length may be typed: blanks beyond a usual field's limit still lead to the number.
const std::string kLongText = std::string(40000, ' ') + "12";

class DropFieldTest : public WindowTest, public ::testing::WithParamInterface<DropFieldCase> {
protected:
    static constexpr int kSamples = 200;  // samples 1 to 200, one a line

    void SetUp() override {
        WindowTest::SetUp();
        Open(WriteLog("run.hml", CountingLog(kSamples)));
    }
    // The smallest sample left after dropping `count` at the start, or the
    // largest left after dropping `count` at the end; N/A when none is left.
    static QString Expected(long long count, bool atStart) {
        if (count >= kSamples) return "N/A";
        return QString::number(atStart ? count + 1 : kSamples - count);
    }
};

TEST_P(DropFieldTest, DropFirstField) {
    window_->dropFirstEdit->setText(QString::fromStdString(GetParam().text));
    window_->dropLastEdit->setText("0");
    Analyze();
    EXPECT_EQ(window_->dropFirstEdit->text().toStdString(), GetParam().shownAfter);
    EXPECT_EQ(window_->Edit1->text(), Expected(GetParam().count, true));
}

TEST_P(DropFieldTest, DropLastField) {
    window_->dropFirstEdit->setText("0");
    window_->dropLastEdit->setText(QString::fromStdString(GetParam().text));
    Analyze();
    EXPECT_EQ(window_->dropLastEdit->text().toStdString(), GetParam().shownAfter);
    EXPECT_EQ(window_->Edit3->text(), Expected(GetParam().count, false));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DropFieldTest,
    ::testing::Values(DropFieldCase{"12", "12", 12}, DropFieldCase{" 12", " 12", 12}, DropFieldCase{"12 ", "0", 0},
                      DropFieldCase{"\t12", "0", 0}, DropFieldCase{"010", "010", 10}, DropFieldCase{"abc", "0", 0},
                      DropFieldCase{"", "0", 0}, DropFieldCase{"-5", "0", 0}, DropFieldCase{"$1F", "$1F", 31},
                      DropFieldCase{"0x1f", "0x1f", 31}, DropFieldCase{"x1F", "x1F", 31},
                      DropFieldCase{"+$1f", "+$1f", 31}, DropFieldCase{"-$10", "0", 0},
                      DropFieldCase{"$FFFFFFFF", "0", 0}, DropFieldCase{"$123456789", "0", 0},
                      DropFieldCase{"2147483647", "2147483647", 2147483647}, DropFieldCase{"2147483648", "0", 0},
                      DropFieldCase{"-2147483648", "0", 0}, DropFieldCase{"500", "500", 500},
                      DropFieldCase{"1,000", "0", 0}, DropFieldCase{kLongText, kLongText, 12}));

}  // namespace
