#pragma once
// main() of a benchmark of Qt widgets: runs offscreen unless QT_QPA_PLATFORM
// says otherwise, and lets the benchmark drop its widgets while the
// application that they need still lives.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

inline int RunOffscreenBenchmarks(int argc, char** argv, const std::function<void()>& dropWidgets) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dropWidgets();
    return 0;
}
