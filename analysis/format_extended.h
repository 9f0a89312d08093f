#pragma once

#include <string>

#include "extended.h"

namespace korvale {

// v as a text of at most 15 significant digits with the process-wide decimal
// separator: "60", "59,6666666666667", "1E-5", "1,23456789012346E15".
// The caller's floating-point environment is left as it was.
std::string FormatExtended(Extended v);

// The same with the separator given, such as "." for a file that a program reads.
std::string FormatExtended(Extended v, char separator);

}  // namespace korvale
