/*
 * Ranks two source rows by the number under kSortRole once the pooled row is settled, with the
 * source row deciding between equal numbers so that their order is fixed.
 */
#include "app/sessions/session_sort_model.h"

#include <cmath>

#include "app/sessions/session_table_model.h"

bool SessionSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto* table = static_cast<const SessionTableModel*>(sourceModel());
    const bool leftAll = table->SessionOfRow(left.row()) < 0;
    const bool rightAll = table->SessionOfRow(right.row()) < 0;
    // A descending sort asks lessThan(right, left), so "All" is least there.
    if (leftAll != rightAll) return sortOrder() == Qt::AscendingOrder ? rightAll : leftAll;
    const double a = left.data(SessionTableModel::kSortRole).toDouble();
    const double b = right.data(SessionTableModel::kSortRole).toDouble();
    // NaN compares false with every number, so it is ranked here: below any number, and level with
    // another NaN.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && !std::isnan(b);
    if (a != b) return a < b;
    return left.row() < right.row();
}
