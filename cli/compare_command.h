#pragma once
// korvale-cli --compare: analyses the logs of each set and prints the
// comparison.

#include "cli/options.h"

namespace korvale::cli {

// Returns the exit status. Without --keep-going a file that fails stops the
// comparison before anything is printed.
int CompareLogs(const Options& options);

}  // namespace korvale::cli
