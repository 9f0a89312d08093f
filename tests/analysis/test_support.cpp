#include "test_support.h"

#include <xmmintrin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>


#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define KORVALE_HAVE_VALGRIND_H 1
#endif

namespace korvale::test {

ForeignFloatingPointEnvironment::ForeignFloatingPointEnvironment() {
    std::fegetenv(&saved_);
    savedControl_ = x87::GetControlWord();
    savedMxcsr_ = _mm_getcsr();
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_UPWARD);
    // Read back after the rounding change, which the x87 control word holds too.
    x87::SetControlWord(
        static_cast<x87::ControlWord>((x87::GetControlWord() & ~x87::kPrecisionMask) | x87::kPrecisionDouble));
    std::feraiseexcept(FE_DIVBYZERO | FE_UNDERFLOW);
}

ForeignFloatingPointEnvironment::~ForeignFloatingPointEnvironment() {
    std::fesetenv(&saved_);
    x87::SetControlWord(savedControl_);
    // MinGW-w64's fesetenv leaves this register as it finds it.
    _mm_setcsr(savedMxcsr_);
}

FloatingPointState ForeignFloatingPointEnvironment::Current() {
    FloatingPointState state;
    state.rounding = std::fegetround();
    state.flags = std::fetestexcept(FE_ALL_EXCEPT);
    state.x87Control = x87::GetControlWord();
    state.mxcsr = _mm_getcsr();
    return state;
}

bool UnderValgrind() {
#ifdef KORVALE_HAVE_VALGRIND_H
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

Extended ReferenceStrtold(const std::string& text) {
    char* end = nullptr;
    const Extended value = std::strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size()) throw std::invalid_argument("reference cannot read " + text);
    return value;
}

bool SameBits(Extended a, Extended b) {
    // The 80-bit value sits in the first ten bytes; the rest is padding.
    return std::memcmp(&a, &b, 10) == 0;
}

std::string Bits(Extended v) {
    unsigned char bytes[10];
    std::memcpy(bytes, &v, 10);
    char text[32];
    std::snprintf(text, sizeof text, "%02x%02x:%02x%02x%02x%02x%02x%02x%02x%02x", bytes[9], bytes[8],
                  bytes[7], bytes[6], bytes[5], bytes[4], bytes[3], bytes[2], bytes[1], bytes[0]);
    return text;
}

std::string SwapSeparators(std::string_view text) {
    std::string swapped(text);
    for (char& c : swapped) {
        if (c == ',')
            c = '.';
        else if (c == '.')
            c = ',';
    }
    return swapped;
}

std::vector<std::string> LinesOf(const LogText& log) {
    std::vector<std::string> lines;
    for (int i = 0; i < log.LineCount(); ++i) lines.push_back(log.LineAt(i));
    return lines;
}

ScratchDirectory::ScratchDirectory() {
    // A random name that no other directory has yet; create_directory says
    // whether it made the directory or found one there.
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = temporary / ("korvale-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("cannot create a scratch directory in " + temporary.string());
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::Write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

}  // namespace korvale::test
