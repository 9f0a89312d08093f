#include "app/platform/korvale_application.h"

#include <QIcon>

#include "app/platform/failure_report.h"
#include "app/widgets/hint_style.h"
#include "analysis/numbers/number_format.h"
#include "app/widgets/return_presses_buttons.h"

KorvaleApplication::KorvaleApplication(int& argc, char** argv, Shell& shell) : QApplication(argc, argv), shell_(shell) {
    // The pictures are compiled into a static library; naming them here keeps
    // the linker from leaving them out.
    Q_INIT_RESOURCE(korvale);
    QIcon icon;
    for (const int size : {128, 64, 48, 32, 24, 16})
        icon.addFile(QStringLiteral(":/korvale/icons/korvale-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
    setStyle(new HintStyle);
    installEventFilter(new ReturnPressesButtons(this));
    korvale::ReadDecimalSeparatorFromLocale();
}

// Only the application name is set: a display name of its own would make Qt
// append the title once more to every window caption on X11.
QString KorvaleApplication::Title() { return QCoreApplication::applicationName(); }

void KorvaleApplication::SetTitle(const QString& title) { QCoreApplication::setApplicationName(title); }

bool KorvaleApplication::notify(QObject* receiver, QEvent* event) {
    // A failed event counts as dealt with: its failure was reported.
    bool handled = true;
    RunReportingFailures(shell_, Title(), [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool KorvaleApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) korvale::ReadDecimalSeparatorFromLocale();
    return QApplication::event(event);
}
