#pragma once

// Shows the main window with the log at `logPath` opened and analysed and the
// page `page` in front, the Sensor list at the entry that names `sensor`
// where one is given, prints "ready" once it has been painted, and runs until
// the process is ended. A negative page shows the first page with a work
// under way that stays at 40 % until it is cancelled, for the progress bar.
int RunScreenshotMode(const char* logPath, int page, const char* sensor = nullptr);
