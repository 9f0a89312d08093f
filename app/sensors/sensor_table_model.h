#pragma once
// The Sensors page's table: a row for each column of the log, with its
// counts, its figures over the session, its average during the dips and the
// difference from the session's average.

#include <QAbstractTableModel>
#include <vector>

#include "analysis/sensors/sensor_model.h"

class SensorTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // What a cell sorts by: a double (NaN where the cell is empty) for the
    // figures and counts, the text for the name and unit.
    static constexpr int kSortRole = Qt::UserRole;
    enum Column { Number, Name, Unit, Samples, Unreadable, Min, Avg, Max, Median, DuringDips, Difference, Count };

    using QAbstractTableModel::QAbstractTableModel;

    // Shows a copy of `report`'s columns, a few hundred at most, so that the
    // table never reads a report that its owner has given up; null empties it.
    void SetReport(const korvale::SensorReport* report);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString Text(const korvale::SensorColumn& column, int cell) const;
    QVariant SortKey(const korvale::SensorColumn& column, int cell) const;

    std::vector<korvale::SensorColumn> columns_;
};
