/*
 * Turns a comparison into table cells, and the table back into text. FillComparisonTable lays out
 * the columns in one order for headers and cells alike, and leaves the wording to the helpers,
 * which put korvale::kNotAvailable where a value is absent. TableAsTsv reads only the widget, so
 * it gives the text as shown, arrows and rounding included, without the colours.
 */
#include "app/compare/comparison_table.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>

#include "analysis/numbers/figure_text.h"
#include "analysis/compare/comparison_text.h"

namespace compare {
namespace {

// The interval is shown as half its width: a mean of 50 with an interval from 47 to 53 and n of 4
// reads "50.00 ± 3.00 (n 4)". Without an interval the ± part drops out and n stays.
QString SpreadText(const std::optional<korvale::Spread>& spread, char separator) {
    if (!spread) return QString::fromLatin1(korvale::kNotAvailable);
    std::string text = korvale::FixedText("%.2f", spread->mean, separator);
    if (spread->ci) text += " ± " + korvale::FixedText("%.2f", (spread->ci->high - spread->ci->low) / 2, separator);
    return QString::fromStdString(text) + QStringLiteral(" (n %1)").arg(spread->n);
}

// An arrow says which way, so that the colour is never the only sign.
QString VerdictMark(korvale::Verdict verdict) {
    switch (verdict) {
        case korvale::Verdict::Higher: return QStringLiteral("▲ ");
        case korvale::Verdict::Lower: return QStringLiteral("▼ ");
        case korvale::Verdict::NoClearDifference: return QStringLiteral("≈ ");
        case korvale::Verdict::OneRun: return QString();
    }
    return {};
}

// Blue and orange, which those who tell red from green apart poorly still tell apart.
QColor VerdictColour(korvale::Verdict verdict) {
    // An invalid colour stands for none: FillComparisonTable tests isValid() and leaves such a
    // cell its default background.
    switch (verdict) {
        case korvale::Verdict::Higher: return QColor(198, 219, 239);
        case korvale::Verdict::Lower: return QColor(253, 208, 162);
        default: return QColor();
    }
}

// The percentage and the interval can each be missing while the verdict is there, so the cell
// still ends in the verdict's words.
QString VersusText(const std::optional<korvale::Versus>& versus, char separator) {
    if (!versus) return QString::fromLatin1(korvale::kNotAvailable);
    QString text = VerdictMark(versus->verdict);
    text += versus->percent ? QString::fromStdString(korvale::SignedPercentText(*versus->percent, separator))
                            : QString::fromLatin1(korvale::kNotAvailable);
    if (const std::string interval = korvale::PercentIntervalText(*versus, separator); !interval.empty())
        text += QLatin1Char(' ') + QString::fromStdString(interval);
    return text + QStringLiteral(", ") + QString::fromLatin1(korvale::VerdictText(versus->verdict));
}

QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Without Qt::ItemIsEditable the figures can be selected but not typed over.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

// Needs at least one set, a baseline that indexes into them, and in each set a figure for each one
// the comparison lists, in the same order. Three sets give 1 + 3 + 2 = 6 columns.
void FillComparisonTable(QTableWidget& table, const korvale::Comparison& comparison, char separator) {
    const auto& sets = comparison.sets;
    const std::string& baseline = sets[comparison.baseline].name;
    QStringList headers{QStringLiteral("Figure")};
    for (const korvale::ComparedSet& set : sets) headers << QString::fromStdString(set.name);
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (i != comparison.baseline) headers << QString::fromStdString(sets[i].name + " vs " + baseline);
    table.clear();
    // The count comes before the labels, because Qt labels only columns that exist.
    table.setColumnCount(static_cast<int>(headers.size()));
    table.setHorizontalHeaderLabels(headers);
    table.setRowCount(static_cast<int>(comparison.figures.size()));
    for (std::size_t figure = 0; figure < comparison.figures.size(); ++figure) {
        const int row = static_cast<int>(figure);
        table.setItem(row, 0, Cell(QString::fromStdString(comparison.figures[figure].label)));
        int column = 1;
        for (const korvale::ComparedSet& set : sets)
            table.setItem(row, column++, Cell(SpreadText(set.figures[figure].spread, separator)));
        // Same order and same skip as in the headers, or figures would stand under another set's
        // name.
        for (std::size_t i = 0; i < sets.size(); ++i) {
            if (i == comparison.baseline) continue;
            const std::optional<korvale::Versus>& versus = sets[i].figures[figure].versus;
            QTableWidgetItem* cell = Cell(VersusText(versus, separator));
            if (versus && VerdictColour(versus->verdict).isValid())
                cell->setBackground(QBrush(VerdictColour(versus->verdict)));
            table.setItem(row, column++, cell);
        }
    }
    table.resizeColumnsToContents();
    // Rows as tall as their text, so that a sensor's row shows beside the six figures.
    table.resizeRowsToContents();
}

// Each column needs a header item, as FillComparisonTable leaves it. A cell without an item
// becomes an empty field, so later fields keep their column.
QString TableAsTsv(const QTableWidget& table) {
    QStringList cells;
    for (int column = 0; column < table.columnCount(); ++column) cells << table.horizontalHeaderItem(column)->text();
    QString text = cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int row = 0; row < table.rowCount(); ++row) {
        cells.clear();
        for (int column = 0; column < table.columnCount(); ++column)
            cells << (table.item(row, column) != nullptr ? table.item(row, column)->text() : QString());
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

}  // namespace compare
