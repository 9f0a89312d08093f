#include "app/sessions/session_table_model.h"

#include <array>
#include <cmath>
#include <limits>

#include "app/graph/clock_text.h"

namespace {

enum Column {
    kNumber,
    kStart,
    kDuration,
    kRows,
    kSamples,
    kMinimum,
    kAverage,
    kMaximum,
    kMedian,
    kLow1,
    kLow01,
    kRecordedMinimum,
    kRecordedAverage,
    kRecordedMaximum,
    kRecordedLow1,
    kRecordedLow01,
    kColumnCount
};

constexpr std::array<const char*, kColumnCount> kHeaders = {
    "Session",      "Start",          "Duration",         "Rows",
    "Samples",      "Minimum",        "Average",          "Maximum",
    "Median",       "1% low of rows", "0.1% low of rows", "Recorded min",
    "Recorded avg", "Recorded max",   "Recorded 1% low",  "Recorded 0.1% low"};

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

const std::optional<korvale::Figure>& StatisticOf(const korvale::Statistics& statistics, int column) {
    switch (column) {
        case kMinimum: return statistics.minimum;
        case kAverage: return statistics.average;
        case kMaximum: return statistics.maximum;
        case kMedian: return statistics.median;
        case kLow1: return statistics.low1;
        default: return statistics.low01;
    }
}

const std::optional<korvale::Figure>& RecordedOf(const korvale::RecordedFigures& recorded, int column) {
    switch (column) {
        case kRecordedMinimum: return recorded.minimum;
        case kRecordedAverage: return recorded.average;
        case kRecordedMaximum: return recorded.maximum;
        case kRecordedLow1: return recorded.low1;
        default: return recorded.low01;
    }
}

}  // namespace

void SessionTableModel::SetAnalysis(const korvale::SessionAnalysis* analysis) {
    beginResetModel();
    analysis_ = analysis;
    recorded_ = false;
    if (analysis_ != nullptr)
        for (const korvale::SessionResult& session : analysis_->sessions) recorded_ = recorded_ || session.recorded;
    endResetModel();
}

int SessionTableModel::SessionOfRow(int row) const {
    return analysis_ != nullptr && row >= 0 && row < static_cast<int>(analysis_->sessions.size()) ? row : -1;
}

int SessionTableModel::RowOfSession(int session) const {
    if (analysis_ == nullptr) return -1;
    const int count = static_cast<int>(analysis_->sessions.size());
    return session >= 0 && session < count ? session : count;
}

int SessionTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || analysis_ == nullptr) return 0;
    return static_cast<int>(analysis_->sessions.size()) + 1;
}

int SessionTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return recorded_ ? kColumnCount : kRecordedMinimum;
}

QVariant SessionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return QString::fromLatin1(kHeaders[static_cast<std::size_t>(section)]);
    if (role == Qt::TextAlignmentRole && section != kStart) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant SessionTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || analysis_ == nullptr) return {};
    switch (role) {
        case Qt::DisplayRole: return Text(index.row(), index.column());
        case kSortRole: return SortKey(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return index.column() == kStart ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                            : int(Qt::AlignRight | Qt::AlignVCenter);
        default: return {};
    }
}

QString SessionTableModel::Text(int row, int column) const {
    const int session = SessionOfRow(row);
    const auto figureText = [](const std::optional<korvale::Figure>& figure) {
        return figure ? QString::fromStdString(figure->text) : QString();
    };
    if (session < 0) {
        // The pooled row: no times, the sums of the counts.
        std::int64_t rows = 0;
        for (const korvale::SessionResult& result : analysis_->sessions) rows += result.rows;
        switch (column) {
            case kNumber: return QStringLiteral("All");
            case kRows: return QString::number(rows);
            case kSamples: return QString::number(analysis_->pooled.samples);
            case kStart:
            case kDuration: return {};
            default: return column < kRecordedMinimum ? figureText(StatisticOf(analysis_->pooled, column)) : QString();
        }
    }
    const korvale::SessionResult& result = analysis_->sessions[static_cast<std::size_t>(session)];
    switch (column) {
        case kNumber: return QString::number(result.number);
        case kStart: return QString::fromStdString(result.start.value_or(std::string()));
        case kDuration:
            return result.durationSeconds
                       ? QString::fromStdString(graph::ClockText(static_cast<double>(*result.durationSeconds)))
                       : QString();
        case kRows: return QString::number(result.rows);
        case kSamples: return QString::number(result.statistics.samples);
        default:
            if (column < kRecordedMinimum) return figureText(StatisticOf(result.statistics, column));
            return result.recorded ? figureText(RecordedOf(*result.recorded, column)) : QString();
    }
}

double SessionTableModel::SortKey(int row, int column) const {
    const int session = SessionOfRow(row);
    const auto figureKey = [](const std::optional<korvale::Figure>& figure) {
        return figure ? static_cast<double>(figure->value) : kNone;
    };
    if (session < 0) {
        if (column == kSamples) return static_cast<double>(analysis_->pooled.samples);
        return column >= kMinimum && column < kRecordedMinimum ? figureKey(StatisticOf(analysis_->pooled, column))
                                                               : kNone;
    }
    const korvale::SessionResult& result = analysis_->sessions[static_cast<std::size_t>(session)];
    switch (column) {
        case kNumber: return result.number;
        case kStart: return static_cast<double>(result.firstLine);  // file order is recording order
        case kDuration: return result.durationSeconds ? static_cast<double>(*result.durationSeconds) : kNone;
        case kRows: return static_cast<double>(result.rows);
        case kSamples: return static_cast<double>(result.statistics.samples);
        default:
            if (column < kRecordedMinimum) return figureKey(StatisticOf(result.statistics, column));
            return result.recorded ? figureKey(RecordedOf(*result.recorded, column)) : kNone;
    }
}
