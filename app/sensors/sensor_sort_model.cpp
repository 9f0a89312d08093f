/*
 * Compares rows by the table model's sort role rather than by the text shown, and filters on its
 * name column.
 */
#include "app/sensors/sensor_sort_model.h"

#include <cmath>

#include "app/sensors/sensor_table_model.h"

SensorSortModel::SensorSortModel(QObject* parent) : QSortFilterProxyModel(parent) {
    setFilterKeyColumn(SensorTableModel::Name);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

bool SensorSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(SensorTableModel::kSortRole);
    const QVariant b = right.data(SensorTableModel::kSortRole);
    // Both cells come from one column, so the type of the left one settles the comparison for
    // both.
    if (a.typeId() == QMetaType::QString) {
        const int order = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
        if (order != 0) return order < 0;
    } else {
        const double x = a.toDouble();
        const double y = b.toDouble();
        if (std::isnan(x) || std::isnan(y)) {
            // NaN is unequal to everything, itself included, so it is ranked by hand: a lone NaN
            // goes first, and two of them fall through to the row order.
            if (std::isnan(x) != std::isnan(y)) return std::isnan(x);
        } else if (x != y) {
            return x < y;
        }
    }
    // Ties keep the log's order.
    return left.row() < right.row();
}
