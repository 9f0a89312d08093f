// The session analysis in the window on a big log: Analyze beyond reading
// the file, with and without the sensors, a repaint of the graph, switching sessions, and the bytes a row
// that the graph keeps. The log is named by KORVALE_BENCH_LOG; see
// window_sessions_bench.sh, which makes logs of 1 GB with one and with 50
// sessions and runs this on each.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/window/form1.h"
#include "analysis/text/log_text.h"
#include "bench/offscreen_benchmarks.h"
#include "analysis/sensors/sensor_analysis.h"
#include "analysis/sessions/session_analysis.h"
#include "app/graph/session_series.h"
#include "app/platform/shell.h"
#include "app/sessions/lane_rows.h"

namespace {

// Answers the open dialog with the log; no other dialog may come up.
class BenchShell final : public Shell {
public:
    std::optional<QString> ChooseLogFile(QWidget*, const QString&) override { return log; }
    QStringList ChooseLogFiles(QWidget*) override { return {}; }
    std::optional<QString> ChooseImageFile(QWidget*, const QString&) override { return std::nullopt; }
    void ShowError(QWidget*, const QString&, const QString& text) override {
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
        std::abort();
    }
    void OpenAddress(const QUrl&) override {}
    QString log;
};

const char* LogPath() {
    const char* path = std::getenv("KORVALE_BENCH_LOG");
    if (path == nullptr) {
        std::fprintf(stderr, "set KORVALE_BENCH_LOG to a log file (see window_sessions_bench.sh)\n");
        std::exit(2);
    }
    return path;
}

BenchShell& Shell() {
    static BenchShell shell;
    return shell;
}

// The window with the log opened and analysed once, kept for every
// benchmark; main closes it before the application object goes.
std::unique_ptr<TForm1> window;

// Open and Analyze run off the window's thread: the command ends once what
// they hand back is shown. The wait sleeps until an event comes, as the
// window's own loop does: a loop that spins would take the second core
// from the work it waits for.
void AwaitWork(TForm1& form) {
    while (form.work->Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

TForm1& Window() {
    if (!window) {
        Shell().log = QString::fromLocal8Bit(LogPath());
        window = TForm1::Create(Shell());
        window->Button1Click(window.get());
        AwaitWork(*window);
        window->Button2Click(window.get());
        AwaitWork(*window);
    }
    return *window;
}

void Repaint(TForm1& window, QImage& image) {
    QPainter painter(&image);
    window.graphView->render(&painter);
}

// Reading the file, for the figure Analyze is measured beside.
void BM_LoadLog(benchmark::State& state) {
    korvale::LogText log;
    for (auto _ : state) benchmark::DoNotOptimize(log.LoadLogFile(LogPath()));
    state.counters["lines"] = log.LineCount();
}

// What opening a log adds to reading it: the sessions and columns for the lists.
void BM_ListSessions(benchmark::State& state) {
    const korvale::LogText& log = Window().Memo1->Log();
    for (auto _ : state) benchmark::DoNotOptimize(korvale::ListSessions(log));
}

// What Open does: reading the file while its sessions are listed beside.
void BM_LoadListingSessions(benchmark::State& state) {
    for (auto _ : state) {
        korvale::LogText log;
        benchmark::DoNotOptimize(korvale::LoadListingSessions(log, LogPath()));
    }
}

// Sees the first paint of the log view that shows some text.
class TextPaintWatch final : public QObject {
public:
    explicit TextPaintWatch(LogView& view) : view_(view) { view.viewport()->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && view_.LineCount() > 0) painted = true;
        return QObject::eventFilter(watched, event);
    }

private:
    LogView& view_;
};

// From making the window with a log named on the command line to the first
// paint of its text: what a user waits for after starting `korvale FILE`,
// less the process's own start.
void BM_OpenToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        const std::unique_ptr<TForm1> form = TForm1::Create(Shell());
        TextPaintWatch watch(*form->Memo1);
        form->show();
        form->OpenFromCommandLine(QString::fromLocal8Bit(LogPath()));
        while (!watch.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// The whole Analyze command: the analysis with the graph's rows, the lists,
// the table and the fields.
void BM_Analyze(benchmark::State& state) {
    TForm1& window = Window();
    window.sessionList->setCurrentIndex(0);
    for (auto _ : state) {
        window.Button2Click(&window);
        AwaitWork(window);
    }
    state.counters["sessions"] = window.sessionList->count() - 1;
}

// The window's drops: 10 s at each end of each session.
korvale::SessionOptions WindowOptions() {
    korvale::SessionOptions options{{}, 10, 10};
    options.dropFirstUnit = options.dropLastUnit = korvale::DropUnit::Seconds;
    return options;
}

// The analysis alone, which korvale-cli also runs.
void BM_AnalyzeSessions(benchmark::State& state) {
    const korvale::LogText& log = Window().Memo1->Log();
    for (auto _ : state) benchmark::DoNotOptimize(korvale::AnalyzeSessions(log, WindowOptions()));
}

// The analysis with the graph's rows, and what those rows take.
void BM_AnalyzeSessionsWithGraphRows(benchmark::State& state) {
    const korvale::LogText& log = Window().Memo1->Log();
    std::size_t bytes = 0, rows = 0;
    for (auto _ : state) {
        graph::SessionSeries series;
        series.Reserve(static_cast<std::size_t>(log.LineCount()));
        const korvale::SessionAnalysis analysis = korvale::AnalyzeSessions(log, WindowOptions(), &series);
        series.Finish(analysis.sessions);
        bytes = series.ByteSize();
        rows = 0;
        for (const korvale::SessionResult& session : analysis.sessions) rows += static_cast<std::size_t>(session.rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["graph_bytes_per_row"] = static_cast<double>(bytes) / static_cast<double>(rows);
}

// What Analyze runs: the analysis with the sensors beside the graph's rows,
// in one pass; against BM_AnalyzeSessionsWithGraphRows, what the Sensors page costs.
void BM_AnalyzeWithSensorsAndGraphRows(benchmark::State& state) {
    const korvale::LogText& log = Window().Memo1->Log();
    for (auto _ : state) {
        graph::SessionSeries series;
        series.Reserve(static_cast<std::size_t>(log.LineCount()));
        korvale::AnalysisWithSensors analysis = korvale::AnalyzeWithSensors(log, WindowOptions(), &series);
        series.Finish(analysis.sessions.sessions);
        benchmark::DoNotOptimize(analysis);
    }
}

// A sensor's rows for the lane under the graph, a pass of their own: column
// 1, and what its rows take.
void BM_ReadSensorRows(benchmark::State& state) {
    const korvale::LogText& log = Window().Memo1->Log();
    korvale::ColumnRequest column;
    column.kind = korvale::ColumnRequest::Kind::Number;
    column.number = 1;
    std::size_t bytes = 0, rows = 0;
    for (auto _ : state) {
        const LaneRows read = ReadLaneRows(log, WindowOptions(), column, {});
        bytes = read.sensor->series.ByteSize();
        rows = 0;
        for (std::size_t i = 0; i < read.sensor->series.SessionCount(); ++i)
            rows += read.sensor->series.Session(i).size();
    }
    state.counters["sensor_bytes_per_row"] = static_cast<double>(bytes) / static_cast<double>(rows);
}

// The limit flags' rows that every Analyze reads, a pass for each flag column
// of the log (generate it with --limit-flags).
void BM_ReadFlagRows(benchmark::State& state) {
    const korvale::LogText& log = Window().Memo1->Log();
    std::vector<LaneColumn> flags;
    for (const korvale::SessionResult& session : korvale::ListSessions(log).sessions)
        for (const korvale::LogColumn& column : session.columns)
            if (NamesLimitFlag(column.name) && std::none_of(flags.begin(), flags.end(), [&](const LaneColumn& flag) {
                    return flag.name == column.name;
                }))
                flags.push_back({korvale::ColumnRequest::FromText(column.name), column.name});
    if (flags.empty()) {
        state.SkipWithError("the log has no limit flag");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ReadLaneRows(log, WindowOptions(), std::nullopt, flags));
    state.counters["flags"] = static_cast<double>(flags.size());
}

// A repaint of the graph at its size in the window: all sessions (arg 0) or session 1.
void BM_RepaintGraph(benchmark::State& state) {
    TForm1& window = Window();
    window.sessionList->setCurrentIndex(static_cast<int>(state.range(0)));
    QImage image(window.graphView->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) Repaint(window, image);
}

// Choosing another session: fields, note, table and graph, with the repaint
// that follows; each step goes to the next session, then back to all.
void BM_SwitchSession(benchmark::State& state) {
    TForm1& window = Window();
    QImage image(window.graphView->size(), QImage::Format_ARGB32_Premultiplied);
    int entry = 0;
    for (auto _ : state) {
        entry = (entry + 1) % window.sessionList->count();
        window.sessionList->setCurrentIndex(entry);
        if (state.range(0) != 0) Repaint(window, image);
    }
}

BENCHMARK(BM_LoadLog)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListSessions)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadListingSessions)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Analyze)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AnalyzeSessions)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AnalyzeSessionsWithGraphRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AnalyzeWithSensorsAndGraphRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadSensorRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadFlagRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RepaintGraph)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchSession)->ArgName("repaint")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunOffscreenBenchmarks(argc, argv, [] { window.reset(); });
}
