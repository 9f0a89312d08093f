/*
 * Passes argv on as strings, leaving out the program's name.
 */
#include "cli/arguments.h"

namespace korvale::cli {

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

}  // namespace korvale::cli
