#pragma once
// The command line as the options parser reads it.

#include <string>
#include <vector>

namespace korvale::cli {

// The arguments after the program's name. On Windows they are read as UTF-16
// from the system and given as UTF-8, so that file names outside the ANSI code
// page arrive whole; on Linux they are the bytes given.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace korvale::cli
