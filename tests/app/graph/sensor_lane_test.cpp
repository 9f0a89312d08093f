// The sensor lane under the frame rate and the limit flags' shading, as
// drawn: the lane's place and rows, one time window for both lanes whatever
// zooms or pans, each lane's own value zoom and hover, and the shading and
// its legend.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "app/graph/graph_drawing.h"
#include "app/graph/graph_view.h"
#include "tests/app/graph/pixel_count.h"
#include "tests/app/series_fixture.h"

namespace {

using graph::GraphPicture;

const QColor kBlue = graph::SessionColour(0);
// A different colour from the frame rate's, so that a pixel tells which series it belongs to.
const QColor kGreen = graph::SessionColour(2);
const QColor kWhite(255, 255, 255);

// 2000 rows a second apart: the frame rate alternates 40 and 60, the sensor
// 70 and 80 with rows 1000 to 1099 N/A.
SessionRows FrameRates() {
    SessionRows rows;
    for (int i = 0; i < 2000; ++i) rows.push_back(i % 2 ? 60 : 40);
    return rows;
}
SessionRows Temperatures() {
    SessionRows rows;
    for (int i = 0; i < 2000; ++i)
        rows.push_back(i >= 1000 && i < 1100 ? std::nullopt : std::optional<double>(i % 2 ? 80 : 70));
    return rows;
}

// Shows one session of frame rates, with or without a sensor lane and flags. No rows are dropped
// here, so all of them are drawn in their series' colour.
class SensorLaneViewTest : public ::testing::Test {
protected:
    void SetUp() override { view_.resize(420, 420); }

    // Fills both series again on each call, so a test may show one picture after another in the
    // same view.
    void Show(bool lane, std::vector<graph::FlagShading> flags = {}) {
        FillSeries(frameRates_, {FrameRates()});
        FillSeries(sensor_, {Temperatures()});
        GraphPicture picture;
        picture.lines.push_back({frameRates_.Session(0), kBlue, QString(), std::nullopt});
        picture.valueTitle = QStringLiteral("Framerate (FPS)");
        picture.unit = QStringLiteral("FPS");
        // Without a lane the sensor stays unset, and the view then reports an empty lane
        // rectangle.
        if (lane)
            picture.sensor = graph::SensorLane{{{sensor_.Session(0), kGreen, QString(), std::nullopt}},
                                               QStringLiteral("GPU temperature (°C)"),
                                               QStringLiteral("°C")};
        picture.flags = std::move(flags);
        view_.Show(std::move(picture));
    }

    int X(double seconds) const { return static_cast<int>(view_.XOf(seconds)); }
    int LaneY(double value) const { return static_cast<int>(std::lround(view_.LaneYOf(value))); }
    // These two give the y that decides which lane an event lands in; x means the same time in
    // both.
    double InLane() const { return view_.LaneRect().center().y(); }
    double InPlot() const { return view_.PlotRect().center().y(); }

    void Send(QEvent* event) { QApplication::sendEvent(&view_, event); }
    void Wheel(QPointF at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent event(at, view_.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        Send(&event);
    }
    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view_.mapToGlobal(at), button, held, Qt::NoModifier);
        Send(&event);
    }
    // Both lanes draw the same time at the same x.
    void ExpectOneTimeAxis(const char* after) {
        const QRect plot = view_.PlotRect(), lane = view_.LaneRect();
        EXPECT_EQ(lane.left(), plot.left()) << after;
        EXPECT_EQ(lane.width(), plot.width()) << after;
        // Compared without a tolerance at the start, middle and end of the window: both lanes have
        // to give the very same x.
        for (const double seconds : {view_.From(), (view_.From() + view_.To()) / 2, view_.To()})
            EXPECT_EQ(view_.LaneXOf(seconds), view_.XOf(seconds)) << after;
    }

    // Both series stand before the view, so they are destroyed after it and outlive the lines it
    // was given.
    graph::SessionSeries frameRates_;
    graph::SessionSeries sensor_;
    graph::GraphView view_;
};

TEST_F(SensorLaneViewTest, TheLaneTakesTheLowerPartAndDrawsTheSensorsRows) {
    // Shown without the lane first, to measure the room the two lanes later have to share.
    Show(false);
    const QRect whole = view_.PlotRect();
    EXPECT_TRUE(view_.LaneRect().isEmpty());
    Show(true);
    const QRect plot = view_.PlotRect(), lane = view_.LaneRect();
    EXPECT_EQ(plot.top(), whole.top());
    EXPECT_GT(plot.height(), lane.height());  // the frame rate keeps the larger part
    EXPECT_GT(lane.top(), plot.bottom());
    EXPECT_LE(lane.bottom(), whole.bottom());
    ExpectOneTimeAxis("shown");
    const QImage image = view_.grab().toImage();
    // Each kept column spans 70 to 80 in the lane, in the sensor's colour, and nowhere in the frame-rate lane.
    const int top = LaneY(80), bottom = LaneY(70);
    // The lane's axis goes beyond the data on both sides, so 80 lies below its top edge and 70
    // above its bottom edge.
    EXPECT_GT(top, lane.top());
    EXPECT_LT(bottom, lane.bottom());
    EXPECT_GE(CountInColumn(image, X(400), kGreen, top, bottom), bottom - top - 2);
    // The two series stay apart: no sensor colour in the upper plot, and no frame-rate colour in
    // the lane.
    EXPECT_EQ(CountInColumn(image, X(400), kGreen, plot.top(), plot.bottom()), 0);
    EXPECT_EQ(CountInColumn(image, X(400), kBlue, lane.top(), lane.bottom()), 0);
    // Its N/A rows leave a gap.
    EXPECT_EQ(CountInColumn(image, X(1050), kGreen, lane.top(), lane.bottom()), 0);
}

TEST_F(SensorLaneViewTest, ZoomAndPanMoveBothLanesTogether) {
    Show(true);
    // Three notches with the pointer over the lane divide the shared window by 1.25 cubed, about
    // 1.95, leaving some 1023 seconds.
    Wheel(QPointF(X(500), InLane()), 120 * 3);
    EXPECT_NEAR(view_.To() - view_.From(), 1999 / std::pow(1.25, 3), 1e-6);
    ExpectOneTimeAxis("wheel over the lane");
    const double from = view_.From();
    const double x = view_.LaneRect().center().x();
    Mouse(QEvent::MouseButtonPress, QPointF(x, InLane()), Qt::LeftButton);
    Mouse(QEvent::MouseMove, QPointF(x - 40, InLane()), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPointF(x - 40, InLane()), Qt::NoButton);
    // A drag to the left shows later times. How far it moves is not checked, only that it does.
    EXPECT_GT(view_.From(), from);
    ExpectOneTimeAxis("drag in the lane");
    QTest::keyClick(&view_, Qt::Key_Left);
    QTest::keyClick(&view_, Qt::Key_Plus);
    ExpectOneTimeAxis("keys");
    // Sent to the upper plot although the zoom was made over the lane: either lane resets the time
    // window they share.
    Mouse(QEvent::MouseButtonDblClick, QPointF(x, InPlot()), Qt::LeftButton);
    EXPECT_EQ(view_.From(), 0);
    EXPECT_EQ(view_.To(), 1999);
    ExpectOneTimeAxis("double-click");
}

TEST_F(SensorLaneViewTest, ShiftWheelZoomsTheValuesOfTheLaneUnderThePointer) {
    Show(true);
    // Taken before any zoom, as the positions both axes have to return to.
    const double frameRateY = view_.YOf(40), laneY = view_.LaneYOf(70);
    Wheel(QPointF(X(500), InLane()), 120, Qt::ShiftModifier);
    // Exactly equal, since the wheel over the lane must not touch the frame rate's axis at all.
    EXPECT_EQ(view_.YOf(40), frameRateY);
    // Smaller y is higher up: on a shortened axis 70 stands further from the bottom.
    EXPECT_LT(view_.LaneYOf(70), laneY);
    Wheel(QPointF(X(500), InPlot()), 120, Qt::ShiftModifier);
    EXPECT_LT(view_.YOf(40), frameRateY);
    // Home restores the value axes of both lanes, not only the time window.
    QTest::keyClick(&view_, Qt::Key_Home);
    EXPECT_EQ(view_.YOf(40), frameRateY);
    EXPECT_EQ(view_.LaneYOf(70), laneY);
}

TEST_F(SensorLaneViewTest, HoverInTheLaneGivesTheSensorsValueAtThatTime) {
    Show(true);
    Wheel(QPointF(X(61), InLane()), 120 * 20);  // a few rows in view, pixels apart
    // Row 61 is odd, so the sensor reads 80 and the frame rate 60.
    Mouse(QEvent::MouseMove, QPointF(view_.XOf(61), view_.LaneYOf(80)), Qt::NoButton);
    EXPECT_EQ(view_.HoverText(), "1:01 · 80.000 °C");
    // The same x as before. Only y has moved, from the lane to the plot, and with it the value and
    // unit named.
    Mouse(QEvent::MouseMove, QPointF(view_.XOf(61), view_.YOf(60)), Qt::NoButton);
    EXPECT_EQ(view_.HoverText(), "1:01 · 60.000 FPS");
}

TEST_F(SensorLaneViewTest, FlagsShadeTheirSpansEachInItsOwnWayWithALegend) {
    // Counts the inked pixels above the right half of the plot. It grabs the view anew on each
    // call, so it sees whatever was shown last.
    const auto legendInk = [this] {
        const QImage image = view_.grab().toImage();
        const QRect plot = view_.PlotRect();
        int inked = 0;
        for (int y = 0; y < plot.top(); ++y)
            for (int x = plot.center().x(); x < plot.right(); ++x) inked += image.pixelColor(x, y).lightness() < 200;
        return inked;
    };
    Show(true);
    // Nothing else is drawn in that area, so the ink found there later comes from the flags'
    // legend.
    EXPECT_EQ(legendInk(), 0);
    // The flags hold from 300 to 500 s and from 1200 to 1400 s, so seconds 400 and 1300 are shaded
    // by one flag each and 800 by none.
    Show(true, {{QStringLiteral("Power limit"), {{{300, 500}}}}, {QStringLiteral("Temp limit"), {{{1200, 1400}}}}});
    const QImage image = view_.grab().toImage();
    const QRect plot = view_.PlotRect(), lane = view_.LaneRect();
    // Above the rows, so that only the shading and the grid are there.
    const int y0 = plot.top() + 2, y1 = static_cast<int>(view_.YOf(60)) - 3;
    const auto white = [&](double seconds, int top, int bottom) {
        return CountInColumn(image, X(seconds), kWhite, top, bottom);
    };
    // Not one pixel may keep the white background, so the shading has to cover its span without
    // holes.
    EXPECT_EQ(white(400, y0, y1), 0);
    EXPECT_EQ(white(1300, y0, y1), 0);
    // Half is enough, since grid lines may take some of the pixels in an unshaded column.
    EXPECT_GT(white(800, y0, y1), (y1 - y0) / 2);
    // Only in the frame-rate lane.
    EXPECT_GT(white(400, lane.top() + 2, LaneY(80) - 3), 0);
    // Each flag in its own colours.
    QSet<QRgb> first, second;
    // Collects every colour that occurs in each flag's column. A single colour found in both would
    // fail the check below.
    for (int y = y0; y <= y1; ++y) {
        first.insert(image.pixel(X(400), y));
        second.insert(image.pixel(X(1300), y));
    }
    EXPECT_FALSE(first.intersects(second));
    EXPECT_GT(legendInk(), 40);
}

}  // namespace
