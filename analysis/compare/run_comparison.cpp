#include "analysis/compare/run_comparison.h"

#include <cmath>
#include <utility>

namespace korvale {
namespace {

// The runs that the figures count: those with samples.
bool Counted(const ComparedRun& run) { return run.session.statistics.samples > 0; }

double ValueOf(const RunFigure& figure, const ComparedRun& run) { return static_cast<double>(*figure.of(run)); }

// The sensor's average in `run`, from the sensor's session of the same number.
void ReadSensor(ComparedRun& run, const std::optional<SessionResults>& sensorSessions) {
    run.sensorMissing = true;
    if (!sensorSessions) return;
    for (const SessionResult& sensor : *sensorSessions) {
        if (sensor.number != run.session.number) continue;
        run.sensorMissing = sensor.column.how == ColumnHow::Missing;
        run.sensorAverage = sensor.statistics.average;
    }
}

ComparedSet RunsOf(SetOfLogs&& set, bool sensor) {
    ComparedSet compared;
    compared.name = std::move(set.name);
    for (AnalysedLog& log : set.logs) {
        compared.files.push_back(log.file);
        for (SessionResult& session : log.sessions) {
            ComparedRun& run = compared.runs.emplace_back(ComparedRun{log.file, std::move(session), {}, {}, false});
            if (sensor) ReadSensor(run, log.sensorSessions);
        }
    }
    if (compared.runs.empty()) throw ESetWithoutRuns("The set '" + compared.name + "' holds no run");
    return compared;
}

// Outliers are told by the average, the first of the figures.
const RunFigure& Average() { return RunFigures().front(); }

void MarkOutliers(ComparedSet& set) {
    std::vector<double> averages;
    for (const ComparedRun& run : set.runs)
        if (Counted(run)) averages.push_back(ValueOf(Average(), run));
    const std::optional<double> median = MedianOf(averages);
    for (ComparedRun& run : set.runs)
        if (Counted(run)) run.outlier = std::abs(ValueOf(Average(), run) - *median) > kOutlierShare * std::abs(*median);
}

// The recorder's figures count only where every run with samples holds them.
bool EveryRunHolds(const RunFigure& figure, const std::vector<ComparedSet>& sets) {
    bool any = false;
    for (const ComparedSet& set : sets)
        for (const ComparedRun& run : set.runs) {
            if (!Counted(run)) continue;
            if (!figure.of(run)) return false;
            any = true;
        }
    return any;
}

// A run whose sensor gave no average is left out of that figure alone.
std::optional<Spread> SpreadOfSet(const RunFigure& figure, const ComparedSet& set) {
    std::vector<double> values;
    for (const ComparedRun& run : set.runs)
        if (Counted(run) && figure.of(run)) values.push_back(ValueOf(figure, run));
    return SpreadOf(values);
}

size_t BaselineIndex(const std::vector<ComparedSet>& sets, const std::string& baseline) {
    if (baseline.empty()) return 0;
    for (size_t i = 0; i < sets.size(); ++i)
        if (sets[i].name == baseline) return i;
    throw EUnknownSet("No set is named '" + baseline + "'");
}

// The runs' smoothness figures, as the first run with samples lists them.
std::vector<RunFigure> SmoothnessOfRuns(const std::vector<ComparedSet>& sets) {
    for (const ComparedSet& set : sets)
        for (const ComparedRun& run : set.runs)
            if (Counted(run)) return SmoothnessFigures(run.session);
    return {};
}

}  // namespace

Comparison CompareSets(std::vector<SetOfLogs> sets, const std::string& baseline, const std::string& sensor,
                       bool smoothness) {
    Comparison comparison;
    comparison.sensor = sensor;
    for (SetOfLogs& set : sets) comparison.sets.push_back(RunsOf(std::move(set), !sensor.empty()));
    comparison.baseline = BaselineIndex(comparison.sets, baseline);
    for (const RunFigure& figure : RunFigures())
        if (!figure.recorded()) comparison.figures.push_back(figure);
    // The sensor's average follows the session analysis' own figures, even
    // where no run has it: its rows then say N/A rather than vanish.
    if (!sensor.empty()) comparison.figures.push_back(SensorAverageFigure(sensor));
    if (smoothness)
        for (const RunFigure& figure : SmoothnessOfRuns(comparison.sets))
            if (EveryRunHolds(figure, comparison.sets)) comparison.figures.push_back(figure);
    for (const RunFigure& figure : RunFigures())
        if (figure.recorded() && EveryRunHolds(figure, comparison.sets)) comparison.figures.push_back(figure);

    for (ComparedSet& set : comparison.sets) {
        MarkOutliers(set);
        for (const RunFigure& figure : comparison.figures) set.figures.push_back({SpreadOfSet(figure, set), {}});
    }
    const ComparedSet& base = comparison.sets[comparison.baseline];
    for (size_t s = 0; s < comparison.sets.size(); ++s) {
        if (s == comparison.baseline) continue;
        for (size_t f = 0; f < comparison.figures.size(); ++f) {
            SetFigure& figure = comparison.sets[s].figures[f];
            const std::optional<Spread>& baseSpread = base.figures[f].spread;
            if (figure.spread && baseSpread) figure.versus = VersusBaseline(*baseSpread, *figure.spread);
        }
    }
    return comparison;
}

}  // namespace korvale
