#pragma once
// Made-up file contents for the cases of broken input.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvale::test {

// `size` bytes of every value but NUL, CR and LF, in no order; the same seed
// gives the same bytes.
std::string Garbage(std::size_t size, unsigned seed);

// The ASCII text as UTF-16LE behind its byte order mark, as an editor may
// save a log.
std::string Utf16Le(std::string_view ascii);

}  // namespace korvale::test
