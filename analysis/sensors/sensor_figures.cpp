/*
 * Turns what the walk gathered into figures, session by session and then pooled. For each column
 * of a session the tally gives the column's own figures and the dip sums split it into dip rows
 * and the rest. The split, with the tally unless the walk has pooled it already, then goes to the
 * pooled column that the pool finds for it. The pooled figures come last, since they need the
 * tallies of every session. The splits of limit flags and GPU usages are the evidence that
 * DipFinding turns into each report's finding.
 */
#include "analysis/sensors/sensor_figures.h"

#include <algorithm>

#include "analysis/numbers/format_extended.h"
#include "analysis/sensors/dip_finding.h"
#include "analysis/sensors/sensor_roles.h"

namespace korvale {
namespace {

std::optional<Figure> AverageOf(Extended sum, std::int64_t count, char separator) {
    if (count == 0) return std::nullopt;
    return FigureOf(sum / static_cast<Extended>(count), separator);
}

// Without samples only the counts are filled in and every figure stays absent. An overflowed sum
// costs the average alone, as the other three figures do not rest on it.
void FillFigures(ColumnTally& tally, char separator, SensorColumn& out) {
    const SampleTotals& totals = tally.Totals();
    out.samples = totals.Count();
    out.unreadable = tally.Unreadable();
    out.firstUnreadableLine = tally.FirstUnreadableLine();
    if (out.samples == 0) return;
    out.minimum = FigureOf(totals.Minimum(), separator);
    if (!tally.Overflowed()) out.average = FigureOf(totals.Average(), separator);
    out.maximum = FigureOf(totals.Maximum(), separator);
    out.median = FigureOf(*tally.Median(), separator);
}

// The count must be above 0 because the callers divide by it to get the share.
bool IsLimit(const LogColumn& column, const ColumnTally& tally) {
    return IsLimitName(column.name) && tally.FlagsOnly() && tally.Totals().Count() > 0;
}

// The column's dip average and its difference from the column's average.
void FillDips(const DipSplit& split, char separator, SensorColumn& out) {
    // FillFigures must have run on `out` before: the difference needs its average, and where that
    // is set the minimum and maximum are set too, so both are read below without a check.
    out.dipAverage = AverageOf(split.dipSum, split.dipRows, separator);
    if (!out.dipAverage || !out.average) return;
    const bool constant = out.minimum->value == out.maximum->value;
    out.dipDifference = constant ? Extended{0} : out.dipAverage->value - out.average->value;
}

// The sums of a session's column over its dip rows and over its other kept
// rows, those being the column's samples less the dip rows' ones.
DipSplit SplitOf(const std::string& what, const ColumnTally& tally, const DipSums* dips, size_t c) {
    DipSplit split{what};
    if (dips && c < dips->sums.size()) {
        split.dipSum = dips->sums[c];
        split.dipRows = dips->counts[c];
    }
    // After an overflow the rest cannot be had by subtraction and keeps its defaults. Otherwise
    // 100 samples, 5 of them in dip rows, leave 95 for the rest.
    if (tally.Overflowed()) return split;
    split.restSum = tally.Totals().Sum() - split.dipSum;
    split.restRows = tally.Totals().Count() - split.dipRows;
    return split;
}

// The GPU usage columns among `columns`, each with its split.
void AddGpuUsages(const std::vector<LogColumn>& columns, const std::vector<DipSplit>& splits, DipEvidence& evidence) {
    for (const size_t c : GpuUsageColumns(columns))
        if (c < splits.size()) evidence.gpuUsages.push_back(splits[c]);
}

}  // namespace

SensorAnalysis SensorFigures(WalkedLog& walked, const SessionAnalysis& analysis, char separator) {
    const ExtendedPrecision precision;
    SensorAnalysis result;
    std::vector<PooledColumn>& pooledColumns = walked.pool.Columns();
    std::vector<DipSplit> pooledSplits;
    std::int64_t pooledDipRows = 0;
    bool pooledWorkedOut = true;
    for (size_t s = 0; s < walked.sessions.size() && s < analysis.sessions.size(); ++s) {
        WalkedSensors& session = walked.sessions[s];
        // The final names, borrowed or not: every rule reads them alike.
        const std::vector<LogColumn>& named = analysis.sessions[s].columns.All();
        const DipSums* dips = session.dips ? &*session.dips : nullptr;
        SensorReport report;
        DipEvidence evidence;
        // A threshold without sums means dips that could not be worked out. The threshold is
        // itself some row's frame rate, so at least one row is a dip and the evidence says 1,
        // while the report below gives 0 rows.
        evidence.dipRows = dips ? dips->rows : (session.threshold ? 1 : 0);
        evidence.workedOut = dips != nullptr;
        std::vector<DipSplit> splits;
        std::vector<LogColumn> columns;
        // A column may have a name but no values, or values but no name; the larger count takes in
        // both.
        const size_t count = std::max(session.tallies.size(), named.size());
        for (size_t c = 0; c < count; ++c) {
            SensorColumn column;
            column.number = static_cast<int>(c + 1);
            if (c < named.size()) {
                column.name = named[c].name;
                column.unit = named[c].unit;
            }
            ColumnTally empty;
            ColumnTally& tally = c < session.tallies.size() ? session.tallies[c] : empty;
            FillFigures(tally, separator, column);
            const DipSplit& split = splits.emplace_back(SplitOf(column.name, tally, dips, c));
            if (dips && c < dips->sums.size()) FillDips(split, separator, column);
            const LogColumn& asLogged = columns.emplace_back(LogColumn{column.number, column.name, column.unit});
            if (IsLimit(asLogged, tally)) {
                const Extended rows = static_cast<Extended>(tally.Totals().Count());
                // Divided as Extended: 2500 ones in 4000 rows give 0.625, where whole numbers
                // would give 0.
                report.limits.push_back(
                    {column.name, tally.Totals().Count(), static_cast<Extended>(tally.Ones()) / rows});
                evidence.flags.push_back(split);
            }
            const size_t pooled = walked.pool.IndexOf(asLogged);
            // The walk merged the sessions before pooledSessions at their end, and merging them
            // again would count their rows twice. Their columns are looked up all the same,
            // because the splits of every session are added here.
            if (s >= walked.pooledSessions) pooledColumns[pooled].tally.Merge(tally);
            // The lookup may have added a column to the pool, so the splits grow to match before
            // they are indexed.
            pooledSplits.resize(pooledColumns.size());
            pooledSplits[pooled].Add(split);
            report.columns.push_back(std::move(column));
        }
        AddGpuUsages(columns, splits, evidence);
        report.dips.rows = dips ? dips->rows : 0;
        if (session.threshold) report.dips.threshold = FigureOf(*session.threshold, separator);
        report.dips.workedOut = evidence.workedOut;
        report.dips.finding = DipFinding(evidence, separator);
        pooledDipRows += report.dips.rows;
        // A session without a threshold has no dips to miss and leaves the pool as it is. One with
        // a threshold but no sums makes the pooled dips not worked out.
        pooledWorkedOut &= evidence.workedOut || !session.threshold;
        result.sessions.push_back(std::move(report));
    }
    DipEvidence evidence;
    evidence.dipRows = pooledDipRows;
    evidence.workedOut = pooledWorkedOut;
    pooledSplits.resize(pooledColumns.size());
    std::vector<LogColumn> columns;
    for (size_t p = 0; p < pooledColumns.size(); ++p) {
        PooledColumn& pooled = pooledColumns[p];
        SensorColumn column;
        column.number = pooled.column.number;
        column.name = pooled.column.name;
        column.unit = pooled.column.unit;
        pooledSplits[p].what = column.name;
        FillFigures(pooled.tally, separator, column);
        // With one session's sums missing, the pooled splits would cover only some of the dip
        // rows, so no column gets a dip average.
        if (pooledWorkedOut) FillDips(pooledSplits[p], separator, column);
        if (IsLimit(pooled.column, pooled.tally)) {
            const Extended rows = static_cast<Extended>(pooled.tally.Totals().Count());
            result.pooled.limits.push_back(
                {column.name, pooled.tally.Totals().Count(), static_cast<Extended>(pooled.tally.Ones()) / rows});
            evidence.flags.push_back(pooledSplits[p]);
        }
        columns.push_back(pooled.column);
        result.pooled.columns.push_back(std::move(column));
    }
    AddGpuUsages(columns, pooledSplits, evidence);
    // The pooled threshold stays absent, since each session's dip rows were picked by its own.
    result.pooled.dips.rows = pooledDipRows;
    result.pooled.dips.workedOut = pooledWorkedOut;
    result.pooled.dips.finding = DipFinding(evidence, separator);
    return result;
}

}  // namespace korvale
