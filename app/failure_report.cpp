#include "failure_report.h"

#include <QApplication>

#include "error_text.h"
#include "korvale_application.h"

void ReportFailure(Shell& shell, const std::string& message) {
    const QString text = QString::fromLocal8Bit(korvale::ErrorBoxText(message));
    shell.ShowError(QApplication::activeWindow(), KorvaleApplication::Title(), text);
}
