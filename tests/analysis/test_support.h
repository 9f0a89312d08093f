#pragma once
// Helpers shared by the analysis tests: the caller's floating-point
// environment, a reference decimal conversion and scratch files.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "extended.h"
#include "log_text.h"
#include "x87_control.h"

namespace korvale::test {

// What a caller can observe of the floating-point environment.
struct FloatingPointState {
    int rounding = 0;
    int flags = 0;
    x87::ControlWord x87Control = 0;
    unsigned mxcsr = 0;
    bool operator==(const FloatingPointState&) const = default;
};

// A caller whose environment is unlike the one the conversions need: rounding
// upward, x87 precision cut to double, and some exception flags already
// raised. The test's own environment comes back on destruction.
class ForeignFloatingPointEnvironment {
public:
    ForeignFloatingPointEnvironment();
    ~ForeignFloatingPointEnvironment();
    ForeignFloatingPointEnvironment(const ForeignFloatingPointEnvironment&) = delete;
    ForeignFloatingPointEnvironment& operator=(const ForeignFloatingPointEnvironment&) = delete;

    static FloatingPointState Current();

private:
    std::fenv_t saved_;
    x87::ControlWord savedControl_;
    unsigned savedMxcsr_;
};

// valgrind computes x87 extended numbers in double precision and keeps no
// floating-point exception flags, so results that rest on the extended range,
// its precision or its flags cannot be checked there.
bool UnderValgrind();
#define KORVALE_SKIP_UNDER_VALGRIND()                                                         \
    if (::korvale::test::UnderValgrind())                                                     \
    GTEST_SKIP() << "valgrind emulates x87 extended arithmetic in double precision, without " \
                    "exception flags"

// The C library's correctly rounded conversion (glibc's, or MinGW-w64's own
// on Windows) in the "C" locale, which no test changes; `text` uses "." as
// its decimal point.
Extended ReferenceStrtold(const std::string& text);

// Bit-for-bit equality of two extended numbers, sign of zero included.
bool SameBits(Extended a, Extended b);
std::string Bits(Extended v);

// The text with "," and "." swapped: a case written for one separator, read
// under the other.
std::string SwapSeparators(std::string_view text);

// The lines of a log text as the log object hands them out.
std::vector<std::string> LinesOf(const LogText& log);

// A fresh directory under the system's temporary folder, removed with all it
// holds on destruction.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes `bytes` to a file of that name in the directory; returns its path.
    std::string Write(const std::string& name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

}  // namespace korvale::test
