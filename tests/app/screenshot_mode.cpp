/*
 * Drives the main window over a fake shell: the log's path is queued as the shell's answer, then
 * clicks open and analyse the log, a page comes to the front, and the event loop runs on.
 * Background work is waited for between steps, since later ones use what earlier ones loaded. An
 * unknown sensor or a recorded error returns 1 before "ready" is printed.
 */
#include "tests/app/screenshot_mode.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/app/fake_shell.h"
#include "app/window/form1.h"

int RunScreenshotMode(const char* logPath, int page, const char* sensor) {
    FakeShell& shell = TestShell();
    const std::unique_ptr<TForm1> window = TForm1::Create(shell);
    window->show();
    shell.answers.push_back(QFileInfo(QString::fromLocal8Bit(logPath)).absoluteFilePath());
    // Handles events instead of sleeping, so the window's thread can still take the work's result.
    const auto awaitWork = [&window] {
        while (window->work->Running()) QApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    window->Button1->click();
    awaitWork();
    window->Button2->click();
    awaitWork();
    window->PageControl1->setCurrentIndex(std::max(page, 0));
    awaitWork();  // the Sensors page reads the sensors when it comes to the front
    if (sensor != nullptr) {
        // Part of an entry is enough: "GPU temperature" finds "2 · GPU temperature (°C)". No match
        // gives -1.
        const int entry = window->sensorList->findText(QString::fromUtf8(sensor), Qt::MatchContains);
        if (entry < 0) {
            std::fprintf(stderr, "no sensor named %s\n", sensor);
            return 1;
        }
        window->sensorList->setCurrentIndex(entry);
        awaitWork();
    }
    if (page < 0) {
        // Reporting 2 of 5 holds the bar at 40 %. The loop never returns a delivery, so an
        // awaitWork after this would keep waiting.
        window->work->showAfterMs = 0;
        window->work->Start([](korvale::WorkProgress& progress, const BackgroundJob::Send&) -> BackgroundJob::Delivery {
            for (;;) {
                progress.Report(2, 5);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    if (window->PageControl1->currentWidget() == window->comparePage) {
        // The log opened against the other sample, compared.
        const QString other =
            QFileInfo(QFileInfo(QString::fromLocal8Bit(logPath)).dir(), "example.hml").absoluteFilePath();
        ComparePage& compare = *window->comparePage;
        const auto wait = [&compare] {
            while (compare.progress->isVisibleTo(&compare)) QApplication::processEvents(QEventLoop::AllEvents, 50);
        };
        compare.addOpenLogButton->click();
        wait();
        compare.AddLogs({other});
        wait();
        // A sensor beside the frame rate, as a comparison of setups would take it.
        compare.sensorList->setCurrentText(QStringLiteral("GPU temperature"));
        compare.compareButton->click();
        wait();
    }
    if (!shell.errors.empty()) {
        std::fprintf(stderr, "%s\n", qPrintable(shell.errors.front().text));
        return 1;
    }
    // Time for the window system to map and paint the window.
    QTimer::singleShot(1000, [] {
        std::puts("ready");
        // A piped stdout is buffered and exec keeps the process alive, so a reader would not see
        // the line without the flush.
        std::fflush(stdout);
    });
    return QApplication::exec();
}
