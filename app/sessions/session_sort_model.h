#pragma once
// Sorts the session table by the number behind each cell, empty cells first,
// and keeps the row "All" last whichever way the sort goes.

#include <QSortFilterProxyModel>

class SessionSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
