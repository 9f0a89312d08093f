#pragma once
// A finite double as the shortest text that reads back as the same double,
// written as std::to_chars(first, last, value) writes it: fixed or
// scientific ("1.5e-07"), whichever is shorter, fixed on a tie. Our own,
// since the C++ library of emscripten 3.1.6 (libc++ 14) has no to_chars for
// floating-point numbers.

#include <string>

namespace korvale::cli {

std::string ShortestDouble(double value);

}  // namespace korvale::cli
