#pragma once
// Small helpers shared by the fuzz targets.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace korvale_fuzz {

// Reports a broken property with the input that broke it and stops, so that
// libFuzzer keeps the input as a crash.
[[noreturn]] inline void Fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "\n*** property broken: %s\n", what);
    if (!detail.empty()) {
        std::fprintf(stderr, "*** detail: ");
        for (const char c : detail) {
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0x20 && b < 0x7F && b != '\\')
                std::fputc(c, stderr);
            else
                std::fprintf(stderr, "\\x%02X", b);
        }
        std::fputc('\n', stderr);
    }
    std::abort();
}

// A failure's message as what() can give it: a C string, so it ends at the
// first NUL of the text it names.
inline std::string AsWhat(const std::string& message) { return message.substr(0, message.find('\0')); }

#define KORVALE_CHECK(condition, detail)                              \
    do {                                                              \
        if (!(condition)) ::korvale_fuzz::Fail(#condition, (detail)); \
    } while (0)

}  // namespace korvale_fuzz
