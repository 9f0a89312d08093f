/*
 * Turns exceptions into the shell's error box, so that a failing action returns to its caller
 * normally instead of throwing.
 */
#include "failure_report.h"

#include <QApplication>
#include <exception>

#include "error_text.h"
#include "korvale_application.h"

void ReportFailure(Shell& shell, const std::string& message) {
    const QString text = QString::fromLocal8Bit(korvale::ErrorBoxText(message));
    shell.ShowError(QApplication::activeWindow(), KorvaleApplication::Title(), text);
}

void RunReportingFailures(Shell& shell, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& failure) {
        ReportFailure(shell, failure.what());
    } catch (...) {
        // What is thrown outside std::exception carries no readable message, hence the fixed text.
        ReportFailure(shell, "Unknown failure");
    }
}
