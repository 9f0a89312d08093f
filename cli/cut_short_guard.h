#pragma once
// korvale-cli reads a log mapped into memory where the system allows it. A
// log that another program cuts short while it is read would then end the
// process with a bus error; the guard reports it as a failure to read that
// file instead, and ends with the failure status.

#include <string>

namespace korvale::cli {

// The file read from now on, named in the report.
void GuardReadsOf(const std::string& file);

}  // namespace korvale::cli
