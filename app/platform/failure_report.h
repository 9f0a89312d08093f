#pragma once
// The general failure handler: a failure that no handler dealt with is shown
// in the error box, and the program goes on.

#include <QString>
#include <functional>
#include <string>

#include "app/platform/shell.h"

// Shows `message` completed to a sentence, under `title` (the application
// title, read back by the caller), over the active window.
void ReportFailure(Shell& shell, const QString& title, const std::string& message);

// Runs `action`; an exception that leaves it is reported and goes no further.
// True when `action` ran to its end.
bool RunReportingFailures(Shell& shell, const QString& title, const std::function<void()>& action);
