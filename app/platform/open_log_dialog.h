#pragma once
// The open dialog of the window: remembers the file last accepted, which the
// Analyze command also reads, and asks the shell for the next one.

#include <QString>

#include "app/platform/shell.h"

class OpenLogDialog {
public:
    explicit OpenLogDialog(Shell& shell) : shell_(shell) {}

    // Shows the dialog pre-filled with FileName; on OK, FileName becomes the
    // chosen absolute path and the result is true. Cancel changes nothing.
    bool Execute(QWidget* parent);

    // The full path last accepted; empty until the first OK.
    QString FileName;

private:
    Shell& shell_;
};
