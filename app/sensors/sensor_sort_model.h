#pragma once
// Sorts the sensor table by number where a column holds numbers, empty
// cells first, and by text, ignoring case, for the name and unit; keeps the
// rows whose name holds the filter text, in any case.

#include <QSortFilterProxyModel>

class SensorSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit SensorSortModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
