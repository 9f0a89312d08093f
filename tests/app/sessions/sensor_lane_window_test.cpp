// The Graph page's Sensor list and limit flags, driven as a user would: the
// lane's rows against the numbers the test wrote into the log, the flags'
// shading against the rows it set to 1, and the legend's names.

#include <QComboBox>
#include <QImage>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>

#include "app/graph/graph_view.h"
#include "app/sessions/lane_rows.h"
#include "tests/app/window_fixture.h"
#include "tests/support/session_log_builder.h"

namespace {

using korvale::test::Line, korvale::test::Padded, korvale::test::PaddedAll;

std::string Stamp(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "07-01-2026 %02d:%02d:%02d", 15 + seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// A column of the test log: its name, unit and each row's field.
struct TestColumn {
    std::string name;
    std::string unit;
    std::function<std::string(int row)> field;
};

// One session from `start` seconds, a row a second, with the columns given.
std::string Session(int start, int rows, const std::vector<TestColumn>& columns) {
    const std::string stamp = Stamp(start);
    std::vector<std::string> names;
    for (const TestColumn& column : columns) names.push_back(column.name);
    std::string text = Line("00", {"Hardware monitoring log v1.6"}, stamp) + Line("02", PaddedAll(names), stamp);
    for (std::size_t i = 0; i < columns.size(); ++i)
        text += Line("03", PaddedAll({std::to_string(i), columns[i].unit}), stamp);
    for (int row = 0; row < rows; ++row) {
        std::vector<std::string> fields;
        for (const TestColumn& column : columns) fields.push_back(Padded(column.field(row)));
        text += Line("80", fields, Stamp(start + row));
    }
    return text;
}

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// The GPU temperature the log holds in row `row` of session `session`; row 7 does not read.
std::optional<double> Temperature(int session, int row) {
    if (row == 7) return std::nullopt;
    return 40 + 10 * session + row * 0.5;
}

// Rows at 1 of each flag: Power limit rows 3 to 5 and 12, Temp limit the last three rows.
bool PowerAt(int row) { return (row >= 3 && row <= 5) || row == 12; }
bool TempAt(int row, int rows) { return row >= rows - 3; }

std::vector<TestColumn> Columns(int session, int rows, bool flags) {
    std::vector<TestColumn> columns = {
        {"Framerate", "FPS", [](int row) { return Fixed(60 + row % 5); }},
        {"GPU temperature",
         "\xb0"
         "C",
         [session](int row) {
             const std::optional<double> value = Temperature(session, row);
             return value ? Fixed(*value) : std::string("ERR");
         }},
    };
    if (!flags) return columns;
    columns.push_back({"Power limit", "", [](int row) { return Fixed(PowerAt(row)); }});
    columns.push_back({"temp LIMIT", "", [rows](int row) { return Fixed(TempAt(row, rows)); }});
    // Not a flag: it reads 2 in a row.
    columns.push_back({"Voltage limit", "", [](int row) { return Fixed(row == 9 ? 2 : 0); }});
    return columns;
}

constexpr int kRows[] = {20, 25};

std::string TwoSessions(bool flags) {
    return Session(0, kRows[0], Columns(0, kRows[0], flags)) + Session(600, kRows[1], Columns(1, kRows[1], flags));
}

class SensorLaneTest : public WindowTest {
protected:
    void OpenAndAnalyze(bool flags = true) {
        Open(WriteLog("run.hml", TwoSessions(flags)));
        window_->dropFirstEdit->setText("2");
        window_->dropLastEdit->setText("1");
        Analyze();
        ASSERT_TRUE(shell_.errors.empty());
    }
    void ChooseSensor(const QString& text) {
        const int entry = window_->sensorList->findText(text);
        ASSERT_GE(entry, 0) << text.toStdString();
        window_->sensorList->setCurrentIndex(entry);
        DeliverWork();  // the lane is read off the window's thread
    }
    const graph::GraphPicture& Picture() const { return window_->graphView->Picture(); }
};

TEST_F(SensorLaneTest, TheListNamesEveryColumnAndTheLaneComesAndGoes) {
    OpenAndAnalyze();
    QStringList entries;
    for (int i = 0; i < window_->sensorList->count(); ++i) entries << window_->sensorList->itemText(i);
    EXPECT_EQ(entries, (QStringList{"None", "1 · Framerate (FPS)", "2 · GPU temperature (°C)", "3 · Power limit",
                                    "4 · temp LIMIT", "5 · Voltage limit"}));
    EXPECT_FALSE(Picture().sensor);
    EXPECT_TRUE(window_->graphView->LaneRect().isEmpty());
    const int wholeHeight = window_->graphView->PlotRect().height();

    ChooseSensor("2 · GPU temperature (°C)");
    ASSERT_TRUE(Picture().sensor);
    EXPECT_EQ(Picture().sensor->valueTitle, "GPU temperature (°C)");
    EXPECT_EQ(Picture().sensor->unit, "°C");
    const QRect lane = window_->graphView->LaneRect();
    EXPECT_FALSE(lane.isEmpty());
    EXPECT_GT(lane.top(), window_->graphView->PlotRect().bottom());
    EXPECT_LT(window_->graphView->PlotRect().height(), wholeHeight);

    ChooseSensor("None");
    EXPECT_FALSE(Picture().sensor);
    EXPECT_EQ(window_->graphView->PlotRect().height(), wholeHeight);
}

TEST_F(SensorLaneTest, AnEntryChosenWhileAWorkRunsIsReadOnceItEnds) {
    OpenAndAnalyze();
    std::atomic<bool> release = false;
    window_->work->Start([&release](korvale::WorkProgress&, const BackgroundJob::Send&) -> BackgroundJob::Delivery {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return [] {};
    });
    window_->sensorList->setCurrentIndex(window_->sensorList->findText("2 · GPU temperature (°C)"));
    EXPECT_FALSE(Picture().sensor) << "read at once, or by cancelling the work running";
    release = true;
    DeliverWork();
    ASSERT_TRUE(Picture().sensor);
    EXPECT_EQ(Picture().sensor->valueTitle, "GPU temperature (°C)");
}

TEST_F(SensorLaneTest, TheLaneHoldsTheColumnsValuesRowForRowWithTheFrameRate) {
    OpenAndAnalyze();
    ChooseSensor("2 · GPU temperature (°C)");
    for (const int session : {-1, 0, 1}) {
        window_->sessionList->setCurrentIndex(session + 1);
        const graph::GraphPicture& picture = Picture();
        ASSERT_TRUE(picture.sensor);
        ASSERT_EQ(picture.sensor->lines.size(), picture.lines.size());
        for (std::size_t line = 0; line < picture.lines.size(); ++line) {
            const int logSession = session < 0 ? static_cast<int>(line) : session;
            const graph::SeriesView& rows = picture.sensor->lines[line].rows;
            const graph::SeriesView& frameRate = picture.lines[line].rows;
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRows[logSession]));
            EXPECT_EQ(rows.keptBegin, frameRate.keptBegin);
            EXPECT_EQ(rows.keptEnd, frameRate.keptEnd);
            EXPECT_EQ(picture.sensor->lines[line].colour, picture.lines[line].colour);
            for (std::size_t row = 0; row < rows.size(); ++row) {
                EXPECT_EQ(rows.seconds[row], frameRate.seconds[row]);
                const std::optional<double> expected = Temperature(logSession, static_cast<int>(row));
                if (expected)
                    EXPECT_FLOAT_EQ(rows.values[row], static_cast<float>(*expected)) << session << " row " << row;
                else
                    EXPECT_TRUE(std::isnan(rows.values[row])) << session << " row " << row;
            }
        }
    }
    // Analyze again keeps the sensor, and reads it with the new drops.
    window_->dropFirstEdit->setText("4");
    Analyze();
    ASSERT_TRUE(Picture().sensor);
    EXPECT_EQ(Picture().sensor->lines[0].rows.keptBegin, 4u);
    EXPECT_EQ(Picture().lines[0].rows.keptBegin, 4u);
}

TEST_F(SensorLaneTest, FlagsShadeTheirRowsAtOneAndTheLegendNamesThem) {
    OpenAndAnalyze();
    const auto names = [this] {
        QStringList shown;
        for (const graph::FlagShading& flag : Picture().flags) shown << flag.name;
        return shown;
    };
    // "Voltage limit" reads 2 in a row: no flag.
    EXPECT_EQ(names(), (QStringList{"Power limit", "temp LIMIT"}));
    const std::vector<graph::FlagShading>& flags = Picture().flags;
    for (std::size_t line = 0; line < 2; ++line) {
        const int rows = kRows[line];
        EXPECT_EQ(flags[0].spans[line], (std::vector<graph::TimeSpan>{{3, 6}, {12, 13}})) << line;
        // The last run ends the session: to its last row.
        EXPECT_EQ(flags[1].spans[line], (std::vector<graph::TimeSpan>{{rows - 3.0, rows - 1.0}})) << line;
    }
    // One session: its spans alone.
    window_->sessionList->setCurrentIndex(2);
    ASSERT_EQ(Picture().flags.size(), 2u);
    EXPECT_EQ(Picture().flags[1].spans, (std::vector<std::vector<graph::TimeSpan>>{{{22, 24}}}));
}

TEST_F(SensorLaneTest, ALogWithoutLimitColumnsShowsNoShadingNorLegend) {
    OpenAndAnalyze(false);
    EXPECT_TRUE(Picture().flags.empty());
}

TEST_F(SensorLaneTest, TheSavedImageHoldsTheLane) {
    OpenAndAnalyze();
    ChooseSensor("2 · GPU temperature (°C)");
    const QString path = Folder() + "/graph.png";
    shell_.imageAnswers.push_back(path);
    Click(window_->saveImageButton);
    ASSERT_TRUE(shell_.errors.empty());
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.text("Title").contains("Framerate (FPS) · with GPU temperature (°C) · Drop First"))
        << image.text("Title").toStdString();
    // The title line above, then the graph as shown: the lane's line in its colour.
    const int titleHeight = image.height() - window_->graphView->height();
    const QRect lane = window_->graphView->LaneRect().translated(0, titleHeight);
    const QColor colour = Picture().sensor->lines[0].colour;
    int inLane = 0;
    for (int y = lane.top(); y <= lane.bottom(); ++y)
        for (int x = lane.left(); x <= lane.right(); ++x) inLane += image.pixelColor(x, y) == colour;
    EXPECT_GT(inLane, lane.width() / 4);
}

// The lanes' passes fill the rest of an Analyze's progress, one share each,
// and stop when it is cancelled.
TEST(LaneRowsTest, PassesShareTheProgressLeftAndStopWhenCancelled) {
    std::string text = Line("02", PaddedAll({"Framerate", "GPU usage", "Power limit", "Temp limit"}));
    for (int row = 0; row < 40; ++row)
        text += Line("80", PaddedAll({"60", "90", row % 4 == 0 ? "1" : "0", "0"}), Stamp(row));
    korvale::LogText log;
    log.SetLogText(text);
    const auto request = [](const char* name) { return korvale::ColumnRequest::FromText(name); };
    const std::vector<LaneColumn> flags{{request("Power limit"), "Power limit"}, {request("Temp limit"), "Temp limit"}};
    korvale::WorkProgress progress;
    progress.Part(0, 250);
    progress.Report(1, 1);  // the analysis before them is done
    const LaneRows read = ReadLaneRows(log, {}, request("GPU usage"), flags, &progress);
    EXPECT_GE(progress.Done(), 250 + 750 * 2 / 3);  // the last pass began where the two before it ended
    ASSERT_EQ(read.flags.size(), 2u);
    EXPECT_EQ(read.flags[0].rows.Runs(0).size(), 10u);
    korvale::WorkProgress cancelled;
    cancelled.Cancel();
    EXPECT_THROW(ReadLaneRows(log, {}, request("GPU usage"), flags, &cancelled), korvale::WorkCancelled);
}

}  // namespace
