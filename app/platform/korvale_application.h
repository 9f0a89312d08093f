#pragma once
// The application object: the title, the icon, the hint timing, the message
// loop, and the net that reports any failure escaping the handling of an event.

#include <QApplication>

#include "app/platform/shell.h"

class KorvaleApplication : public QApplication {
    Q_OBJECT
public:
    // Gives every window the application icon, shows hints after a 500 ms
    // rest, lets Return press the focused push button, and reads the decimal
    // separator of the user's locale.
    KorvaleApplication(int& argc, char** argv, Shell& shell);

    // The title as last set: the window caption and the error box's caption.
    static QString Title();
    static void SetTitle(const QString& title);

    // Any exception that leaves the handling of an event goes to the error box,
    // and the loop goes on with the next event. Qt's GUI and widget libraries
    // are built without exception support on common distributions, so a
    // failure that unwinds through their code skips its clean-up: handlers
    // called from a widget's signal report their failures where they are
    // called (see TForm1), and this is the net for everything else.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    // Reads the decimal separator again when the locale changes.
    bool event(QEvent* event) override;

private:
    Shell& shell_;
};
