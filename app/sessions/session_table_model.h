#pragma once
// The Sessions page's table: one row per session and a last row "All", with
// each session's times, counts and statistics, the recorder's own figures
// beside ours where the log holds them for the column read, and why a
// session has no sample.

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

#include "analysis/sessions/session_analysis.h"

class SessionTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The number a cell sorts by: a double, NaN where the cell is empty.
    static constexpr int kSortRole = Qt::UserRole;
    // The text a copy for a spreadsheet holds: dates as 2026-01-07 15:03:59
    // and durations in seconds, which it reads whatever its locale.
    static constexpr int kCopyRole = Qt::UserRole + 1;

    explicit SessionTableModel(QObject* parent = nullptr);

    // Shows `analysis`, which must outlive the model's use of it; null
    // empties the table.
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
    // The column of the model's own order that shown column `shown` is.
    int ColumnAt(int shown) const;
    QString Text(int row, int column) const;
    QString CopyText(int row, int column) const;
    double SortKey(int row, int column) const;

    const korvale::SessionAnalysis* analysis_ = nullptr;
    std::vector<int> shown_;  // the recorder's figures only where some session holds them
};
