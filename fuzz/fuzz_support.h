#pragma once
// Small helpers shared by the fuzz targets.

#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "x87_control.h"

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

#define KORVALE_CHECK(condition, detail)                                   \
    do {                                                                   \
        if (!(condition)) ::korvale_fuzz::Fail(#condition, (detail));      \
    } while (0)

// The parts of the floating-point environment a caller can observe: x87
// control word (precision, rounding, masks), x87 exception flags, and the
// SSE control/status register.
struct FloatingPointState {
    unsigned short x87Control = 0;
    unsigned short x87Flags = 0;
    unsigned int mxcsr = 0;
    int rounding = 0;
    int raised = 0;

    static FloatingPointState Now() {
        FloatingPointState state;
        state.x87Control = korvale::x87::GetControlWord();
        unsigned short status;
        asm volatile("fnstsw %0" : "=m"(status));
        state.x87Flags = status & FE_ALL_EXCEPT;
        asm volatile("stmxcsr %0" : "=m"(state.mxcsr));
        state.rounding = std::fegetround();
        state.raised = std::fetestexcept(FE_ALL_EXCEPT);
        return state;
    }

    bool operator==(const FloatingPointState&) const = default;

    std::string Describe() const {
        char text[128];
        std::snprintf(text, sizeof text, "x87 cw %04X sw-flags %02X mxcsr %08X round %d raised %02X",
                      x87Control, x87Flags, mxcsr, rounding, raised);
        return text;
    }
};

// Puts the caller's side of the environment into an unusual state that the
// code under test must leave alone: a rounding mode and sticky flags chosen
// by `selector`, and sometimes x87 double precision.
inline void DisturbFloatingPoint(unsigned selector) {
    static const int kModes[] = {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO, FE_TONEAREST};
    std::fesetenv(FE_DFL_ENV);
    std::fesetround(kModes[selector & 3]);
    std::feraiseexcept((selector & 4) ? (FE_INEXACT | FE_DIVBYZERO) : FE_INEXACT);
    if (selector & 8) {
        const korvale::x87::ControlWord word = korvale::x87::GetControlWord();
        korvale::x87::SetControlWord((word & ~korvale::x87::kPrecisionMask) | korvale::x87::kPrecisionDouble);
    }
}

inline void RestoreFloatingPoint() { std::fesetenv(FE_DFL_ENV); }

}  // namespace korvale_fuzz
