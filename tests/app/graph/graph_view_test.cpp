// The graph as drawn: a pixel test of the envelope, the grey dropped rows,
// the gap at N/A rows and the reference lines; the value axis over any
// values and its tick texts; the overlay of sessions; and the mouse and keys
// that move through time.

#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <limits>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include "app/graph/axis_ticks.h"
#include "app/graph/graph_drawing.h"
#include "app/graph/graph_view.h"
#include "tests/app/graph/pixel_count.h"
#include "tests/app/series_fixture.h"

namespace {

using graph::GraphLine;
using graph::GraphPicture;
using graph::GraphView;

const QColor kBlue = graph::SessionColour(0);
const QColor kRed = graph::SessionColour(1);
// Pixels are compared for exact equality, so this has to match the colour the grid is drawn in.
const QColor kGrid(224, 224, 224);

// 2000 rows, one a second, alternating 40 and 60, with rows 1000 to 1099 N/A.
SessionRows LongSession() {
    SessionRows rows;
    for (int i = 0; i < 2000; ++i)
        rows.push_back(i >= 1000 && i < 1100 ? std::nullopt : std::optional<double>(i % 2 ? 60 : 40));
    return rows;
}

// The rows each test drops at each end.
constexpr int kDropped = 200;

// Shows sessions in a view of fixed size, then reads its pixels or sends it events. Show a picture
// before calling X or Y, since both axes are fitted to the picture's data.
class GraphViewTest : public ::testing::Test {
protected:
    void SetUp() override { view_.resize(420, 300); }

    void ShowSessions(const std::vector<SessionRows>& sessions, std::optional<double> average = std::nullopt,
                      std::optional<double> low1 = std::nullopt) {
        // Drops rows at both ends of each session, so of 2000 rows those from 200 to 1799 are
        // kept.
        FillSeries(series_, sessions, kDropped, kDropped);
        GraphPicture picture;
        for (std::size_t i = 0; i < series_.SessionCount(); ++i)
            picture.lines.push_back({series_.Session(i), graph::SessionColour(i),
                                     sessions.size() > 1 ? QStringLiteral("Session %1").arg(i + 1) : QString(),
                                     std::nullopt});
        picture.average = average;
        picture.low1 = low1;
        picture.valueTitle = QStringLiteral("Framerate (FPS)");
        picture.unit = QStringLiteral("FPS");
        // Read here, so a test has to set separator_ before it shows its sessions.
        picture.decimalSeparator = separator_;
        view_.Show(std::move(picture));
    }

    // Truncated, because pixel column x covers everything from x up to x + 1; a value is rounded
    // to the nearest pixel row instead.
    int X(double seconds) const { return static_cast<int>(view_.XOf(seconds)); }
    int Y(double value) const { return static_cast<int>(std::lround(view_.YOf(value))); }

    void Send(QEvent* event) { QApplication::sendEvent(&view_, event); }
    // The delta is in eighths of a degree, where 120 is one notch of a common mouse wheel.
    void Wheel(double x, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent event(QPointF(x, 100), view_.mapToGlobal(QPointF(x, 100)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        Send(&event);
    }
    // A move has no button of its own that caused it, so only `held` says whether it is a drag or
    // a hover.
    void Mouse(QEvent::Type type, double x, Qt::MouseButtons held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(x, 100), view_.mapToGlobal(QPointF(x, 100)), button, held, Qt::NoModifier);
        Send(&event);
    }

    // Declared before view_, so it is destroyed after it and outlives the lines handed to the
    // view.
    graph::SessionSeries series_;
    char separator_ = '.';
    GraphView view_;
};

TEST_F(GraphViewTest, DrawsTheEnvelopeGreyDropsAGapAtNaAndTheReferenceLines) {
    ShowSessions({LongSession()}, 50, 30);
    const QImage image = view_.grab().toImage();
    const QRect plot = view_.PlotRect();
    // Pixel rows count downwards, so the higher value has the smaller y.
    const int top = Y(60), bottom = Y(40);
    // Kept rows: each column spans 40 to 60, and nothing strays beyond.
    for (const double seconds : {400.0, 900.0, 1300.0}) {
        const int x = X(seconds);
        // Both ends are counted, bottom - top + 1 pixels in all, so up to three may differ in
        // colour.
        EXPECT_GE(CountInColumn(image, x, kBlue, top, bottom), bottom - top - 2) << seconds;
        EXPECT_EQ(CountInColumn(image, x, kBlue, plot.top(), top - 2) +
                      CountInColumn(image, x, kBlue, bottom + 2, plot.bottom()),
                  0)
            << seconds;
        EXPECT_EQ(CountInColumn(image, x, graph::DroppedColour(), plot.top(), plot.bottom()), 0) << seconds;
    }
    // Dropped rows at both ends: grey, not blue.
    for (const double seconds : {100.0, 1900.0}) {
        // Seconds 100 and 1900 lie within the 200 rows dropped at the start and at the end.
        const int x = X(seconds);
        EXPECT_GE(CountInColumn(image, x, graph::DroppedColour(), top, bottom), bottom - top - 2) << seconds;
        EXPECT_EQ(CountInColumn(image, x, kBlue, plot.top(), plot.bottom()), 0) << seconds;
    }
    // The N/A rows leave a gap.
    EXPECT_EQ(CountInColumn(image, X(1050), kBlue, plot.top(), plot.bottom()), 0);
    // Reference lines under the data, broken into dots and dashes: the 1%
    // low at 30 shows across the plot, the average at 50 lies under the rows.
    int dark = 0, light = 0;
    // At 30 the line runs below the rows, which go no lower than 40, so no data hides it. Two
    // pixels at each side are left out to stay clear of the plot's edges.
    for (int x = plot.left() + 2; x < plot.right() - 2; ++x)
        (image.pixelColor(x, Y(30)).lightness() < 80 ? dark : light) += 1;
    // Both dark and light pixels have to be plentiful: a solid line would fail the second check
    // and a missing one the first.
    EXPECT_GT(dark, plot.width() / 5);
    EXPECT_GT(light, plot.width() / 10);
    // 50 lies between 40 and 60, where the rows fill the column, so blue here shows that the data
    // is painted over the average.
    EXPECT_EQ(image.pixelColor(X(400), Y(50)), kBlue);
    // Their labels stand in a key above the plot, apart from the data.
    int inked = 0;
    for (int y = 0; y < plot.top(); ++y)
        for (int x = plot.left(); x < plot.right(); ++x) inked += image.pixelColor(x, y).lightness() < 80;
    EXPECT_GT(inked, 40);
}

// The ticks stand on the time axis, below the rows, so a hitch never hides
// the frame rate; the dropped rows' hitches are left out as their values are greyed.
TEST_F(GraphViewTest, MarksTheHitchRowsKeptAndDrawsTheLowestThreshold) {
    // The last argument names the hitch rows. Rows 100 and 1950 fall in the dropped ends, 500 and
    // 1500 in the kept part.
    FillSeries(series_, {LongSession()}, kDropped, kDropped, {100, 500, 1500, 1950});
    GraphPicture picture;
    picture.lines.push_back({series_.Session(0), kBlue, QString(), std::nullopt});
    picture.threshold = 30;
    view_.Show(std::move(picture));
    const QImage image = view_.grab().toImage();
    const QRect plot = view_.PlotRect();
    const auto ticked = [&](double seconds) {
        int count = 0;
        // X truncates while the drawing may round to the next column, so both columns are counted.
        for (const int x : {X(seconds), X(seconds) + 1})
            count += CountInColumn(image, x, graph::HitchColour(), plot.bottom() - 10, plot.bottom());
        return count;
    };
    EXPECT_GE(ticked(500), 5);
    EXPECT_GE(ticked(1500), 5);
    EXPECT_EQ(ticked(100), 0);
    EXPECT_EQ(ticked(1950), 0);
    int threshold = 0;
    // The threshold of 30 is below every row, so its line is not covered by the data.
    for (int x = plot.left() + 2; x < plot.right() - 2; ++x)
        threshold += image.pixelColor(x, Y(30)) == graph::ThresholdColour();
    EXPECT_GT(threshold, plot.width() / 5);
}

TEST_F(GraphViewTest, ValueAxisReachesEveryRowAndKeepsItsTicksWhateverTheValues) {
    constexpr float kWidest = std::numeric_limits<float>::max();
    struct Case {
        const char* what;
        double base;    // the rows alternate 10 either side of it,
        double spike;   // but for this one at second 1000,
        float drawnAt;  // which is drawn at this value
    };
    // 1e39 is above the largest float, about 3.4e38, so that row is expected at the largest float
    // and the axis still has to reach beyond it.
    const std::vector<Case> cases = {
        {"beyond the float range", 50, 1e39, kWidest},
        {"beyond it below zero", 50, -1e39, -kWidest},
        {"below zero", 50, -20, -20},
        {"every row below zero", -50, -90, -90},
    };
    for (const Case& test : cases) {
        SessionRows rows;
        // With a base of 50 the rows alternate 40 and 60. Row 1000 is a kept one, so the spike is
        // drawn in blue.
        for (int i = 0; i < 2000; ++i) rows.push_back(i == 1000 ? test.spike : test.base + (i % 2 ? 10 : -10));
        ShowSessions({rows});
        const QImage image = view_.grab().toImage();
        const QRect plot = view_.PlotRect();
        const int y = Y(test.drawnAt);
        // Strictly inside, so the axis has to go beyond the spike and not just end on it.
        EXPECT_TRUE(y > plot.top() && y < plot.bottom()) << test.what << ": y " << y;
        EXPECT_GT(CountInColumn(image, X(1000), kBlue, y - 1, y + 1), 0) << test.what;
        // The value ticks' grid lines, where the rows leave them in sight.
        EXPECT_GT(CountInColumn(image, plot.left() + 1, kGrid, plot.top(), plot.bottom()), 0) << test.what;
    }
}

TEST(GraphTicksTest, ValueTicksMeetZeroExactlyAndTheirTextsFitBesideTheAxis) {
    struct Case {
        double low, high;
        int most;
        char separator;
        QStringList texts;
    };
    // `most` limits the steps between ticks, not the ticks: 0 to 100 with 5 allows steps of 20 and
    // so six texts. All texts of an axis share one number of decimals, as in -1.0 and 0.0, unless
    // they are written with exponents. The separator is used there too, as in 1,5e+06.
    const std::vector<Case> cases = {
        {0, 100, 5, '.', {"0", "20", "40", "60", "80", "100"}},
        {-1, 0.4, 7, '.', {"-1.0", "-0.8", "-0.6", "-0.4", "-0.2", "0.0", "0.2", "0.4"}},
        {0, 0.002, 4, ',', {"0,0000", "0,0005", "0,0010", "0,0015", "0,0020"}},
        {-500000, 500000, 2, '.', {"-500000", "0", "500000"}},
        {0, 2e6, 4, ',', {"0", "5e+05", "1e+06", "1,5e+06", "2e+06"}},
        {-5e38, 5e38, 4, '.', {"-5e+38", "0", "5e+38"}},
        {0, 3e-30, 3, '.', {"0", "1e-30", "2e-30", "3e-30"}},
    };
    // Zero has to read as plain 0 or 0.0: adding up a step such as 0.2, which has no exact binary
    // form, can otherwise leave a tiny remainder or a negative zero.
    for (const Case& test : cases)
        EXPECT_EQ(graph::ValueTickTexts(graph::ValueTicks(test.low, test.high, test.most), test.separator), test.texts)
            << test.low << " to " << test.high;
}

TEST(GraphTicksTest, TheValueAxisFitsTheDataWithZeroOnlyNearIt) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double lowest, highest;
        double bottom, top;
    };
    // 40 to 60 widens to 35 to 65 and leaves 0 out, whereas 5 to 60 is carried down to 0. A single
    // value still gets an axis with some height: 60 gives 54 to 66. The infinities in the last
    // case are the start of a search for lowest and highest that met no value, and give 0 to 1.
    const std::vector<Case> cases = {
        {"a band far from 0 fills the plot", 40, 60, 35, 65},
        {"data near 0 start from it", 5, 60, 0, 70},
        {"data from 0", 0, 144, 0, 160},
        {"one value", 60, 60, 54, 66},
        {"zero alone", 0, 0, 0, 0.1},
        {"below 0, far from it", -90, -30, -100, -20},
        {"below 0, near it", -20, -5, -25, 0},
        {"either side of 0", -20, 60, -30, 70},
        {"up to the float range", 50, std::numeric_limits<float>::max(), 0, 4e38},
        {"no data", kInfinity, -kInfinity, 0, 1},
    };
    for (const Case& test : cases) {
        const graph::ValueRange range = graph::FitValueAxis(test.lowest, test.highest);
        EXPECT_DOUBLE_EQ(range.bottom, test.bottom) << test.what;
        EXPECT_DOUBLE_EQ(range.top, test.top) << test.what;
    }
}

TEST_F(GraphViewTest, OverlaysSessionsEachFromItsOwnStartWithALegend) {
    SessionRows shorter;
    // Of these 500 rows the first and last 200 are dropped, so only rows 200 to 299 are drawn in
    // the session's colour. That is why the checks below look at second 250, where both sessions
    // have kept rows.
    for (int i = 0; i < 500; ++i) shorter.push_back(20);
    ShowSessions({LongSession(), shorter});
    const QImage image = view_.grab().toImage();
    EXPECT_GT(CountInColumn(image, X(250), kBlue, 0, image.height()), 0);
    EXPECT_GT(CountInColumn(image, X(250), kRed, Y(20) - 1, Y(20) + 1), 0);
    EXPECT_EQ(CountInColumn(image, X(600), kRed, 0, image.height()), 0);  // the second session has ended
    // The legend's swatches, in the top-right corner.
    const QRect plot = view_.PlotRect();
    // The right half and the top third of the plot.
    const QRect corner(plot.center().x(), plot.top(), plot.width() / 2, plot.height() / 3);
    int red = 0;
    for (int x = corner.left(); x <= corner.right(); ++x)
        red += CountInColumn(image, x, kRed, corner.top(), corner.bottom());
    EXPECT_GT(red, 20);
    EXPECT_EQ(view_.Picture().lines[1].label, "Session 2");
}

TEST_F(GraphViewTest, WheelZoomsAroundThePointerAndDoubleClickShowsAll) {
    ShowSessions({LongSession()});
    // 2000 rows a second apart, counted from 0, end at 1999.
    ASSERT_EQ(view_.From(), 0);
    ASSERT_EQ(view_.To(), 1999);
    const double x = view_.XOf(500);
    Wheel(x, 120);
    // One notch divides the window by 1.25: 1999 seconds become 1599.2.
    EXPECT_NEAR(view_.To() - view_.From(), 1999 / 1.25, 1e-6);
    EXPECT_NEAR(view_.XOf(500), x, 1e-6);  // the time under the pointer stays there
    Wheel(x, -120);
    EXPECT_NEAR(view_.To() - view_.From(), 1999, 1e-6);
    // Forty notches would divide by about 7500 and leave some 0.27 seconds, so the limit of one
    // second applies.
    Wheel(x, 120 * 40);
    EXPECT_NEAR(view_.To() - view_.From(), 1, 1e-6);  // no narrower than a second
    Mouse(QEvent::MouseButtonDblClick, x, Qt::LeftButton);
    EXPECT_EQ(view_.From(), 0);
    EXPECT_EQ(view_.To(), 1999);
}

TEST_F(GraphViewTest, ShiftWheelZoomsTheValuesAndDoubleClickShowsAll) {
    ShowSessions({LongSession()});
    const double y = view_.YOf(40);
    Wheel(X(500), 120, Qt::ShiftModifier);
    EXPECT_EQ(view_.To(), 1999);  // time stays as it was
    EXPECT_LT(view_.YOf(40), y);  // a value stands higher on a shorter axis
    Mouse(QEvent::MouseButtonDblClick, X(500), Qt::LeftButton);
    // Exact equality: the fitted axis is restored as it was, not zoomed back step by step.
    EXPECT_EQ(view_.YOf(40), y);
}

TEST_F(GraphViewTest, DragPansWithinTheRecording) {
    ShowSessions({LongSession()});
    // The full window has no room to pan, so it is first narrowed by four notches to about 819
    // seconds.
    Wheel(X(1000), 120 * 4);
    const double from = view_.From(), width = view_.To() - view_.From();
    const double x = view_.PlotRect().center().x();
    const double secondsPerPixel = width / view_.PlotRect().width();
    Mouse(QEvent::MouseButtonPress, x, Qt::LeftButton);
    Mouse(QEvent::MouseMove, x - 50, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, x - 50, Qt::NoButton);
    // Dragging left pulls later times into view, so the start grows by the 50 pixels' worth of
    // seconds while the width stays.
    EXPECT_NEAR(view_.From(), from + 50 * secondsPerPixel, 1e-6);
    EXPECT_NEAR(view_.To() - view_.From(), width, 1e-6);
    Mouse(QEvent::MouseButtonPress, x, Qt::LeftButton);
    // Far more than the recording is long, so only the limit at the start can stop it. The check
    // is made while the button is still held.
    Mouse(QEvent::MouseMove, x + 100000, Qt::LeftButton);
    EXPECT_EQ(view_.From(), 0);  // not before the start
}

TEST_F(GraphViewTest, KeysZoomPanAndReset) {
    ShowSessions({LongSession()});
    struct Step {
        Qt::Key key;
        double from, to;
    };
    // The window after one zoom step is 1599.2 seconds wide, which leaves 199.9 on each side when
    // zooming about the middle.
    const double narrow = 1999 / 1.25, inset = (1999 - narrow) / 2;
    const std::vector<Step> steps = {
        {Qt::Key_Plus, inset, 1999 - inset},
        {Qt::Key_Left, inset - narrow / 10, 1999 - inset - narrow / 10},
        {Qt::Key_Left, 0, narrow},
        {Qt::Key_Right, narrow / 10, narrow * 1.1},
        {Qt::Key_Home, 0, 1999},
        {Qt::Key_Minus, 0, 1999},  // not wider than the recording
    };
    // Each step starts from the window the one before left. An arrow moves it by a tenth of its
    // width, 159.92: from 199.9 to 39.98, and then to 0, because a full step would pass the start.
    // The width is kept there.
    for (const Step& step : steps) {
        QTest::keyClick(&view_, step.key);
        EXPECT_NEAR(view_.From(), step.from, 1e-3) << static_cast<int>(step.key);
        EXPECT_NEAR(view_.To(), step.to, 1e-3) << static_cast<int>(step.key);
    }
}

TEST_F(GraphViewTest, HoverNamesTheNearestRowsTimeAndValue) {
    ShowSessions({LongSession()});
    // Twenty notches divide by about 87 and leave some 23 seconds in view.
    Wheel(X(61), 120 * 20);  // a few rows in view, pixels apart
    Mouse(QEvent::MouseMove, view_.XOf(61), Qt::NoButton);
    // Second 61 is an odd row, so its value is 60. It is also one of the dropped rows, whose
    // values the hover still names.
    EXPECT_EQ(view_.HoverText(), "1:01 · 60.000 FPS");
    Mouse(QEvent::MouseMove, view_.XOf(1050), Qt::NoButton);
    EXPECT_EQ(view_.HoverText(), "");  // off the window now
    // Shows the whole recording again, so that second 1050 has a place in the plot to point at.
    QTest::keyClick(&view_, Qt::Key_Home);
    Mouse(QEvent::MouseMove, view_.XOf(1050), Qt::NoButton);
    EXPECT_EQ(view_.HoverText().right(3), "N/A");
    // x 1 is at the widget's left edge, outside the plot.
    Mouse(QEvent::MouseMove, 1, Qt::NoButton);
    EXPECT_EQ(view_.HoverText(), "");
}

TEST_F(GraphViewTest, WritesValuesWithTheSeparatorItIsGiven) {
    // Only the value's decimal separator changes; the time still reads 1:01.
    separator_ = ',';
    ShowSessions({LongSession()});
    Wheel(X(61), 120 * 20);
    Mouse(QEvent::MouseMove, view_.XOf(61), Qt::NoButton);
    EXPECT_EQ(view_.HoverText(), "1:01 · 60,000 FPS");
}

}  // namespace
