#pragma once

#include <string>

#include "shell.h"

// Shows a failure that no handler dealt with in the error box: its message
// completed to a sentence, under the application title, over the active window.
void ReportFailure(Shell& shell, const std::string& message);
