#include "app/graph/graph_drawing.h"

#include <QFontMetrics>
#include <QLine>
#include <QVector>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/graph/axis_ticks.h"
#include "app/graph/clock_text.h"
#include "app/graph/envelope.h"

namespace graph {

namespace {

const QColor kGrid(224, 224, 224);
const QColor kAxis(96, 96, 96);
const QColor kReference(32, 32, 32);
// How far a hitch's tick reaches up from the time axis.
constexpr int kHitchTick = 7;

// The widest tick text, a sign aside, that the margin beside the value axis is made for ("0000.0").
constexpr qsizetype kWidestTick = 6;

// A value with no more decimals than the step needs.
QString ValueText(double value, double step, char separator) {
    return FixedText(value, step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step))), separator);
}

QString WithSeparator(QString text, char separator) {
    text.replace(QLatin1Char('.'), QLatin1Char(separator));
    return text;
}

void DrawAxes(QPainter& painter, const GraphFrame& frame, const QString& valueTitle, char separator) {
    const QRect& plot = frame.plot;
    const QFontMetrics metrics = painter.fontMetrics();
    const std::vector<double> values = ValueTicks(frame.valueBottom, frame.valueTop, std::max(2, plot.height() / 40));
    const QStringList texts = ValueTickTexts(values, separator);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double y = frame.YOf(values[i]);
        painter.setPen(kGrid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(kAxis);
        const QString& text = texts[static_cast<qsizetype>(i)];
        painter.drawText(QPointF(plot.left() - 6 - metrics.horizontalAdvance(text), y + metrics.ascent() / 2.0), text);
    }
    for (const double seconds : TimeTicks(frame.from, frame.to, std::max(2, plot.width() / 90))) {
        const double x = frame.XOf(seconds);
        painter.setPen(kGrid);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        if (!frame.timeLabels) continue;
        painter.setPen(kAxis);
        const QString text = QString::fromStdString(ClockText(seconds));
        painter.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2.0, plot.bottom() + 4 + metrics.ascent()),
                         text);
    }
    painter.setPen(kAxis);
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
    if (frame.timeLabels) {
        const QString timeTitle = QStringLiteral("Time (m:ss)");
        painter.drawText(QPointF(plot.center().x() - metrics.horizontalAdvance(timeTitle) / 2.0,
                                 plot.bottom() + 8 + metrics.height() + metrics.ascent()),
                         timeTitle);
    }
    // A title longer than its lane gives way in the middle rather than run into the other lane.
    const QString title = metrics.elidedText(valueTitle, Qt::ElideMiddle, plot.height());
    painter.save();
    painter.translate(metrics.ascent() + 2, plot.center().y() + metrics.horizontalAdvance(title) / 2.0);
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), title);
    painter.restore();
}

// One span a column. A span that follows the column before without a row
// lacking a value between them reaches to that column's last value, so the
// line stays whole; across empty columns (zoomed in) a joint runs from one
// row to the next. Integer lines with a cosmetic pen take the raster
// engine's fastest path.
void DrawEnvelope(QPainter& painter, const SeriesView& rows, std::size_t begin, std::size_t end, const QColor& colour,
                  const GraphFrame& frame) {
    if (begin >= end) return;
    const std::vector<ColumnSpan> spans =
        Envelope(rows.values, rows.seconds, begin, end, frame.from, frame.to, frame.plot.width());
    const auto y = [&frame](float value) { return static_cast<int>(std::lround(frame.YOf(value))); };
    QVector<QLine> lines;
    lines.reserve(static_cast<qsizetype>(spans.size()));
    const ColumnSpan* previous = nullptr;
    int previousX = 0;
    for (std::size_t column = 0; column < spans.size(); ++column) {
        const ColumnSpan& span = spans[column];
        if (span.Empty()) continue;
        const int x = frame.plot.left() + static_cast<int>(column);
        const bool joined = previous != nullptr && span.firstRow == previous->lastRow + 1;
        if (joined && previousX + 1 < x) lines.append(QLine(previousX, y(previous->last), x, y(span.first)));
        const float reach = joined && previousX + 1 == x ? previous->last : span.low;
        lines.append(QLine(x, y(std::max(span.high, reach)), x, y(std::min(span.low, reach))));
        previous = &span;
        previousX = x;
    }
    QPen pen(colour, 0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLines(lines);
}

// A thin line across the plot, drawn before the data so that it never hides them.
void DrawReferenceLine(QPainter& painter, const GraphFrame& frame, double value, Qt::PenStyle style,
                       const QColor& colour) {
    const double y = std::round(frame.YOf(value)) + 0.5;
    QPen pen(colour, 0, style);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLine(QPointF(frame.plot.left(), y), QPointF(frame.plot.right(), y));
}

// The colour of the hitch ticks of a line: their own, unless sessions are
// overlaid and each needs its session's.
QColor HitchColourOf(const GraphPicture& picture, const GraphLine& line) {
    return picture.lines.size() > 1 ? line.colour : HitchColour();
}

bool AnyHitchKept(const GraphPicture& picture) {
    return std::any_of(picture.lines.begin(), picture.lines.end(), [](const GraphLine& line) {
        return std::any_of(line.rows.hitches.begin(), line.rows.hitches.end(),
                           [&line](std::size_t row) { return row >= line.rows.keptBegin && row < line.rows.keptEnd; });
    });
}

// A short tick up from the time axis at each hitch row the drops keep.
void DrawHitches(QPainter& painter, const GraphPicture& picture, const GraphFrame& frame) {
    for (const GraphLine& line : picture.lines) {
        QVector<QLineF> ticks;
        for (const std::size_t row : line.rows.hitches) {
            if (row < line.rows.keptBegin || row >= line.rows.keptEnd) continue;
            const double x = std::round(frame.XOf(line.rows.seconds[row])) + 0.5;
            ticks.append(QLineF(x, frame.plot.bottom() - kHitchTick, x, frame.plot.bottom()));
        }
        QPen pen(HitchColourOf(picture, line), 0);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawLines(ticks);
    }
}

// Behind the rows, each flag's stretches at 1 across the plot's height.
void DrawFlags(QPainter& painter, const GraphPicture& picture, const GraphFrame& frame) {
    for (std::size_t flag = 0; flag < picture.flags.size(); ++flag) {
        const QBrush brush = FlagBrush(flag);
        QColor tint = FlagColour(flag);
        tint.setAlpha(40);
        for (const std::vector<TimeSpan>& spans : picture.flags[flag].spans)
            for (const TimeSpan& span : spans) {
                const double left = frame.XOf(span.from);
                // At least a pixel, so that a single row at 1 shows however far out the zoom.
                const QRectF area(left, frame.plot.top(), std::max(1.0, frame.XOf(span.to) - left),
                                  frame.plot.height());
                painter.fillRect(area, tint);
                painter.fillRect(area, brush);
            }
    }
}

// A swatch of each flag's shading and its name, in the key row above the
// plot from its right end, apart from the reference lines' key on the left.
void DrawFlagLegend(QPainter& painter, const GraphPicture& picture, const QRect& plot) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int baseline = plot.top() - metrics.descent() - 3;
    const int swatchTop = baseline - metrics.ascent() + 1;
    const int swatchHeight = metrics.ascent() - 1;
    int x = plot.right();
    for (std::size_t flag = picture.flags.size(); flag-- > 0;) {
        const QString& name = picture.flags[flag].name;
        x -= metrics.horizontalAdvance(name);
        painter.setPen(kReference);
        painter.drawText(QPointF(x, baseline), name);
        x -= 22;
        const QRect swatch(x, swatchTop, 16, swatchHeight);
        QColor tint = FlagColour(flag);
        tint.setAlpha(40);
        painter.fillRect(swatch, tint);
        painter.fillRect(swatch, FlagBrush(flag));
        painter.setPen(FlagColour(flag));
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        x -= 14;
    }
}

// Each line's envelope: the rows the drops leave out grey, the kept ones in its colour.
void DrawLines(QPainter& painter, const std::vector<GraphLine>& lines, const GraphFrame& frame) {
    for (const GraphLine& line : lines) {
        const SeriesView& rows = line.rows;
        DrawEnvelope(painter, rows, 0, rows.keptBegin, DroppedColour(), frame);
        DrawEnvelope(painter, rows, rows.keptBegin, rows.keptEnd, line.colour, frame);
        DrawEnvelope(painter, rows, rows.keptEnd, rows.size(), DroppedColour(), frame);
    }
}

// The reference lines' labels stand in a key above the plot, one after the
// other, each after a sample of its line: never over the data, never over
// each other, however close the lines.
void DrawReferenceKey(QPainter& painter, const GraphPicture& picture, const QRect& plot) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int baseline = plot.top() - metrics.descent() - 3;
    const double lineY = baseline - metrics.ascent() / 2.0 + 0.5;
    double x = plot.left();
    const auto label = [&](const QString& text) {
        painter.setPen(kReference);
        painter.drawText(QPointF(x + 22, baseline), text);
        x += 22 + metrics.horizontalAdvance(text) + 16;
    };
    // A figure to a tenth; a frame rate the user typed as it was typed.
    const auto entry = [&](const std::optional<double>& value, Qt::PenStyle style, const QColor& colour,
                           const QString& name, bool typed = false) {
        if (!value) return;
        QPen pen(colour, 0, style);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawLine(QPointF(x, lineY), QPointF(x + 18, lineY));
        label(name + (typed ? WithSeparator(QString::number(*value, 'g', 12), picture.decimalSeparator)
                            : ValueText(*value, 0.1, picture.decimalSeparator)));
    };
    entry(picture.average, Qt::DashLine, kReference, QStringLiteral("average "));
    entry(picture.low1, Qt::DotLine, kReference, QStringLiteral("1% low of rows "));
    entry(picture.threshold, Qt::DashDotLine, ThresholdColour(), QStringLiteral("below "), true);
    if (AnyHitchKept(picture)) {
        painter.setPen(picture.lines.size() > 1 ? kReference : HitchColour());
        painter.drawLine(QPointF(x + 9, lineY - kHitchTick / 2.0), QPointF(x + 9, lineY + kHitchTick / 2.0));
        label(QStringLiteral("hitch"));
    }
}

// Colour swatch and label of each line, in columns from the top-right corner inwards.
void DrawLegend(QPainter& painter, const GraphPicture& picture, const QRect& plot) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int rowHeight = metrics.height() + 2;
    int labelWidth = 0;
    for (const GraphLine& line : picture.lines)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(line.label));
    const int columnWidth = labelWidth + 26;
    const int perColumn = std::max(1, (plot.height() - 16) / rowHeight);
    const int count = static_cast<int>(picture.lines.size());
    const int columns = (count + perColumn - 1) / perColumn;
    const int shownRows = std::min(count, perColumn);
    const QRect box(plot.right() - 8 - columns * columnWidth, plot.top() + 8, columns * columnWidth,
                    shownRows * rowHeight + 6);
    painter.fillRect(box, QColor(255, 255, 255, 230));
    painter.setPen(kGrid);
    painter.drawRect(box);
    for (int i = 0; i < count; ++i) {
        const int x = box.left() + (i / perColumn) * columnWidth + 6;
        const int y = box.top() + 3 + (i % perColumn) * rowHeight;
        const GraphLine& line = picture.lines[static_cast<std::size_t>(i)];
        painter.fillRect(QRect(x, y + rowHeight / 2 - 2, 14, 4), line.colour);
        painter.setPen(kAxis);
        painter.drawText(QPointF(x + 20, y + metrics.ascent()), line.label);
    }
}

}  // namespace

double GraphFrame::XOf(double seconds) const { return plot.left() + (seconds - from) / (to - from) * plot.width(); }

double GraphFrame::YOf(double value) const {
    return plot.bottom() + 1 - (value - valueBottom) / (valueTop - valueBottom) * plot.height();
}

QColor DroppedColour() { return QColor(170, 170, 170); }

QColor ThresholdColour() { return QColor(204, 0, 0); }

QColor HitchColour() { return QColor(230, 110, 0); }

QColor SessionColour(std::size_t index) {
    static const std::array<QColor, 10> kColours = {
        QColor(31, 119, 180), QColor(214, 39, 40),   QColor(44, 160, 44),  QColor(255, 127, 14), QColor(148, 103, 189),
        QColor(140, 86, 75),  QColor(227, 119, 194), QColor(23, 190, 207), QColor(188, 189, 34), QColor(0, 0, 128)};
    return kColours[index % kColours.size()];
}

QColor FlagColour(std::size_t index) {
    static const std::array<QColor, 5> kColours = {QColor(148, 103, 189), QColor(23, 160, 180), QColor(150, 150, 20),
                                                   QColor(140, 86, 75), QColor(227, 119, 194)};
    return kColours[index % kColours.size()];
}

QBrush FlagBrush(std::size_t index) {
    static const std::array<Qt::BrushStyle, 5> kPatterns = {Qt::BDiagPattern, Qt::FDiagPattern, Qt::HorPattern,
                                                            Qt::VerPattern, Qt::DiagCrossPattern};
    QColor colour = FlagColour(index);
    colour.setAlpha(150);
    return QBrush(colour, kPatterns[index % kPatterns.size()]);
}

QString FixedText(double value, int decimals, char separator) {
    return WithSeparator(QString::number(value, 'f', decimals), separator);
}

QStringList ValueTickTexts(const std::vector<double>& ticks, char separator) {
    QStringList texts;
    const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 1.0;
    for (const double tick : ticks) texts << ValueText(tick, step, separator);
    if (std::all_of(texts.begin(), texts.end(),
                    [](const QString& text) { return text.size() - text.startsWith(QLatin1Char('-')) <= kWidestTick; }))
        return texts;
    // Ticks lie within a few dozen steps of 0, so three digits tell them apart.
    texts.clear();
    for (const double tick : ticks) texts << WithSeparator(QString::number(tick, 'g', 3), separator);
    return texts;
}

void DrawGraph(QPainter& painter, const GraphPicture& picture, const GraphFrame& frame) {
    DrawAxes(painter, frame, picture.valueTitle, picture.decimalSeparator);
    painter.save();
    painter.setClipRect(frame.plot.adjusted(1, 1, -1, -1));
    DrawFlags(painter, picture, frame);
    if (picture.average) DrawReferenceLine(painter, frame, *picture.average, Qt::DashLine, kReference);
    if (picture.low1) DrawReferenceLine(painter, frame, *picture.low1, Qt::DotLine, kReference);
    if (picture.threshold) DrawReferenceLine(painter, frame, *picture.threshold, Qt::DashDotLine, ThresholdColour());
    for (const GraphLine& line : picture.lines)
        if (line.average) DrawReferenceLine(painter, frame, *line.average, Qt::DashLine, line.colour);
    DrawLines(painter, picture.lines, frame);
    DrawHitches(painter, picture, frame);
    painter.restore();
    DrawReferenceKey(painter, picture, frame.plot);
    DrawFlagLegend(painter, picture, frame.plot);
    if (picture.lines.size() > 1) DrawLegend(painter, picture, frame.plot);
}

void DrawSensorLane(QPainter& painter, const GraphPicture& picture, const GraphFrame& frame) {
    if (!picture.sensor) return;
    DrawAxes(painter, frame, picture.sensor->valueTitle, picture.decimalSeparator);
    painter.save();
    painter.setClipRect(frame.plot.adjusted(1, 1, -1, -1));
    DrawLines(painter, picture.sensor->lines, frame);
    painter.restore();
}

}  // namespace graph
