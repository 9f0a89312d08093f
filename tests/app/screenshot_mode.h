#pragma once

// Shows the main window with the log at `logPath` opened and analysed and the
// page `page` in front, the Sensor list at the entry that names `sensor`
// where one is given, prints "ready" once it has been painted, and runs until
// the process is ended.
int RunScreenshotMode(const char* logPath, int page, const char* sensor = nullptr);
