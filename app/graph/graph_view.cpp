/*
 * Draws the picture given to Show and turns wheel, drag and keys into changes of the part that is
 * seen. Show measures the lines once and fits the value axes; afterwards the handlers change the
 * time window, through SetWindow, or the top of one value axis. Painting, hit tests and the pixel
 * functions derive their geometry from that state and the widget's size when called, so a resize
 * needs no bookkeeping. Mouse moves find the hover text and point, paintEvent draws them, and a
 * change of window or axis clears them.
 */
#include "app/graph/graph_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/graph/axis_ticks.h"
#include "app/graph/clock_text.h"
#include "app/graph/graph_drawing.h"
#include "analysis/numbers/figure_text.h"

namespace graph {

namespace {

// The narrowest time window a zoom reaches, seconds.
constexpr double kNarrowest = 1.0;
// One wheel notch or one + / - press zooms by this factor.
constexpr double kZoomStep = 1.25;
// One arrow press moves the window by this share of its width.
constexpr double kPanShare = 0.1;

QString RowValueText(float value, char separator) {
    if (std::isnan(value)) return QString::fromLatin1(korvale::kNotAvailable);
    return FixedText(static_cast<double>(value), 3, separator);
}

}  // namespace

GraphView::GraphView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held and nothing would hover. The
    // opaque attribute below stops Qt from erasing the background, so paintEvent must fill the
    // whole widget itself.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphView::Show(GraphPicture picture) {
    picture_ = std::move(picture);
    duration_ = 0;
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    const auto reach = [&](std::optional<double> value) {
        if (!value) return;
        lowest = std::min(lowest, *value);
        highest = std::max(highest, *value);
    };
    for (const GraphLine& line : picture_.lines) {
        duration_ = std::max(duration_, line.rows.Duration());
        // Rows without a single value keep their infinite starting bounds, minimum above maximum,
        // and would stretch the axis to infinity.
        if (line.rows.minimum <= line.rows.maximum) {
            reach(line.rows.minimum);
            reach(line.rows.maximum);
        }
        reach(line.average);
    }
    // The reference lines stay in sight.
    reach(picture_.average);
    reach(picture_.low1);
    reach(picture_.threshold);
    fitted_ = FitValueAxis(lowest, highest);
    // The lambda holds these two by reference, so starting them over makes it measure the sensor
    // lane apart from the frame rate.
    lowest = std::numeric_limits<double>::infinity();
    highest = -lowest;
    if (picture_.sensor)
        for (const GraphLine& line : picture_.sensor->lines)
            if (line.rows.minimum <= line.rows.maximum) {
                reach(line.rows.minimum);
                reach(line.rows.maximum);
            }
    laneFitted_ = FitValueAxis(lowest, highest);
    ShowAll();
}

void GraphView::Clear() { Show({}); }

// Splits the widget by its font and size. For example, 600 pixels high with a 16 pixel font: top
// 24, bottom 46, so 530 remain; with a sensor the gap takes 16, the upper plot 514 * 3 / 5 = 308
// and the lane 206. Both share left edge and width, so one pixel column is the same time in both.
std::pair<QRect, QRect> GraphView::Plots() const {
    const QFontMetrics metrics = fontMetrics();
    const int left = metrics.height() + metrics.horizontalAdvance(QStringLiteral("0000.0")) + 12;
    const int bottom = 2 * metrics.height() + 14;
    // Above the plot, room for the key of the reference lines.
    const int top = metrics.height() + 8;
    const int plotWidth = std::max(1, width() - left - 14);
    const int height = std::max(1, this->height() - top - bottom);
    // The empty lane rectangle contains no point, so the wheel and the hover pass over it.
    if (!picture_.sensor) return {QRect(left, top, plotWidth, height), QRect()};
    // The frame rate keeps the larger part; a gap holds the lane's top tick text.
    const int gap = metrics.height();
    const int upper = std::max(1, (height - gap) * 3 / 5);
    return {QRect(left, top, plotWidth, upper),
            QRect(left, top + upper + gap, plotWidth, std::max(1, height - upper - gap))};
}

QRect GraphView::PlotRect() const { return Plots().first; }

QRect GraphView::LaneRect() const { return Plots().second; }

// Shares from_ and to_ with LaneFrame, which keeps the two plots in step. The last field is true
// for the lower plot, which is this one where there is no sensor.
GraphFrame GraphView::Frame() const {
    return {PlotRect(), from_, to_, valueBottom_, valueTop_, !picture_.sensor.has_value()};
}

GraphFrame GraphView::LaneFrame() const { return {LaneRect(), from_, to_, lane_.bottom, lane_.top, true}; }

double GraphView::XOf(double seconds) const { return Frame().XOf(seconds); }

double GraphView::YOf(double value) const { return Frame().YOf(value); }

double GraphView::LaneXOf(double seconds) const { return LaneFrame().XOf(seconds); }

double GraphView::LaneYOf(double value) const { return LaneFrame().YOf(value); }

// The inverse of XOf, valid for the lane too. With the plot at 60, 600 pixels wide, and a window
// of 10 to 40 s, x = 210 gives 10 + 150 / 600 * 30 = 17.5 s. An x outside the plot gives a time
// outside the window.
double GraphView::SecondsAt(double x) const {
    const QRect plot = PlotRect();
    return from_ + (x - plot.left()) / plot.width() * (to_ - from_);
}

// Undoes value zooms as well as the time window. An empty picture still gets a window of
// kNarrowest, so that its width is never zero.
void GraphView::ShowAll() {
    valueBottom_ = fitted_.bottom;
    valueTop_ = fitted_.top;
    lane_ = laneFitted_;
    SetWindow(0, std::max(duration_, kNarrowest));
}

// Keeps the window within the recording and no narrower than kNarrowest.
void GraphView::SetWindow(double from, double to) {
    const double whole = std::max(duration_, kNarrowest);
    // The width is settled first because the latest possible start depends on it. In a recording
    // of 100 s, a request for 90 to 110 keeps its 20 s and becomes 80 to 100: a pan stops at the
    // edge instead of shrinking the window.
    double width = std::clamp(to - from, std::min(kNarrowest, whole), whole);
    from = std::clamp(from, 0.0, whole - width);
    from_ = from;
    to_ = from + width;
    // The hover point is a pixel of the former window and would now mark another time.
    ClearHover();
    update();
}

void GraphView::ZoomAround(double seconds, double factor) {
    SetWindow(seconds - (seconds - from_) * factor, seconds + (to_ - seconds) * factor);
}

void GraphView::Pan(double seconds) { SetWindow(from_ + seconds, to_ + seconds); }

void GraphView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (picture_.lines.empty() || !picture_.message.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         picture_.message.isEmpty() ? QStringLiteral("Open a log and press Analyze to see its graph.")
                                                    : picture_.message);
        return;
    }
    DrawGraph(painter, picture_, Frame());
    DrawSensorLane(painter, picture_, LaneFrame());
    if (hoverText_.isEmpty()) return;
    // The hover box stands in the lane of the row it tells.
    const QRect& plot = hoverPlot_;
    // A row without a value has a text but no point to ring.
    if (hoverPoint_) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Text), 1.5));
        painter.drawEllipse(*hoverPoint_, 3.5, 3.5);
    }
    const QFontMetrics metrics = fontMetrics();
    const QRect box(plot.left() + 6, plot.top() + 6, metrics.horizontalAdvance(hoverText_) + 10, metrics.height() + 6);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(box, QColor(255, 255, 225));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(box);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(box, Qt::AlignCenter, hoverText_);
}

void GraphView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragX_ = event->position().x();
    setFocus(Qt::MouseFocusReason);
}

void GraphView::mouseMoveEvent(QMouseEvent* event) {
    // The button is checked as well as dragX_, so a drag whose release never arrived does not go
    // on panning.
    if (dragX_ && (event->buttons() & Qt::LeftButton)) {
        const double x = event->position().x();
        // Dragging right goes back in time: 20 pixels of a 600 pixel plot showing 30 s pan by -1
        // s. Starting anew from each move lets the plot follow at once when the pointer turns back
        // after pushing against an end.
        Pan(SecondsAt(*dragX_) - SecondsAt(x));
        dragX_ = x;
        return;
    }
    UpdateHover(event->position());
}

void GraphView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragX_.reset();
}

void GraphView::mouseDoubleClickEvent(QMouseEvent* /*event*/) { ShowAll(); }

void GraphView::wheelEvent(QWheelEvent* event) {
    // With Shift some systems turn the wheel sideways: either way it zooms the values.
    const bool values = event->modifiers().testFlag(Qt::ShiftModifier);
    const QPoint delta = event->angleDelta();
    // Qt reports 120 for one notch, and finer wheels send parts of it: 30 is a quarter notch.
    // Turning up is positive and makes the factors below smaller than 1, which zooms in.
    const double notches = (values && delta.y() == 0 ? delta.x() : delta.y()) / 120.0;
    if (notches == 0) return;
    if (values && LaneRect().contains(event->position().toPoint())) {
        // The bottom stays put, so one notch up turns an axis of 0 to 100 into 0 to 80. This
        // bypasses SetWindow, hence the clearing and repainting here.
        lane_.top = lane_.bottom + (lane_.top - lane_.bottom) * std::pow(kZoomStep, -notches);
        ClearHover();
        update();
    } else if (values) {
        valueTop_ = valueBottom_ + (valueTop_ - valueBottom_) * std::pow(kZoomStep, -notches);
        ClearHover();
        update();
    } else {
        ZoomAround(SecondsAt(event->position().x()), std::pow(kZoomStep, -notches));
    }
    event->accept();
}

void GraphView::keyPressEvent(QKeyEvent* event) {
    const double middle = (from_ + to_) / 2;
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: ZoomAround(middle, 1 / kZoomStep); break;
        case Qt::Key_Minus: ZoomAround(middle, kZoomStep); break;
        case Qt::Key_Left: Pan(-(to_ - from_) * kPanShare); break;
        case Qt::Key_Right: Pan((to_ - from_) * kPanShare); break;
        case Qt::Key_Home: ShowAll(); break;
        // Keys not used here go to the base class, so that a parent can still handle them.
        default: QWidget::keyPressEvent(event);
    }
}

void GraphView::leaveEvent(QEvent* event) {
    ClearHover();
    update();
    QWidget::leaveEvent(event);
}

void GraphView::UpdateHover(QPointF at) {
    const QString formerText = hoverText_;
    const std::optional<QPointF> formerPoint = hoverPoint_;
    FindHover(at);
    // A pointer moving where nothing changes repaints nothing.
    if (hoverText_ != formerText || hoverPoint_ != formerPoint) update();
}

// Clearing first leaves the hover empty when the pointer is in a margin or in the gap between the
// plots.
void GraphView::FindHover(QPointF at) {
    ClearHover();
    if (picture_.sensor && LaneRect().contains(at.toPoint()))
        FindHoverIn(picture_.sensor->lines, LaneFrame(), picture_.sensor->unit, at);
    else if (PlotRect().contains(at.toPoint()))
        FindHoverIn(picture_.lines, Frame(), picture_.unit, at);
}

// The row nearest the pointer on screen, among every line's rows next to the pointer's time.
void GraphView::FindHoverIn(const std::vector<GraphLine>& lines, const GraphFrame& frame, const QString& unit,
                            QPointF at) {
    const QRect& plot = frame.plot;
    if (lines.empty()) return;
    hoverPlot_ = plot;
    const double seconds = SecondsAt(at.x());
    double nearest = INFINITY;
    for (const GraphLine& line : lines) {
        const auto& times = line.rows.seconds;
        // The binary search relies on times that never go backwards. It gives the first row at or
        // after the pointer's time, so the nearest in time is that one or the one before.
        const std::size_t after = static_cast<std::size_t>(
            std::lower_bound(times.begin(), times.end(), static_cast<float>(seconds)) - times.begin());
        // With `after` at 0, `after - 1` wraps round to the largest size_t; the bounds check below
        // skips it, as it skips `after` past the last row.
        for (std::size_t row : {after - 1, after}) {
            if (row >= times.size()) continue;
            const float value = line.rows.values[row];
            const QPointF point(frame.XOf(times[row]), std::isnan(value) ? at.y() : frame.YOf(value));
            // A row without a value is found only by its time, and after any that has one.
            const double distance =
                std::hypot(point.x() - at.x(), point.y() - at.y()) + (std::isnan(value) ? plot.height() : 0);
            // On a tie the earlier line and row win.
            if (distance >= nearest) continue;
            nearest = distance;
            hoverText_ = QString::fromStdString(ClockText(times[row])) + QStringLiteral(" · ") +
                         RowValueText(value, picture_.decimalSeparator);
            if (!std::isnan(value) && !unit.isEmpty()) hoverText_ += QLatin1Char(' ') + unit;
            if (!line.label.isEmpty()) hoverText_ = line.label + QStringLiteral(" · ") + hoverText_;
            hoverPoint_ = std::isnan(value) ? std::nullopt : std::optional<QPointF>(point);
        }
    }
}

// Leaves hoverPlot_ as it is, since it is read only while there is a text. Repainting is left to
// the callers.
void GraphView::ClearHover() {
    hoverText_.clear();
    hoverPoint_.reset();
}

}  // namespace graph
