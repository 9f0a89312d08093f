#pragma once
// The general failure handler: a failure that no handler dealt with is shown
// in the error box, and the program goes on.

#include <functional>
#include <string>

#include "shell.h"

// Shows `message` completed to a sentence, under the application title, over
// the active window.
void ReportFailure(Shell& shell, const std::string& message);

// Runs `action`; an exception that leaves it is reported and goes no further.
void RunReportingFailures(Shell& shell, const std::function<void()>& action);
