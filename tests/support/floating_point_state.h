#pragma once
// The caller's side of the floating-point environment, which the analysis
// must leave as it found it: read by the tests and the fuzz targets alike.
// Header-only, since the fuzz targets build it with flags of their own.

#include <xmmintrin.h>

#include <cfenv>
#include <cstdio>
#include <ostream>
#include <string>

#include "analysis/numbers/x87_control.h"

namespace korvale::test {

// What a caller can observe of the environment: the x87 control word
// (precision, rounding, masks) and exception flags, the SSE control/status
// register, and the rounding mode and flags as <cfenv> reports them.
struct FloatingPointState {
    x87::ControlWord x87Control = 0;
    unsigned short x87Flags = 0;
    unsigned mxcsr = 0;
    int rounding = 0;
    int raised = 0;

    static FloatingPointState Now() {
        FloatingPointState state;
        state.x87Control = x87::GetControlWord();
        unsigned short status;
        asm volatile("fnstsw %0" : "=m"(status));
        state.x87Flags = static_cast<unsigned short>(status & FE_ALL_EXCEPT);
        state.mxcsr = _mm_getcsr();
        state.rounding = std::fegetround();
        state.raised = std::fetestexcept(FE_ALL_EXCEPT);
        return state;
    }

    bool operator==(const FloatingPointState&) const = default;

    // The same rounding and precision, whatever the exception flags.
    bool SameControls(const FloatingPointState& other) const {
        constexpr unsigned kMxcsrFlags = 0x3F;
        return x87Control == other.x87Control && rounding == other.rounding &&
               (mxcsr & ~kMxcsrFlags) == (other.mxcsr & ~kMxcsrFlags);
    }

    std::string Describe() const {
        char text[128];
        std::snprintf(text, sizeof text, "x87 cw %04X sw-flags %02X mxcsr %08X round %d raised %02X", x87Control,
                      x87Flags, mxcsr, rounding, raised);
        return text;
    }

    // How GoogleTest shows a state that differs.
    friend std::ostream& operator<<(std::ostream& out, const FloatingPointState& state) {
        return out << state.Describe();
    }
};

// A caller whose environment is unlike the one the conversions need: rounding
// upward, x87 precision cut to double, and some exception flags already
// raised. The environment from before comes back on destruction.
class ForeignFloatingPointEnvironment {
public:
    ForeignFloatingPointEnvironment() {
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
    ~ForeignFloatingPointEnvironment() {
        std::fesetenv(&saved_);
        x87::SetControlWord(savedControl_);
        // MinGW-w64's fesetenv leaves this register as it finds it.
        _mm_setcsr(savedMxcsr_);
    }
    ForeignFloatingPointEnvironment(const ForeignFloatingPointEnvironment&) = delete;
    ForeignFloatingPointEnvironment& operator=(const ForeignFloatingPointEnvironment&) = delete;

private:
    std::fenv_t saved_;
    x87::ControlWord savedControl_;
    unsigned savedMxcsr_;
};

// The fuzz targets' caller: from the default environment, a rounding mode and
// sticky flags chosen by `selector`, and sometimes x87 double precision.
// RestoreFloatingPoint goes back to the default.
inline void DisturbFloatingPoint(unsigned selector) {
    static const int kModes[] = {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO, FE_TONEAREST};
    std::fesetenv(FE_DFL_ENV);
    std::fesetround(kModes[selector & 3]);
    std::feraiseexcept((selector & 4) ? (FE_INEXACT | FE_DIVBYZERO) : FE_INEXACT);
    if (selector & 8) {
        const x87::ControlWord word = x87::GetControlWord();
        x87::SetControlWord(static_cast<x87::ControlWord>((word & ~x87::kPrecisionMask) | x87::kPrecisionDouble));
    }
}

inline void RestoreFloatingPoint() { std::fesetenv(FE_DFL_ENV); }

}  // namespace korvale::test
