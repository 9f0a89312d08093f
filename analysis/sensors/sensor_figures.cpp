#include "analysis/sensors/sensor_figures.h"

#include <map>

#include "analysis/numbers/format_extended.h"
#include "analysis/sensors/dip_finding.h"

namespace korvale {
namespace {

std::optional<Figure> AverageOf(Extended sum, std::int64_t count, char separator) {
    if (count == 0) return std::nullopt;
    return FigureOf(sum / static_cast<Extended>(count), separator);
}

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

bool IsLimit(const LogColumn& column, const ColumnTally& tally) {
    return IsLimitName(column.name) && tally.FlagsOnly() && tally.Totals().Count() > 0;
}

// A sum over dip rows and the rows it counts.
struct DipTotal {
    Extended sum = 0;
    std::int64_t rows = 0;
    void Add(Extended s, std::int64_t r) {
        sum += s;
        rows += r;
    }
    DipShare Share(const std::string& what) const {
        return {what, rows, rows == 0 ? Extended{0} : sum / static_cast<Extended>(rows)};
    }
};

// GPU facts gathered under a key, in the order first met.
template <class Value>
class Keyed {
public:
    Value& At(const std::string& key) {
        auto [at, added] = index_.try_emplace(key, values_.size());
        if (added) values_.emplace_back();
        return values_[at->second];
    }
    std::vector<Value>& Values() { return values_; }

private:
    std::map<std::string, size_t> index_;
    std::vector<Value> values_;
};

struct PooledGpu {
    std::string label;
    DipTotal full;
    DipTotal waiting;
};

}  // namespace

SensorAnalysis SensorFigures(WalkedLog& walked, const SessionAnalysis& analysis, char separator) {
    const ExtendedPrecision precision;
    SensorAnalysis result;
    std::vector<PooledColumn>& pooledColumns = walked.pool.Columns();
    std::vector<DipTotal> pooledDips;
    Keyed<PooledGpu> pooledGpus;
    std::int64_t pooledDipRows = 0;
    bool pooledWorkedOut = true;
    for (size_t s = 0; s < walked.sessions.size() && s < analysis.sessions.size(); ++s) {
        WalkedSensors& session = walked.sessions[s];
        const std::vector<LogColumn>& named = analysis.sessions[s].columns.All();
        const size_t factStart = session.width - 2 * session.roles.gpus.size();
        const DipSums* dips = session.dips ? &*session.dips : nullptr;
        SensorReport report;
        DipEvidence evidence;
        evidence.dipRows = dips ? dips->rows : (session.threshold ? 1 : 0);
        evidence.workedOut = dips != nullptr;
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
            const bool hasDip = dips && c < factStart;
            if (hasDip) column.dipAverage = AverageOf(dips->sums[c], dips->counts[c], separator);
            const LogColumn asLogged{column.number, column.name, column.unit};
            if (IsLimit(asLogged, tally)) {
                const Extended rows = static_cast<Extended>(tally.Totals().Count());
                report.limits.push_back(
                    {column.name, tally.Totals().Count(), static_cast<Extended>(tally.Ones()) / rows});
                if (hasDip) evidence.limits.push_back(DipTotal{dips->sums[c], dips->counts[c]}.Share(column.name));
            }
            const size_t pooled = walked.pool.IndexOf(asLogged);
            if (s >= walked.pooledSessions) pooledColumns[pooled].tally.Merge(tally);
            pooledDips.resize(pooledColumns.size());
            if (hasDip) pooledDips[pooled].Add(dips->sums[c], dips->counts[c]);
            report.columns.push_back(std::move(column));
        }
        for (size_t g = 0; g < session.roles.gpus.size(); ++g) {
            const std::string& label = session.roles.gpus[g].label;
            PooledGpu& pooled = pooledGpus.At(label);
            pooled.label = label;
            if (!dips) continue;
            const size_t full = factStart + 2 * g;
            evidence.gpuFull.push_back(DipTotal{dips->sums[full], dips->counts[full]}.Share(label));
            evidence.gpuWaiting.push_back(DipTotal{dips->sums[full + 1], dips->counts[full + 1]}.Share(label));
            pooled.full.Add(dips->sums[full], dips->counts[full]);
            pooled.waiting.Add(dips->sums[full + 1], dips->counts[full + 1]);
        }
        report.dips.rows = dips ? dips->rows : 0;
        if (session.threshold) report.dips.threshold = FigureOf(*session.threshold, separator);
        report.dips.workedOut = evidence.workedOut;
        report.dips.finding = DipFinding(evidence);
        pooledDipRows += report.dips.rows;
        pooledWorkedOut &= evidence.workedOut || !session.threshold;
        result.sessions.push_back(std::move(report));
    }
    DipEvidence evidence;
    evidence.dipRows = pooledDipRows;
    evidence.workedOut = pooledWorkedOut;
    pooledDips.resize(pooledColumns.size());
    for (size_t p = 0; p < pooledColumns.size(); ++p) {
        PooledColumn& pooled = pooledColumns[p];
        SensorColumn column;
        column.number = pooled.column.number;
        column.name = pooled.column.name;
        column.unit = pooled.column.unit;
        FillFigures(pooled.tally, separator, column);
        if (pooledWorkedOut) column.dipAverage = AverageOf(pooledDips[p].sum, pooledDips[p].rows, separator);
        if (IsLimit(pooled.column, pooled.tally)) {
            const Extended rows = static_cast<Extended>(pooled.tally.Totals().Count());
            result.pooled.limits.push_back(
                {column.name, pooled.tally.Totals().Count(), static_cast<Extended>(pooled.tally.Ones()) / rows});
            evidence.limits.push_back(pooledDips[p].Share(column.name));
        }
        result.pooled.columns.push_back(std::move(column));
    }
    for (const PooledGpu& gpu : pooledGpus.Values()) {
        evidence.gpuFull.push_back(gpu.full.Share(gpu.label));
        evidence.gpuWaiting.push_back(gpu.waiting.Share(gpu.label));
    }
    result.pooled.dips.rows = pooledDipRows;
    result.pooled.dips.workedOut = pooledWorkedOut;
    result.pooled.dips.finding = DipFinding(evidence);
    return result;
}

}  // namespace korvale
