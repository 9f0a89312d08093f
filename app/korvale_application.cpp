#include "korvale_application.h"

#include "failure_report.h"
#include "number_format.h"

KorvaleApplication::KorvaleApplication(int& argc, char** argv, Shell& shell)
    : QApplication(argc, argv), shell_(shell) {
    korvale::ReadDecimalSeparatorFromLocale();
}

// Only the application name is set: a display name of its own would make Qt
// append the title once more to every window caption on X11.
QString KorvaleApplication::Title() { return QCoreApplication::applicationName(); }

void KorvaleApplication::SetTitle(const QString& title) { QCoreApplication::setApplicationName(title); }

bool KorvaleApplication::notify(QObject* receiver, QEvent* event) {
    // A failed event counts as dealt with: its failure was reported.
    bool handled = true;
    RunReportingFailures(shell_, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool KorvaleApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) korvale::ReadDecimalSeparatorFromLocale();
    return QApplication::event(event);
}
