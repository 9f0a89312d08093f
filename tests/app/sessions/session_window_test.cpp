// The session analysis in the window, driven as a user would: the Column and
// Session lists, Analyze, the result fields, the Sessions table, the graph,
// the classic check box and Save image.

#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "analysis/classic/frame_rate.h"
#include "analysis/files/log_file.h"
#include "analysis/text/log_text.h"
#include "analysis/sessions/session_analysis.h"
#include "tests/support/session_log_builder.h"
#include "tests/app/window_fixture.h"

namespace {

using Results3 = std::array<QString, 3>;
// Two different states of the result fields: N/A when an analysis ran and found no sample, blank
// when the open log has not been analysed or its analysis failed.
const Results3 kNa{"N/A", "N/A", "N/A"};
const Results3 kEmpty{"", "", ""};

// A stamp of 7 January 2026, `seconds` after 15:00:00.
std::string Stamp(int seconds) {
    // For example, 3725 gives 16:02:05. The hour is not wrapped, so `seconds` must stay below
    // 32400, where it would reach 24.
    char text[32];
    std::snprintf(text, sizeof text, "07-01-2026 %02d:%02d:%02d", 15 + seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// One session from `start` seconds: a header naming "GPU usage" (%) and
// "Framerate" (FPS), then a row a second with GPU usage 50 and each rate.
std::string Session(int start, const std::vector<std::string>& rates) {
    using korvale::test::Line, korvale::test::Padded, korvale::test::PaddedAll;
    // The header lines share the stamp of the first row, and each call starts with its own header
    // line, so joining the texts of several calls gives a log of several sessions.
    const std::string stamp = Stamp(start);
    std::string text = Line("00", {"Hardware monitoring log v1.6"}, stamp) +
                       Line("02", PaddedAll({"GPU usage", "Framerate"}), stamp) +
                       Line("03", PaddedAll({"0", "%"}), stamp) + Line("03", PaddedAll({"1", "FPS"}), stamp);
    // Row i is stamped i seconds after the start, so 30 rows last 29 seconds. A rate goes in as
    // given, which lets tests pass "N/A" or an unreadable number.
    for (std::size_t i = 0; i < rates.size(); ++i)
        text += Line("80", {Padded("50.000"), rates[i]}, Stamp(start + static_cast<int>(i)));
    return text;
}

// `count` rates from `first` up by one.
std::vector<std::string> Counting(int first, int count) {
    std::vector<std::string> rates;
    for (int i = 0; i < count; ++i) rates.push_back(std::to_string(first + i));
    return rates;
}

// Data rows of rates 1 to `count`, with a second value beside each.
std::string CountingLogRows(int count) {
    // Writes no line of names or units. A test adds its own names line before the rows, or leaves
    // it out to get columns without names.
    std::string rows;
    for (int i = 1; i <= count; ++i) rows += korvale::test::Line("80", {std::to_string(i), "7"}, Stamp(i));
    return rows;
}

// Session 1: rates 1 to 30; session 2, ten minutes later: 101 to 140.
const std::string kTwoSessions = Session(0, Counting(1, 30)) + Session(600, Counting(101, 40));

class SessionWindowTest : public WindowTest {
protected:
    QStringList Entries(const QComboBox* list) const {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        return texts;
    }
    // Counts the All row too, so two sessions make 3 rows; an empty table has 0.
    int TableRows() const { return window_->sessionsTable->model()->rowCount(); }
    // The session number in the table's current row, "All" for the pooled one.
    QString TableCurrent() const {
        // The current cell may be in another column, so column 0 of its row is read. Without a
        // current cell the text is empty.
        const QModelIndex current = window_->sessionsTable->currentIndex();
        return current.siblingAtColumn(0).data().toString();
    }
    // Entry 0 is All sessions, so entry n is session n.
    void ChooseSession(int entry) { window_->sessionList->setCurrentIndex(entry); }
};

TEST_F(SessionWindowTest, ListsFillWhenALogOpensAndThePagesWaitForAnalyze) {
    Open(WriteLog("run.hml", kTwoSessions));
    EXPECT_EQ(Entries(window_->columnList), (QStringList{"Auto", "1 · GPU usage (%)", "2 · Framerate (FPS)"}));
    EXPECT_EQ(Entries(window_->sessionList), (QStringList{"All sessions", "1 · 07-01-2026 15:00:00 · 0:29 · 30 rows",
                                                          "2 · 07-01-2026 15:10:00 · 0:39 · 40 rows"}));
    EXPECT_EQ(TableRows(), 0);
    EXPECT_TRUE(window_->graphView->Picture().lines.empty());
    EXPECT_EQ(Results(), kEmpty);
}

TEST_F(SessionWindowTest, AnalyzeShowsAllSessionsPooledOnEveryPage) {
    Open(WriteLog("run.hml", kTwoSessions));
    Analyze();  // drops 10 and 10 in each session: 11..20 and 111..130, 2565 / 30
    EXPECT_TRUE(shell_.errors.empty());
    // Pooling is over samples, not over sessions: the mean of the two session averages, 15.5 and
    // 120.5, would be 68.
    EXPECT_EQ(Results(), (Results3{"11", "85.5", "130"}));
    EXPECT_EQ(window_->columnList->itemText(0), "Auto: Framerate");
    EXPECT_EQ(TableRows(), 3);
    EXPECT_EQ(TableCurrent(), "All");
    EXPECT_EQ(window_->sessionsNote->text(),
              "Column 2, Framerate, found by name.\n"
              "Drop First 10 s and Drop Last 10 s left out 10 and 10 rows of sessions 1 and 2.");
    const graph::GraphPicture& picture = window_->graphView->Picture();
    ASSERT_EQ(picture.lines.size(), 2u);
    EXPECT_EQ(picture.lines[1].label, "2 · 07-01-2026 15:10:00");
    // The graph line keeps all 40 rows; keptBegin marks where the 10 dropped ones end.
    EXPECT_EQ(picture.lines[1].rows.size(), 40u);
    EXPECT_EQ(picture.lines[1].rows.keptBegin, 10u);
    // Each session its own average, none pooled across them.
    EXPECT_EQ(picture.lines[0].average, 15.5);
    EXPECT_EQ(picture.lines[1].average, 120.5);
    EXPECT_FALSE(picture.average);
    EXPECT_FALSE(picture.low1);
    EXPECT_EQ(picture.valueTitle, "Framerate (FPS)");
}

TEST_F(SessionWindowTest, ChoosingASessionInTheListOrTheTableShowsItEverywhere) {
    Open(WriteLog("run.hml", kTwoSessions));
    Analyze();
    // No Analyze follows: the choice alone must update the fields, the table's current row and the
    // graph.
    ChooseSession(2);
    EXPECT_EQ(Results(), (Results3{"111", "120.5", "130"}));
    EXPECT_EQ(TableCurrent(), "2");
    ASSERT_EQ(window_->graphView->Picture().lines.size(), 1u);
    // With one session shown the picture has an average of its own, which it leaves unset for
    // several.
    EXPECT_EQ(window_->graphView->Picture().average, 120.5);

    // The table sorted by average, highest first: session 2, session 1, All.
    window_->sessionsTable->sortByColumn(6, Qt::DescendingOrder);
    // Session 2 is still current and sits on the top row after the sort, so one Down moves to
    // session 1. That row change must carry over to the list, the fields and the graph.
    window_->sessionsTable->setFocus();
    QTest::keyClick(window_->sessionsTable, Qt::Key_Down);
    EXPECT_EQ(TableCurrent(), "1");
    EXPECT_EQ(window_->sessionList->currentIndex(), 1);
    EXPECT_EQ(Results(), (Results3{"11", "15.5", "20"}));
    EXPECT_EQ(window_->graphView->Picture().lines[0].rows.size(), 30u);

    // The choice holds through the next Analyze.
    Analyze();
    EXPECT_EQ(Results(), (Results3{"11", "15.5", "20"}));
}

TEST_F(SessionWindowTest, TheKeyboardAloneChoosesASession) {
    Open(WriteLog("run.hml", kTwoSessions));
    Analyze();
    window_->activateWindow();
    // Shortcuts and keyboard focus need an active window, so the test stops here if the window
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // The page with the lists must be in front, since a hidden widget cannot take the focus.
    window_->PageControl1->setCurrentWidget(window_->TabSheet2);
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), window_->sessionList);
    QTest::keyClick(window_->sessionList, Qt::Key_Down);
    EXPECT_EQ(Results(), (Results3{"11", "15.5", "20"}));
    QTest::keyClick(window_.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), window_->columnList);
    QTest::keyClick(window_.get(), Qt::Key_L, Qt::AltModifier);  // clicks after a short show of the press
    EXPECT_TRUE(QTest::qWaitFor([this] { return window_->classicCheck->isChecked(); }));
}

TEST_F(SessionWindowTest, NoSamplesGiveNaWithoutAnErrorBoxAndTheTableSaysWhy) {
    Open(WriteLog("run.hml", kTwoSessions + Session(1200, std::vector<std::string>(30, "N/A"))));
    Analyze();
    ChooseSession(3);
    EXPECT_EQ(Results(), kNa);
    EXPECT_TRUE(shell_.errors.empty());
    EXPECT_TRUE(window_->sessionsNote->text().endsWith(
        "The column holds no number (N/A) in the rows of session 3 that the drops keep."))
        << window_->sessionsNote->text().toStdString();

    EXPECT_EQ(window_->graphView->Picture().message, "No frame-rate samples: Framerate is N/A in every row");

    // At a row a second, 20 s from each end covers all of session 1's 30 rows, so the reason
    // changes from N/A values to dropped rows.
    window_->dropFirstEdit->setText("20");
    window_->dropLastEdit->setText("20");
    Analyze();
    ChooseSession(1);
    EXPECT_EQ(Results(), kNa);
    EXPECT_EQ(window_->graphView->Picture().message, "No frame-rate samples: all 30 rows dropped");
    EXPECT_TRUE(
        window_->sessionsNote->text().endsWith("Drop First and Drop Last leave no rows of session 1 (30 rows)."));
    EXPECT_TRUE(shell_.errors.empty());
}

// A log of many sessions keeps its note short: sessions alike are named as
// a run, and their reason for giving no sample is said once.
TEST_F(SessionWindowTest, TheNoteSaysWhatSessionsShareOnce) {
    // Three sessions of 3 rows form a run, the one of 4 rows stands apart, and the last keeps 10
    // of its 30 rows, all N/A. That gives each of the reasons below.
    Open(WriteLog("runs.hml", Session(0, Counting(1, 3)) + Session(100, Counting(1, 3)) + Session(200, Counting(1, 3)) +
                                  Session(300, Counting(1, 4)) + Session(400, std::vector<std::string>(30, "N/A"))));
    Analyze();
    ChooseSession(0);
    const QStringList lines = window_->sessionsNote->text().split('\n');
    ASSERT_EQ(lines.size(), 3) << window_->sessionsNote->text().toStdString();
    // Drop First is taken before Drop Last: in a session of 3 rows it uses up all three, which
    // leaves 0 for Drop Last.
    EXPECT_EQ(lines[1],
              "Drop First 10 s and Drop Last 10 s left out 3 and 0 rows of sessions 1 to 3, 4 and 0 of session 4, 10 "
              "and 10 of session 5.");
    EXPECT_EQ(lines[2],
              "No session has a sample: Drop First and Drop Last leave no rows of sessions 1 to 3 (3 rows each). Drop "
              "First and Drop Last leave no rows of session 4 (4 rows). The column holds no number (N/A) in the rows "
              "of session 5 that the drops keep.");
}

// Rates 1 to 60, two rows a second: the drop fields are seconds of each
// session, and the note, the graph and a saved picture's title say how many
// rows they were; the classic analysis counts rows.
TEST_F(SessionWindowTest, DropFieldsAreSecondsOfEachSession) {
    std::string log = korvale::test::Names({"Framerate"});
    // row / 2 is integer division, so rows 0 and 1 share a second and the 60 rows cover seconds 0
    // to 29.
    for (int row = 0; row < 60; ++row) log += korvale::test::Data({std::to_string(row + 1)}, Stamp(row / 2));
    Open(WriteLog("run.hml", log));
    window_->dropFirstEdit->setText("10");
    window_->dropLastEdit->setText("5");
    Analyze();
    // 10 s are 20 rows and 5 s are 10 rows, so rows 20 to 49 stay, with the rates 21 to 50 and the
    // average 35.5.
    EXPECT_EQ(Results(), (Results3{"21", "35.5", "50"}));
    EXPECT_EQ(window_->sessionsNote->text(),
              "Column 1, Framerate, found by name.\n"
              "Drop First 10 s and Drop Last 5 s left out 20 and 10 rows of session 1.");
    const graph::SeriesView& shown = window_->graphView->Picture().lines.at(0).rows;
    EXPECT_EQ(shown.keptBegin, 20u);
    EXPECT_EQ(shown.keptEnd, 50u);
    const QString picture = MissingPath("graph.png");
    shell_.imageAnswers.push_back(picture);
    Click(window_->saveImageButton);
    EXPECT_TRUE(QImage(picture).text("Title").endsWith("Drop First 10 s, Drop Last 5 s of each session"))
        << QImage(picture).text("Title").toStdString();
    // With a single session chosen the title also states its row counts; for all sessions it gives
    // the seconds alone.
    ChooseSession(1);
    shell_.imageAnswers.push_back(picture);
    Click(window_->saveImageButton);
    EXPECT_TRUE(QImage(picture).text("Title").endsWith("Drop First 10 s, Drop Last 5 s (20 and 10 rows)"))
        << QImage(picture).text("Title").toStdString();

    window_->classicCheck->setChecked(true);
    Analyze();
    // Classic drops 10 and 5 rows, not seconds: rates 11 to 55 remain, and their average is 33.
    EXPECT_EQ(Results(), (Results3{"11", "33", "55"}));
    EXPECT_TRUE(shell_.errors.empty());
}

TEST_F(SessionWindowTest, ALogWithoutDataRowsGivesNa) {
    Open(WriteLog("run.hml", CountingLog(30)));
    Analyze();
    Open(WriteLog("header.hml", "00, 01-01-2024 10:00:00, Hardware monitoring log v1.6\r\n"));
    Analyze();
    EXPECT_EQ(Results(), kNa);
    EXPECT_TRUE(shell_.errors.empty());
    EXPECT_EQ(window_->sessionsNote->text(), "The log holds no data rows, so there is nothing to analyse.");
    EXPECT_EQ(window_->graphView->Picture().message, "No frame-rate samples: the log holds no data rows");
}

TEST_F(SessionWindowTest, AColumnChoiceTakesEffectAtTheNextAnalyze) {
    Open(WriteLog("run.hml", kTwoSessions));
    Analyze();
    window_->columnList->setCurrentIndex(1);
    EXPECT_EQ(Results(), (Results3{"11", "85.5", "130"}));
    Analyze();
    // GPU usage is 50.000 in each row, so minimum, average and maximum agree.
    EXPECT_EQ(Results(), (Results3{"50", "50", "50"}));
    EXPECT_EQ(window_->sessionsNote->text(),
              "Column 1, GPU usage, found by name.\n"
              "Drop First 10 s and Drop Last 10 s left out 10 and 10 rows of sessions 1 and 2.");
    EXPECT_EQ(window_->graphView->Picture().valueTitle, "GPU usage (%)");
}

TEST_F(SessionWindowTest, ANoticeBesideTheResultsSaysNoFrameRateColumnWasFound) {
    using korvale::test::Line;
    // The log names its columns, but neither as a frame rate, so Auto falls back to column 1.
    const std::string sensors = Line("02", {"GPU1 temperature", "GPU usage"}) + CountingLogRows(30);
    Open(WriteLog("sensors.hml", sensors));
    Analyze();
    EXPECT_EQ(window_->columnNotice->text(),
              "No frame-rate column found: showing column 1, GPU1 temperature. Choose the column on the Options page.");
    window_->columnList->setCurrentIndex(2);
    Analyze();
    EXPECT_EQ(window_->columnNotice->text(), "");

    // Without a names line the notice can give the column's number alone.
    Open(WriteLog("bare.hml", CountingLogRows(30)));
    Analyze();
    EXPECT_EQ(window_->columnNotice->text(),
              "No frame-rate column found: showing column 1. Choose the column on the Options page.");
    Open(WriteLog("run.hml", kTwoSessions));
    Analyze();
    EXPECT_EQ(window_->columnNotice->text(), "");
}

TEST_F(SessionWindowTest, TheColumnListFindsAColumnByAnyPartOfItsName) {
    Open(WriteLog("run.hml", kTwoSessions));
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->PageControl1->setCurrentWidget(window_->TabSheet2);
    window_->columnList->setFocus();
    // Selecting the text first lets the typed letters replace it. RATE sits inside Framerate and
    // in another case, so the match must take any position and ignore case.
    window_->columnList->lineEdit()->selectAll();
    QTest::keyClicks(window_->columnList->lineEdit(), "RATE");
    QCompleter* completer = window_->columnList->completer();
    ASSERT_EQ(completer->completionCount(), 1);
    EXPECT_EQ(completer->currentCompletion(), "2 · Framerate (FPS)");
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    EXPECT_EQ(window_->columnList->currentIndex(), 2);

    // Text that names no entry gives way to the entry chosen.
    window_->columnList->lineEdit()->selectAll();
    QTest::keyClicks(window_->columnList->lineEdit(), "nothing");
    // Moving the focus away ends the edit, and the box then puts back the text of the chosen
    // entry.
    window_->Button2->setFocus();
    EXPECT_EQ(window_->columnList->currentIndex(), 2);
    EXPECT_EQ(window_->columnList->currentText(), "2 · Framerate (FPS)");
}

TEST_F(SessionWindowTest, ClassicAnalysisGivesTheFormerResults) {
    const QString path = WriteLog("run.hml", Session(0, Counting(1, 30)));
    Open(path);
    Analyze();
    window_->classicCheck->setChecked(true);
    Analyze();
    // The expected texts come from a direct call on the log the window holds, with the same drops
    // of 10 and 10, rather than from fixed numbers.
    const std::optional<korvale::TFrameRateResult> classic =
        korvale::AnalyzeFrameRates(window_->Memo1->Log(), 10, 10, '.');
    ASSERT_TRUE(classic);
    EXPECT_EQ(Results(),
              (Results3{QString::fromStdString(classic->MinimumText), QString::fromStdString(classic->AverageText),
                        QString::fromStdString(classic->MaximumText)}));
    // The first Analyze filled the table and the graph; the classic one must clear them, so that
    // no figures per session stay beside its results.
    EXPECT_EQ(TableRows(), 0);
    EXPECT_TRUE(window_->graphView->Picture().lines.empty());
    EXPECT_TRUE(window_->sessionsNote->text().startsWith("Classic analysis"));
}

TEST_F(SessionWindowTest, ASampleThatDoesNotReadNamesItsLineAndChangesNothing) {
    Open(WriteLog("run.hml", kTwoSessions));
    Analyze();
    Open(WriteLog("bad.hml", Session(0, {"60", "61", "6x1", "62"})));
    // With drops of 10 s all four rows, stamped 0 to 3 s, would be left out; zero keeps the bad
    // one among the samples.
    window_->dropFirstEdit->setText("0");
    window_->dropLastEdit->setText("0");
    Analyze();
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_EQ(shell_.errors[0].text, "'6x1' is not a valid floating point value (line 7)");
    EXPECT_EQ(Results(), kEmpty);  // emptied when the second log opened, and not filled
    EXPECT_EQ(TableRows(), 0);
}

TEST_F(SessionWindowTest, OpeningAnotherLogEmptiesThePagesAndRefillsTheLists) {
    Open(WriteLog("run.hml", kTwoSessions));
    Analyze();
    // Session 2 does not exist in the next log, so the list must go back to All sessions.
    ChooseSession(2);
    Open(WriteLog("one.hml", Session(0, Counting(1, 30))));
    EXPECT_EQ(TableRows(), 0);
    EXPECT_TRUE(window_->graphView->Picture().lines.empty());
    EXPECT_EQ(window_->sessionsNote->text(), "");
    EXPECT_EQ(window_->columnList->itemText(0), "Auto");
    EXPECT_EQ(Entries(window_->sessionList), (QStringList{"All sessions", "1 · 07-01-2026 15:00:00 · 0:29 · 30 rows"}));
    EXPECT_EQ(window_->sessionList->currentIndex(), 0);
}

TEST_F(SessionWindowTest, EveryWayOfOpeningAnotherLogEmptiesTheResults) {
    const QString run = WriteLog("run.hml", kTwoSessions);
    const QString other = WriteLog("one.hml", Session(0, Counting(1, 30)));
    const QString late = MissingPath("late.hml");
    struct Way {
        const char* name;
        std::function<void()> open;
    };
    const Way ways[] = {
        {"Open", [&] { Open(other); }},
        {"CommandLine",
         [&] {
             window_->OpenFromCommandLine(other);
             WaitForWork();
         }},
        // The file that failed to open is there now, and Reload reads it.
        {"ReloadOfAnotherFile",
         [&] {
             // The file is missing at this point, so the failed open must leave the results of the
             // earlier log in place. Reload then reads late.hml, not run.hml.
             Open(late);
             // A failed ASSERT returns from the lambda alone; the loop over the ways goes on.
             ASSERT_EQ(Results(), (Results3{"11", "85.5", "130"}));
             WriteLog("late.hml", Session(0, Counting(1, 30)));
             Click(window_->reloadButton);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // The last way creates this file; removing it at the start keeps that way's first open a
        // failure, even if a file was left behind.
        QFile::remove(late);
        Open(run);
        Analyze();
        // The fields must be filled here, or finding them empty afterwards would prove nothing.
        ASSERT_EQ(Results(), (Results3{"11", "85.5", "130"}));
        shell_.errors.clear();
        way.open();
        EXPECT_EQ(Results(), kEmpty);
        Analyze();
        EXPECT_EQ(Results(), (Results3{"11", "15.5", "20"}));
    }
}

TEST_F(SessionWindowTest, ClassicAnalysisDisablesTheListsAndSaysWhy) {
    Open(WriteLog("run.hml", kTwoSessions));
    window_->classicCheck->setChecked(true);
    // No Analyze comes in between: ticking the box is enough to disable the lists.
    for (const QComboBox* list : {window_->columnList, window_->sessionList}) {
        EXPECT_FALSE(list->isEnabled()) << list->objectName().toStdString();
        EXPECT_TRUE(list->toolTip().contains("Classic analysis")) << list->toolTip().toStdString();
    }
    window_->classicCheck->setChecked(false);
    for (const QComboBox* list : {window_->columnList, window_->sessionList}) {
        EXPECT_TRUE(list->isEnabled());
        EXPECT_EQ(list->toolTip(), "");
    }
}

TEST_F(SessionWindowTest, SaveImageWritesThePngChosenInTheSaveDialog) {
    const QString log = WriteLog("run.hml", kTwoSessions);
    Open(log);
    Analyze();
    const QString picture = MissingPath("graph.png");
    // The answer is queued before the click, because the save dialog that the click asks for takes
    // it from here.
    shell_.imageAnswers.push_back(picture);
    Click(window_->saveImageButton);
    // The dialog is offered the log's own folder and name with the ending png.
    EXPECT_EQ(shell_.imagePresets, std::vector<QString>{MissingPath("run.png")});
    // The graph with a title line above it.
    const QImage written(picture);
    EXPECT_EQ(written.text("Title"),
              "run.hml · All sessions · Framerate (FPS) · Drop First 10 s, Drop Last 10 s of each session");
    EXPECT_EQ(written.width(), window_->graphView->width());
    EXPECT_GT(written.height(), window_->graphView->height() + 10);
    // The saved image is the graph plus a strip on top, so the extra height is the height of the
    // strip.
    const int titleHeight = written.height() - window_->graphView->height();
    // Counts the strip's pixels that differ from the corner pixel, taken as background. A strip
    // left blank would give 0.
    int inked = 0;
    for (int y = 0; y < titleHeight; ++y)
        for (int x = 0; x < written.width(); ++x) inked += written.pixel(x, y) != written.pixel(0, 0);
    EXPECT_GT(inked, 50) << "no title text";
    EXPECT_TRUE(shell_.errors.empty());

    shell_.imageAnswers.push_back(std::nullopt);  // Cancel writes nothing
    // The first save left this file, so it is removed; a file found afterwards would mean that
    // Cancel wrote one.
    QFile::remove(picture);
    Click(window_->saveImageButton);
    EXPECT_FALSE(QFileInfo::exists(picture));

    // The folder in this path does not exist, so the picture cannot be created and the error must
    // name the path.
    const QString nowhere = MissingPath("missing/graph.png");
    shell_.imageAnswers.push_back(nowhere);
    Click(window_->saveImageButton);
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_TRUE(shell_.errors[0].text.startsWith("Cannot create file \"" + nowhere + "\". "))
        << shell_.errors[0].text.toStdString();
}

// The shared recordings, opened and analysed with nothing else touched: the
// average of all sessions' Framerate column with drops of 10 and 10, which
// korvale-cli prints by default; the classic check box gives the former results.
TEST_F(SessionWindowTest, RealLogsShowTheirFramerateAverage) {
    const std::filesystem::path folder = KORVALE_REAL_LOGS_DIR;
    std::vector<std::filesystem::path> logs;
    // With an error code, constructing the iterator does not throw for a missing folder but yields
    // no entries, so the test is skipped instead of failing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".hml") logs.push_back(entry.path());
    if (logs.empty()) GTEST_SKIP() << "no real logs in " << folder << " (they are not part of the repo)";
    for (const std::filesystem::path& log : logs) {
        SCOPED_TRACE(log.filename().string());
        shell_.errors.clear();
        // The previous round leaves the box ticked, so it is cleared before the next log is
        // analysed.
        window_->classicCheck->setChecked(false);
        Open(QString::fromStdString(log.string()));
        Analyze();
        // front() is evaluated only when the check fails, and then the list is not empty.
        EXPECT_EQ(shell_.errors.size(), 0u) << shell_.errors.front().text.toStdString();
        // Works out the expected average from the file directly, without the window, with the
        // default column choice and the same drops.
        const korvale::SessionAnalysis expected = korvale::AnalyzeSessionsOfFile(log.string(), {{}, 10, 10});
        ASSERT_TRUE(expected.pooled.average);
        EXPECT_EQ(window_->Edit2->text().toStdString(), expected.pooled.average->text);
        EXPECT_EQ(window_->columnList->itemText(0), "Auto: Framerate");

        window_->classicCheck->setChecked(true);
        // Kept because a classic analysis with no result, or one that throws, leaves the fields as
        // they were.
        const Results3 before = Results();
        Analyze();
        korvale::LogText text;
        text.LoadLogFile(log.string());
        try {
            const std::optional<korvale::TFrameRateResult> classic = korvale::AnalyzeFrameRates(text, 10, 10, '.');
            EXPECT_EQ(Results(), classic ? (Results3{QString::fromStdString(classic->MinimumText),
                                                     QString::fromStdString(classic->AverageText),
                                                     QString::fromStdString(classic->MaximumText)})
                                         : before);
        } catch (const korvale::Exception& failure) {
            // If the direct call throws, the window must have reported the same failure. The first
            // 20 characters are compared, so the messages may differ after that.
            ASSERT_FALSE(shell_.errors.empty());
            EXPECT_EQ(shell_.errors.back().text.left(20), QString::fromLatin1(failure.what()).left(20));
            EXPECT_EQ(Results(), before);
        }
    }
}

}  // namespace
