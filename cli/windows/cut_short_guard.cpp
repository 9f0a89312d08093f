#include "cli/cut_short_guard.h"

namespace korvale::cli {

// Windows reads logs into a buffer, never mapped: nothing to guard.
void GuardReadsOf(const std::string&) {}

}  // namespace korvale::cli
