#pragma once
// The Sessions page's table: one row per session and a last row "All", with
// each session's times, counts and statistics, the recorder's own figures
// beside ours where the log holds them for the column read, the figures of
// smoothness, and why a session has no sample.

#include <QAbstractTableModel>
#include <cstdint>
#include <optional>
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
    // A column shown: one of the model's own, and which frame rate or
    // percentile of the options it is for those that have one for each.
    struct Shown {
        int column = 0;
        std::size_t index = 0;
    };
    struct RowFigures;

    const Shown& ShownAt(int shown) const;
    // The frame rate or percent in a header ("60" of "Below 60"), empty for the rest.
    QString Parameter(const Shown& shown) const;
    RowFigures FiguresOfRow(int row) const;
    std::optional<QString> FigureCell(int row, const Shown& shown) const;
    QString Text(int row, const Shown& shown) const;
    QString CopyText(int row, const Shown& shown) const;
    double SortKey(int row, const Shown& shown) const;

    const korvale::SessionAnalysis* analysis_ = nullptr;
    // The recorder's figures only where some session holds them, the
    // estimated ones only where some session read frame times.
    std::vector<Shown> shown_;
};
