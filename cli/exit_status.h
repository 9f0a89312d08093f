#pragma once
// What korvale-cli's exit status tells a script.

namespace korvale::cli {

enum ExitStatus { kSuccess = 0, kFailure = 1, kBadArguments = 2, kNoDataLines = 3 };

}  // namespace korvale::cli
