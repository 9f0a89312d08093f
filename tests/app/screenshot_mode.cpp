#include "tests/app/screenshot_mode.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "tests/app/fake_shell.h"
#include "app/window/form1.h"

int RunScreenshotMode(const char* logPath, int page) {
    FakeShell& shell = TestShell();
    const std::unique_ptr<TForm1> window = TForm1::Create(shell);
    window->show();
    shell.answers.push_back(QFileInfo(QString::fromLocal8Bit(logPath)).absoluteFilePath());
    window->Button1->click();
    window->Button2->click();
    window->PageControl1->setCurrentIndex(page);
    if (!shell.errors.empty()) {
        std::fprintf(stderr, "%s\n", qPrintable(shell.errors.front().text));
        return 1;
    }
    // Time for the window system to map and paint the window.
    QTimer::singleShot(1000, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
