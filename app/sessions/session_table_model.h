#pragma once
// The Sessions page's table: one row per session and a last row "All", with
// each session's times, counts and statistics, and the recorder's own
// figures where the log holds them.

#include <QAbstractTableModel>

#include "analysis/sessions/session_analysis.h"

class SessionTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The number a cell sorts by: a double, NaN where the cell is empty.
    static constexpr int kSortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    // Shows `analysis`, which must outlive the model's use of it; null empties the table.
    void SetAnalysis(const korvale::SessionAnalysis* analysis);

    // The session a row shows (an index into the analysis' sessions), or -1 for "All".
    int SessionOfRow(int row) const;
    // The row of a session index, or of "All" for -1.
    int RowOfSession(int session) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString Text(int row, int column) const;
    double SortKey(int row, int column) const;

    const korvale::SessionAnalysis* analysis_ = nullptr;
    bool recorded_ = false;  // some session holds the recorder's figures
};
