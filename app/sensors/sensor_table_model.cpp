/*
 * Serves a sensor report to Qt's views from a private copy of its columns, one row for each.
 * SetReport replaces the copy inside a model reset; data() then finds the column by row and passes
 * it to Text for display or to SortKey for comparison. Keeping the two apart lets the sorting
 * proxy compare values while the cell shows formatted text.
 */
#include "app/sensors/sensor_table_model.h"

#include <limits>

#include "analysis/numbers/figure_text.h"
#include "analysis/numbers/number_format.h"
#include "analysis/sensors/sensor_text.h"

namespace {

// The figure's text is decoded from the local 8-bit encoding; a missing figure shows as
// kNotAvailable.
QString FigureText(const std::optional<korvale::Figure>& figure) {
    return figure ? QString::fromLocal8Bit(figure->text) : QString::fromLatin1(korvale::kNotAvailable);
}

// NaN stands for a missing figure, which SensorSortModel ranks before the numbers.
double FigureKey(const std::optional<korvale::Figure>& figure) {
    return figure ? static_cast<double>(figure->value) : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

void SensorTableModel::SetReport(const korvale::SensorReport* report) {
    // The change to columns_ must stay between begin and end of the reset, or views and the proxy
    // would keep indexes into rows that are gone.
    beginResetModel();
    if (report != nullptr)
        columns_ = report->columns;
    else
        columns_.clear();
    endResetModel();
}

int SensorTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int SensorTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count; }

QVariant SensorTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Indexed by Column, so the order must follow the enum; an entry left out would still compile
    // and become a null pointer, an empty header.
    static const char* const kHeaders[Count] = {"#",   "Name", "Unit",   "Samples",     "Unreadable",    "Min",
                                                "Avg", "Max",  "Median", "During dips", "Dips − average"};
    return section >= 0 && section < Count ? QString::fromUtf8(kHeaders[section]) : QVariant();
}

QVariant SensorTableModel::data(const QModelIndex& index, int role) const {
    // The row is checked here because columns_ is indexed below without a bounds check.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const korvale::SensorColumn& column = columns_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole: return Text(column, index.column());
        case kSortRole: return SortKey(column, index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(
                Qt::AlignVCenter | (index.column() == Name || index.column() == Unit ? Qt::AlignLeft : Qt::AlignRight));
        case Qt::ToolTipRole:
            // The line number is given only when something was unreadable; otherwise there is no
            // first line to name.
            if (index.column() == Unreadable && column.unreadable > 0)
                return QStringLiteral("The first at line %1").arg(column.firstUnreadableLine);
            return {};
        default: return {};
    }
}

QString SensorTableModel::Text(const korvale::SensorColumn& column, int cell) const {
    switch (cell) {
        case Number: return QString::number(column.number);
        case Name: return QString::fromStdString(column.name);
        case Unit: return QString::fromStdString(column.unit);
        case Samples: return QString::number(column.samples);
        case Unreadable: return QString::number(column.unreadable);
        case Min: return FigureText(column.minimum);
        case Avg: return FigureText(column.average);
        case Max: return FigureText(column.maximum);
        case Median: return FigureText(column.median);
        case DuringDips: return FigureText(column.dipAverage);
        case Difference:
            // Written with the separator the figures beside it use.
            return QString::fromStdString(korvale::DipDifferenceText(column, korvale::DecimalSeparator()));
        default: return {};
    }
}

QVariant SensorTableModel::SortKey(const korvale::SensorColumn& column, int cell) const {
    switch (cell) {
        // Counts go out as doubles like the figures, since lessThan treats whatever is not a
        // QString as a number.
        case Number: return static_cast<double>(column.number);
        case Name:
        // A QString here is what sends lessThan down its text branch, which ignores case.
        case Unit: return Text(column, cell);
        case Samples: return static_cast<double>(column.samples);
        case Unreadable: return static_cast<double>(column.unreadable);
        case Min: return FigureKey(column.minimum);
        case Avg: return FigureKey(column.average);
        case Max: return FigureKey(column.maximum);
        case Median: return FigureKey(column.median);
        case DuringDips: return FigureKey(column.dipAverage);
        case Difference:
            return column.dipDifference ? static_cast<double>(*column.dipDifference)
                                        : std::numeric_limits<double>::quiet_NaN();
        default: return {};
    }
}
