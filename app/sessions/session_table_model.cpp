#include "app/sessions/session_table_model.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "analysis/sessions/no_sample_reason.h"
#include "analysis/text/time_stamp.h"
#include "app/graph/clock_text.h"

namespace {

// Each of our figures with the recorder's own beside it, so the two compare at a glance.
enum Column {
    kNumber,
    kStart,
    kDuration,
    kRows,
    kSamples,
    kMinimum,
    kRecordedMinimum,
    kAverage,
    kRecordedAverage,
    kMaximum,
    kRecordedMaximum,
    kMedian,
    kLow1,
    kRecordedLow1,
    kLow01,
    kRecordedLow01,
    kNote,
    kColumnCount
};

struct Heading {
    const char* text;
    const char* hint;
};

constexpr std::array<Heading, kColumnCount> kHeadings = {{
    {"Session", "The recording session, numbered in file order; All pools every session"},
    {"Start", "The time stamp of the session's first data row"},
    {"Duration", "From the first data row's time stamp to the last one's"},
    {"Rows", "The session's data rows, those the drops leave out included"},
    {"Samples", "The rows the drops keep whose column holds a number"},
    {"Minimum", "The lowest sample of the rows kept"},
    {"Recorded min", "The recorder's own minimum, of single frames, from the session's last row"},
    {"Average", "The mean of the samples of the rows kept"},
    {"Recorded avg", "The recorder's own average, from the session's last row"},
    {"Maximum", "The highest sample of the rows kept"},
    {"Recorded max", "The recorder's own maximum, of single frames, from the session's last row"},
    {"Median", "The middle sample of the rows kept (one row per polling interval)"},
    {"1% low of rows", "The 1% low of the rows kept (one row per polling interval), not of single frames"},
    {"Recorded 1% low", "The recorder's own 1% low, of single frames, from the session's last row"},
    {"0.1% low of rows", "The 0.1% low of the rows kept (one row per polling interval), not of single frames"},
    {"Recorded 0.1% low", "The recorder's own 0.1% low, of single frames, from the session's last row"},
    {"Note", "Why a session has no sample"},
}};

// The recorder's figures are those of its frame-rate column, never of another.
constexpr std::string_view kRecordedColumn = "Framerate";

bool IsRecorded(int column) {
    return column == kRecordedMinimum || column == kRecordedAverage || column == kRecordedMaximum ||
           column == kRecordedLow1 || column == kRecordedLow01;
}

bool IsStatistic(int column) {
    return column == kMinimum || column == kAverage || column == kMaximum || column == kMedian || column == kLow1 ||
           column == kLow01;
}

const korvale::RecordedFigures* RecordedBeside(const korvale::SessionResult& session) {
    if (!session.recorded || session.column.column.name != kRecordedColumn) return nullptr;
    return &*session.recorded;
}

// "2026-01-07 15:03:59" of "07-01-2026 15:03:59", which a spreadsheet reads as
// a date whatever its locale; any other text as it is.
QString SortableStamp(const std::string& stamp) {
    if (!korvale::ReadTimeStamp(stamp)) return QString::fromStdString(stamp);
    return QString::fromStdString(stamp.substr(6, 4) + "-" + stamp.substr(3, 2) + "-" + stamp.substr(0, 2) +
                                  stamp.substr(10));
}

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

SessionTableModel::SessionTableModel(QObject* parent) : QAbstractTableModel(parent) { SetAnalysis(nullptr); }

void SessionTableModel::SetAnalysis(const korvale::SessionAnalysis* analysis) {
    beginResetModel();
    analysis_ = analysis;
    bool recorded = false;
    if (analysis_ != nullptr)
        for (const korvale::SessionResult& session : analysis_->sessions)
            recorded = recorded || RecordedBeside(session) != nullptr;
    shown_.clear();
    for (int column = 0; column < kColumnCount; ++column)
        if (recorded || !IsRecorded(column)) shown_.push_back(column);
    endResetModel();
}

int SessionTableModel::ColumnAt(int shown) const { return shown_[static_cast<std::size_t>(shown)]; }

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
    return static_cast<int>(shown_.size());
}

QVariant SessionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const int column = ColumnAt(section);
    const Heading& heading = kHeadings[static_cast<std::size_t>(column)];
    if (role == Qt::DisplayRole) return QString::fromLatin1(heading.text);
    if (role == Qt::ToolTipRole) return QString::fromLatin1(heading.hint);
    if (role == Qt::TextAlignmentRole && column != kStart && column != kNote)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant SessionTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || analysis_ == nullptr) return {};
    switch (role) {
        case Qt::DisplayRole: return Text(index.row(), ColumnAt(index.column()));
        case kCopyRole: return CopyText(index.row(), ColumnAt(index.column()));
        case kSortRole: return SortKey(index.row(), ColumnAt(index.column()));
        case Qt::TextAlignmentRole:
            return ColumnAt(index.column()) == kStart || ColumnAt(index.column()) == kNote
                       ? int(Qt::AlignLeft | Qt::AlignVCenter)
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
            case kDuration:
            case kNote: return {};
            default: return IsStatistic(column) ? figureText(StatisticOf(analysis_->pooled, column)) : QString();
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
        case kNote: return QString::fromStdString(korvale::NoSampleReason(result));
        default:
            if (IsStatistic(column)) return figureText(StatisticOf(result.statistics, column));
            const korvale::RecordedFigures* recorded = RecordedBeside(result);
            return recorded ? figureText(RecordedOf(*recorded, column)) : QString();
    }
}

QString SessionTableModel::CopyText(int row, int column) const {
    const int session = SessionOfRow(row);
    if (session < 0 || (column != kStart && column != kDuration)) return Text(row, column);
    const korvale::SessionResult& result = analysis_->sessions[static_cast<std::size_t>(session)];
    if (column == kStart) return result.start ? SortableStamp(*result.start) : QString();
    return result.durationSeconds ? QString::number(*result.durationSeconds) : QString();
}

double SessionTableModel::SortKey(int row, int column) const {
    const int session = SessionOfRow(row);
    const auto figureKey = [](const std::optional<korvale::Figure>& figure) {
        return figure ? static_cast<double>(figure->value) : kNone;
    };
    if (session < 0) {
        if (column == kSamples) return static_cast<double>(analysis_->pooled.samples);
        return IsStatistic(column) ? figureKey(StatisticOf(analysis_->pooled, column)) : kNone;
    }
    const korvale::SessionResult& result = analysis_->sessions[static_cast<std::size_t>(session)];
    switch (column) {
        case kNumber: return result.number;
        case kStart: return static_cast<double>(result.firstLine);  // file order is recording order
        case kDuration: return result.durationSeconds ? static_cast<double>(*result.durationSeconds) : kNone;
        case kRows: return static_cast<double>(result.rows);
        case kSamples: return static_cast<double>(result.statistics.samples);
        case kNote: return kNone;
        default:
            if (IsStatistic(column)) return figureKey(StatisticOf(result.statistics, column));
            const korvale::RecordedFigures* recorded = RecordedBeside(result);
            return recorded ? figureKey(RecordedOf(*recorded, column)) : kNone;
    }
}
