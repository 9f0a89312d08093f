#pragma once

// Shows the main window with the log at `logPath` opened and analysed, prints
// "ready" once it has been painted, and runs until the process is ended.
int RunScreenshotMode(const char* logPath);
