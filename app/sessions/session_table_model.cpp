/*
 * Turns a session analysis into table cells without copying it: SetAnalysis keeps the pointer and
 * works out shown_, which maps each column on screen to a Column value and an index. data and
 * headerData go through that list, so a view's column number must not be taken for a Column value.
 * Text, CopyText and SortKey give the same cell as display text, spreadsheet text and sortable
 * number. Figures that sessions and the pooled row share come by way of FiguresOfRow; the rest is
 * read from the session itself.
 */
#include "app/sessions/session_table_model.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "analysis/numbers/figure_text.h"
#include "analysis/numbers/format_extended.h"
#include "analysis/numbers/number_format.h"
#include "analysis/sessions/no_sample_reason.h"
#include "analysis/sessions/thousandths_list.h"
#include "analysis/text/time_stamp.h"

namespace {

// Each of our figures with the recorder's own beside it, so the two compare at a glance.
enum Column {
    // The order here is both the order on screen and the index into kHeadings, so a column added
    // or moved needs its heading added or moved to the same place.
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
    kPercentile,  // one for each percentile asked for
    kLow1,
    kRecordedLow1,
    kLow01,
    kRecordedLow01,
    kEstLow1,
    kEstLow01,
    kHitches,
    kBelow,  // one for each frame rate of the time below
    kNote,
    kColumnCount
};

// Either text may hold a "%1", which headerData fills with the frame rate or percent of the
// column.
struct Heading {
    const char* text;
    const char* hint;
};

// One entry for each Column, in the same order. Too few entries would still compile and leave null
// texts at the end. Only the entries of kPercentile and kBelow hold "%1", as Parameter is empty
// for the rest.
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
    {"%1% low of rows", "The %1% low of the rows kept (one row per polling interval), not of single frames"},
    {"1% low of rows", "The 1% low of the rows kept (one row per polling interval), not of single frames"},
    {"Recorded 1% low", "The recorder's own 1% low, of single frames, from the session's last row"},
    {"0.1% low of rows", "The 0.1% low of the rows kept (one row per polling interval), not of single frames"},
    {"Recorded 0.1% low", "The recorder's own 0.1% low, of single frames, from the session's last row"},
    {"1% low (est.)", "The 1% low of single frames, estimated from the frame rate and frame time of each row kept"},
    {"0.1% low (est.)", "The 0.1% low of single frames, estimated from the frame rate and frame time of each row kept"},
    {"Hitches",
     "The rows kept whose frame time is over 2.5 times their mean one, and their share of the rows with both"},
    {"Below %1", "The time of the rows kept whose frame rate is below %1, and their share of the samples"},
    {"Note", "Why a session has no sample"},
}};

// The recorder's figures are those of its frame-rate column, never of another.
constexpr std::string_view kRecordedColumn = "Framerate";

// These columns are left out as a group when no session has recorded figures for the column read.
bool IsRecorded(int column) {
    return column == kRecordedMinimum || column == kRecordedAverage || column == kRecordedMaximum ||
           column == kRecordedLow1 || column == kRecordedLow01;
}

// Hitches are a count, not an estimate, but they need frame times as the two estimates do, so the
// three columns show or hide together.
bool IsEstimated(int column) { return column == kEstLow1 || column == kEstLow01 || column == kHitches; }

// Must name just the columns that StatisticOf can tell apart, since that function answers anything
// it does not know with the 0.1% low.
bool IsStatistic(int column) {
    return column == kMinimum || column == kAverage || column == kMaximum || column == kMedian || column == kLow1 ||
           column == kLow01;
}

bool LeftAligned(int column) { return column == kStart || column == kNote; }

// Null both for a session without recorded figures and for an analysis of another column, so
// callers need one test only. The pointer leads into the session and lasts no longer than the
// analysis.
const korvale::RecordedFigures* RecordedBeside(const korvale::SessionResult& session) {
    if (!session.recorded || session.column.column.name != kRecordedColumn) return nullptr;
    return &*session.recorded;
}

// A frame time column that is set but has no number above 0 counts as not read.
bool ReadFrameTimes(const korvale::Smoothness& smoothness) {
    return smoothness.frameTimeColumn && smoothness.frameTimeColumn->column.number > 0;
}

// "2026-01-07 15:03:59" of "07-01-2026 15:03:59", which a spreadsheet reads as
// a date whatever its locale; any other text as it is.
QString SortableStamp(const std::string& stamp) {
    // The cuts below rely on this check: in "07-01-2026 15:03:59" the day is at 0, the month at 3,
    // the year at 6, and the rest from 10 on begins with the space before the time. On a text too
    // short for them substr would throw.
    if (!korvale::ReadTimeStamp(stamp)) return QString::fromStdString(stamp);
    return QString::fromStdString(stamp.substr(6, 4) + "-" + stamp.substr(3, 2) + "-" + stamp.substr(0, 2) +
                                  stamp.substr(10));
}

// The sort key of an empty cell. SessionSortModel puts it before every number, and CopyText turns
// it back into an empty text.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Call only for columns that pass IsStatistic; the default stands for kLow01. The result refers
// into `statistics`, so nothing is copied.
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

// Call only for columns that pass IsRecorded; the default stands for kRecordedLow01.
const std::optional<korvale::Figure>& RecordedOf(const korvale::RecordedFigures& recorded, int column) {
    switch (column) {
        case kRecordedMinimum: return recorded.minimum;
        case kRecordedAverage: return recorded.average;
        case kRecordedMaximum: return recorded.maximum;
        case kRecordedLow1: return recorded.low1;
        default: return recorded.low01;
    }
}

// Takes the text that the figure carries instead of formatting its value again; a missing figure
// gives an empty cell.
QString TextOf(const std::optional<korvale::Figure>& figure) {
    return figure ? QString::fromStdString(figure->text) : QString();
}

// Sorts by the value, not the text, by which "100" would come before "60".
double FigureKey(const std::optional<korvale::Figure>& figure) {
    return figure ? static_cast<double>(figure->value) : kNone;
}

// " (13.4%)" of a share, nothing where there is none.
QString ShareText(const std::optional<korvale::Extended>& share) {
    // The share is a fraction: 0.134 times 100, rounded to one decimal, gives " (13.4%)".
    if (!share) return {};
    return QStringLiteral(" (") +
           QString::fromStdString(korvale::RoundedText(*share * 100, 1, korvale::DecimalSeparator())) +
           QStringLiteral("%)");
}

}  // namespace

// The figures of one row of the table: a session's or those of all pooled.
struct SessionTableModel::RowFigures {
    // References into the analysis, so a RowFigures is for use within one call and must not be
    // kept past the next SetAnalysis.
    const korvale::Statistics& statistics;
    const korvale::Smoothness& smoothness;
};

// Passing null fills shown_ with the columns that need no analysis, so the empty table has its
// headers from the start.
SessionTableModel::SessionTableModel(QObject* parent) : QAbstractTableModel(parent) { SetAnalysis(nullptr); }

void SessionTableModel::SetAnalysis(const korvale::SessionAnalysis* analysis) {
    // The reset spans the change of both analysis_ and shown_, since rows and columns may both
    // differ afterwards; a view must not ask for cells between the two.
    beginResetModel();
    analysis_ = analysis;
    bool recorded = false;
    bool frameTimes = false;
    if (analysis_ != nullptr)
        for (const korvale::SessionResult& session : analysis_->sessions) {
            // One session with such figures is enough to show the columns; in the other sessions
            // their cells stay empty.
            recorded = recorded || RecordedBeside(session) != nullptr;
            frameTimes = frameTimes || ReadFrameTimes(session.smoothness);
        }
    // The pooled lists set how many columns there are, and the same index is later used on each
    // session's own lists, so those must have the same entries in the same order.
    const std::size_t belows = analysis_ != nullptr ? analysis_->pooledSmoothness.below.size() : 0;
    const std::size_t percentiles = analysis_ != nullptr ? analysis_->pooled.percentiles.size() : 0;
    shown_.clear();
    for (int column = 0; column < kColumnCount; ++column) {
        if ((IsRecorded(column) && !recorded) || (IsEstimated(column) && !frameTimes)) continue;
        // Two frame rates asked for give {kBelow, 0} and {kBelow, 1}; none gives no such column at
        // all. Every other kind but the percentiles gives one column with index 0.
        const std::size_t count = column == kBelow ? belows : column == kPercentile ? percentiles : 1;
        for (std::size_t index = 0; index < count; ++index) shown_.push_back({column, index});
    }
    endResetModel();
}

// `shown` must be within columnCount: headerData tests its section first, and data relies on an
// index made for this model.
const SessionTableModel::Shown& SessionTableModel::ShownAt(int shown) const {
    return shown_[static_cast<std::size_t>(shown)];
}

// Row and session index are the same number. With 3 sessions, rows 0 to 2 give themselves; row 3,
// the pooled one, gives -1, and so does a row out of range or a model without an analysis.
int SessionTableModel::SessionOfRow(int row) const {
    return analysis_ != nullptr && row >= 0 && row < static_cast<int>(analysis_->sessions.size()) ? row : -1;
}

// An index that is no session leads to the pooled row: with 3 sessions, both -1 and 7 give row 3.
// Without an analysis there is no such row, and the result is -1.
int SessionTableModel::RowOfSession(int session) const {
    if (analysis_ == nullptr) return -1;
    const int count = static_cast<int>(analysis_->sessions.size());
    return session >= 0 && session < count ? session : count;
}

int SessionTableModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children in a flat table. With an analysis the pooled row is there even when
    // it holds no session, so the count is then at least 1.
    if (parent.isValid() || analysis_ == nullptr) return 0;
    return static_cast<int>(analysis_->sessions.size()) + 1;
}

// Does not depend on analysis_, so the headers stay when the table is emptied.
int SessionTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(shown_.size());
}

// Needs no test for a null analysis_, because shown_ then holds neither of these two kinds. The
// values are in thousandths, so 60000 reads "60".
QString SessionTableModel::Parameter(const Shown& shown) const {
    if (shown.column == kBelow)
        return QString::fromStdString(korvale::ThousandthsText(analysis_->pooledSmoothness.below[shown.index].fpsMilli,
                                                               korvale::DecimalSeparator()));
    if (shown.column == kPercentile)
        return QString::fromStdString(korvale::ThousandthsText(analysis_->pooled.percentiles[shown.index].percentMilli,
                                                               korvale::DecimalSeparator()));
    return {};
}

QVariant SessionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and sections out of range are left to Qt, which numbers them.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Shown& shown = ShownAt(section);
    const Heading& heading = kHeadings[static_cast<std::size_t>(shown.column)];
    const QString parameter = Parameter(shown);
    // arg is called only where there is a parameter, as Qt warns about a text without a place
    // marker. With 5, "%1% low of rows" reads "5% low of rows".
    const auto worded = [&parameter](const char* text) {
        return parameter.isEmpty() ? QString::fromLatin1(text) : QString::fromLatin1(text).arg(parameter);
    };
    if (role == Qt::DisplayRole) return worded(heading.text);
    if (role == Qt::ToolTipRole) return worded(heading.hint);
    if (role == Qt::TextAlignmentRole && !LeftAligned(shown.column)) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant SessionTableModel::data(const QModelIndex& index, int role) const {
    // The functions called below use analysis_ without testing it, so this test guards them all.
    if (!index.isValid() || analysis_ == nullptr) return {};
    const Shown& shown = ShownAt(index.column());
    switch (role) {
        case Qt::DisplayRole: return Text(index.row(), shown);
        case kCopyRole: return CopyText(index.row(), shown);
        case kSortRole: return SortKey(index.row(), shown);
        case Qt::TextAlignmentRole:
            return LeftAligned(shown.column) ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                             : int(Qt::AlignRight | Qt::AlignVCenter);
        default: return {};
    }
}

// Any row that is not a session gets the pooled figures, so callers can treat both kinds of row
// alike.
SessionTableModel::RowFigures SessionTableModel::FiguresOfRow(int row) const {
    const int session = SessionOfRow(row);
    if (session < 0) return {analysis_->pooled, analysis_->pooledSmoothness};
    const korvale::SessionResult& result = analysis_->sessions[static_cast<std::size_t>(session)];
    return {result.statistics, result.smoothness};
}

// The figures that a session and all sessions pooled both have.
std::optional<QString> SessionTableModel::FigureCell(int row, const Shown& shown) const {
    // The two empty results differ: nullopt says the column is not handled here and Text must go
    // on, while an empty QString says the figure is missing and the cell stays blank.
    const RowFigures figures = FiguresOfRow(row);
    const korvale::Smoothness& smoothness = figures.smoothness;
    switch (shown.column) {
        case kSamples: return QString::number(figures.statistics.samples);
        case kPercentile: return TextOf(figures.statistics.percentiles[shown.index].value);
        case kEstLow1: return TextOf(smoothness.estLow1);
        case kEstLow01: return TextOf(smoothness.estLow01);
        case kHitches:
            // 12 rows with a share of 0.004 read "12 (0.4%)". A count of 0 is still shown; only a
            // missing count leaves the cell empty.
            return smoothness.hitchRows ? QString::number(*smoothness.hitchRows) + ShareText(smoothness.hitchShare)
                                        : QString();
        case kBelow: {
            // 12.34 seconds with a share of 0.05 read "12.3 s (5.0%)"; without a share the seconds
            // stand alone.
            const korvale::TimeBelow& below = smoothness.below[shown.index];
            return QString::fromStdString(korvale::RoundedText(below.seconds, 1, korvale::DecimalSeparator())) +
                   QStringLiteral(" s") + ShareText(below.share);
        }
        default:
            if (IsStatistic(shown.column)) return TextOf(StatisticOf(figures.statistics, shown.column));
            return std::nullopt;
    }
}

QString SessionTableModel::Text(int row, const Shown& shown) const {
    // Settles the columns that both kinds of row share, so what follows only has to deal with
    // those where they differ.
    if (const std::optional<QString> figure = FigureCell(row, shown)) return *figure;
    const int column = shown.column;
    const int session = SessionOfRow(row);
    if (session < 0) {
        // The pooled row: no times, the sum of the rows.
        std::int64_t rows = 0;
        for (const korvale::SessionResult& result : analysis_->sessions) rows += result.rows;
        if (column == kNumber) return QStringLiteral("All");
        if (column == kRows) return QString::number(rows);
        // Start, duration, note and the recorder's figures have no pooled value.
        return {};
    }
    const korvale::SessionResult& result = analysis_->sessions[static_cast<std::size_t>(session)];
    switch (column) {
        case kNumber: return QString::number(result.number);
        case kStart: return QString::fromStdString(result.start.value_or(std::string()));
        case kDuration:
            return result.durationSeconds ? QString::fromStdString(korvale::DurationText(*result.durationSeconds))
                                          : QString();
        case kRows: return QString::number(result.rows);
        case kNote: return QString::fromStdString(korvale::NoSampleReason(result));
        default:
            // Only the recorder's columns get this far. They may be on screen because of another
            // session, so this one can still have nothing to show.
            const korvale::RecordedFigures* recorded = RecordedBeside(result);
            return recorded ? TextOf(RecordedOf(*recorded, column)) : QString();
    }
}

// Differs from Text only for hitches, time below, start and duration; any other cell is copied as
// it is shown.
QString SessionTableModel::CopyText(int row, const Shown& shown) const {
    // Numbers alone, which a spreadsheet reads as numbers: the count of
    // hitch rows, the seconds below.
    if (shown.column == kHitches || shown.column == kBelow) {
        // The sort key is the cell's number without unit or share: "12 (0.4%)" is copied as "12".
        // QString::number writes a decimal point whatever the locale.
        const double key = SortKey(row, shown);
        return std::isnan(key) ? QString() : QString::number(key);
    }
    const int session = SessionOfRow(row);
    // The pooled row has no start and no duration, so Text gives the empty text that a copy needs
    // there.
    if (session < 0 || (shown.column != kStart && shown.column != kDuration)) return Text(row, shown);
    const korvale::SessionResult& result = analysis_->sessions[static_cast<std::size_t>(session)];
    if (shown.column == kStart) return result.start ? SortableStamp(*result.start) : QString();
    return result.durationSeconds ? QString::number(*result.durationSeconds) : QString();
}

// Goes through the columns as FigureCell and Text do, but gives numbers. A column added there
// needs its key here too, or it falls through to the recorder's figures at the end.
double SessionTableModel::SortKey(int row, const Shown& shown) const {
    const RowFigures figures = FiguresOfRow(row);
    const korvale::Smoothness& smoothness = figures.smoothness;
    const int column = shown.column;
    switch (column) {
        case kSamples: return static_cast<double>(figures.statistics.samples);
        case kPercentile: return FigureKey(figures.statistics.percentiles[shown.index].value);
        case kEstLow1: return FigureKey(smoothness.estLow1);
        case kEstLow01: return FigureKey(smoothness.estLow01);
        case kHitches: return smoothness.hitchRows ? static_cast<double>(*smoothness.hitchRows) : kNone;
        case kBelow: return static_cast<double>(smoothness.below[shown.index].seconds);
        default: break;
    }
    if (IsStatistic(column)) return FigureKey(StatisticOf(figures.statistics, column));
    const int session = SessionOfRow(row);
    // SessionSortModel places the pooled row before it reads any key, so this NaN does not move
    // the row to the top.
    if (session < 0) return kNone;
    const korvale::SessionResult& result = analysis_->sessions[static_cast<std::size_t>(session)];
    switch (column) {
        case kNumber: return result.number;
        case kStart: return static_cast<double>(result.firstLine);  // file order is recording order
        case kDuration: return result.durationSeconds ? static_cast<double>(*result.durationSeconds) : kNone;
        case kRows: return static_cast<double>(result.rows);
        // Every row gets the same key, so a sort by note ranks no session above another.
        case kNote: return kNone;
        default:
            const korvale::RecordedFigures* recorded = RecordedBeside(result);
            return recorded ? FigureKey(RecordedOf(*recorded, column)) : kNone;
    }
}
