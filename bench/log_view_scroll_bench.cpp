// How fast the log view opens a large log and paints after a jump.
//
// The log is generated once in the temporary folder: KORVALE_BENCH_LOG_MB
// megabytes (100 by default) of lines like a real log's, about 465 bytes each;
// KORVALE_BENCH_LOG names an existing log to use instead. Runs offscreen
// unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/log_view/log_view.h"
#include "bench/offscreen_benchmarks.h"

namespace {

std::string SampleLine(long index) {
    char head[64];
    std::snprintf(head, sizeof head, "80, %02ld-06-2023 %02ld:%02ld:%02ld, %7.3f ", index % 28 + 1, index / 3600 % 24,
                  index / 60 % 60, index % 60, 40.0 + static_cast<double>(index % 997) / 10.0);
    std::string line = head;
    for (int field = 0; line.size() < 460; ++field)
        line += ", " + std::to_string(1000 + (index * 7 + field) % 9000) + ".000";
    return line +
           " \xB0"
           "C\r\n";
}

class SampleLog {
public:
    SampleLog() {
        if (const char* given = std::getenv("KORVALE_BENCH_LOG")) {
            path_ = given;
            return;
        }
        const char* megabytes = std::getenv("KORVALE_BENCH_LOG_MB");
        const long size = (megabytes ? std::atol(megabytes) : 100) << 20;
        path_ = QDir::temp().filePath("korvale_log_view_bench.hml").toStdString();
        owned_ = true;
        std::ofstream out(path_, std::ios::binary);
        std::string block;
        for (long index = 0, written = 0; written < size; ++index) {
            block += SampleLine(index);
            if (block.size() > (1 << 20)) {
                out << block;
                written += static_cast<long>(block.size());
                block.clear();
            }
        }
    }
    ~SampleLog() {
        if (owned_) std::remove(path_.c_str());
    }
    SampleLog(const SampleLog&) = delete;
    SampleLog& operator=(const SampleLog&) = delete;

    QString Path() const { return QString::fromStdString(path_); }

private:
    std::string path_;
    bool owned_ = false;
};

const SampleLog& Log() {
    static const SampleLog log;
    return log;
}

long ResidentBytes() {
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// A view of the form's size holding the sample log.
struct LoadedView {
    LoadedView() {
        view.resize(961, 541);
        image = QImage(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.show();
        view.LoadLogFile(Log().Path());
    }
    void Paint() { view.render(&image); }

    LogView view;
    QImage image;
};

// Shared by the scrolling benchmarks, so that the log is loaded once; it must
// go before the application does.
std::unique_ptr<LoadedView> shared;

LoadedView& Shared() {
    if (!shared) shared = std::make_unique<LoadedView>();
    return *shared;
}

void BM_LoadLogFile(benchmark::State& state) {
    LogView view;
    view.resize(961, 541);
    view.show();
    const long idle = ResidentBytes();
    for (auto _ : state) {
        state.PauseTiming();
        view.ClearLog();
        state.ResumeTiming();
        view.LoadLogFile(Log().Path());
    }
    state.counters["lines"] = view.LineCount();
    state.counters["MB"] = static_cast<double>(view.Log().Text().size()) / (1 << 20);
    state.counters["RSS_MB_over_idle"] = static_cast<double>(ResidentBytes() - idle) / (1 << 20);
}
BENCHMARK(BM_LoadLogFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// Load and first paint, as the user sees it after choosing the file.
void BM_LoadAndFirstPaint(benchmark::State& state) {
    LogView view;
    view.resize(961, 541);
    view.show();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        view.ClearLog();
        state.ResumeTiming();
        view.LoadLogFile(Log().Path());
        view.render(&image);
    }
}
BENCHMARK(BM_LoadAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// Dragging the slider to a place (in thousandths of the log) and painting
// there; every other jump goes back to the top, so nothing is laid out yet.
void BM_JumpAndPaint(benchmark::State& state) {
    LoadedView& loaded = Shared();
    QScrollBar* bar = loaded.view.verticalScrollBar();
    const int target = static_cast<int>(static_cast<long>(bar->maximum()) * state.range(0) / 1000);
    for (auto _ : state) {
        bar->setValue(target);
        loaded.Paint();
        state.PauseTiming();
        bar->setValue(0);
        loaded.Paint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_JumpAndPaint)->Arg(1000)->Arg(500)->Unit(benchmark::kMicrosecond);

// Paging down through the log with the keyboard, one page and a paint per step.
void BM_PageDownAndPaint(benchmark::State& state) {
    LoadedView& loaded = Shared();
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    for (auto _ : state) {
        QApplication::sendEvent(&loaded.view, &pageDown);
        loaded.Paint();
    }
}
BENCHMARK(BM_PageDownAndPaint)->Unit(benchmark::kMicrosecond);

// Ctrl+End then Ctrl+Home, each followed by a paint.
void BM_EndAndHomeAndPaint(benchmark::State& state) {
    LoadedView& loaded = Shared();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    for (auto _ : state) {
        QApplication::sendEvent(&loaded.view, &end);
        loaded.Paint();
        QApplication::sendEvent(&loaded.view, &home);
        loaded.Paint();
    }
}
BENCHMARK(BM_EndAndHomeAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunOffscreenBenchmarks(argc, argv, [] { shared.reset(); });
}
