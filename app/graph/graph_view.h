#pragma once
// The frame-rate graph: the chosen column of one or more sessions over time,
// each session from its own start. Drawn as an envelope, one min/max span a
// pixel column, so that a repaint does not grow with the rows beyond one pass
// over those in view. The rows left out by the drops are grey, the average
// a dashed line and the 1% low a dotted one. Wheel, drag and the + / - /
// arrow / Home keys move through time; double-click and Home show all of it.
// A sensor lane, where the picture has one, takes the lower part under the
// frame rate, with its own value axis and the same time window.

#include <QString>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "app/graph/axis_ticks.h"
#include "app/graph/graph_picture.h"

namespace graph {

struct GraphFrame;

class GraphView : public QWidget {
    Q_OBJECT
public:
    explicit GraphView(QWidget* parent = nullptr);

    // Shows `picture` whole in time; the rows it names must outlive it.
    void Show(GraphPicture picture);
    void Clear();
    const GraphPicture& Picture() const { return picture_; }

    // The time window shown, seconds from the sessions' starts.
    double From() const { return from_; }
    double To() const { return to_; }
    // Time and value of the row nearest the pointer; empty when it is off the plot.
    const QString& HoverText() const { return hoverText_; }
    // Where the frame-rate rows are drawn, and the pixel of a time and of a value in it.
    QRect PlotRect() const;
    double XOf(double seconds) const;
    double YOf(double value) const;
    // Where the sensor lane's rows are drawn, empty without one, and the
    // pixel of a time and of a sensor value in it.
    QRect LaneRect() const;
    double LaneXOf(double seconds) const;
    double LaneYOf(double value) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    GraphFrame Frame() const;
    GraphFrame LaneFrame() const;
    // The frame-rate plot and the lane below it, the lane empty without a sensor.
    std::pair<QRect, QRect> Plots() const;
    double SecondsAt(double x) const;
    void ShowAll();
    void SetWindow(double from, double to);
    void ZoomAround(double seconds, double factor);
    void Pan(double seconds);
    // Finds the hover and repaints where it changed.
    void UpdateHover(QPointF at);
    void FindHover(QPointF at);
    void FindHoverIn(const std::vector<GraphLine>& lines, const GraphFrame& frame, const QString& unit, QPointF at);
    void ClearHover();

    GraphPicture picture_;
    double duration_ = 0;     // of the longest line
    double valueBottom_ = 0;  // the value axis runs from here
    double valueTop_ = 1;     // to here
    ValueRange fitted_;       // the value axis as it fits the data, before any zoom
    ValueRange lane_;         // the sensor lane's value axis
    ValueRange laneFitted_;
    double from_ = 0;
    double to_ = 0;
    std::optional<double> dragX_;
    QString hoverText_;
    std::optional<QPointF> hoverPoint_;
    QRect hoverPlot_;  // the lane the hover text tells of
};

}  // namespace graph
