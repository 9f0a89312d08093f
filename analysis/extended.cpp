/*
 * Sets the x87 unit to extended precision and rounding to nearest for an object's lifetime.
 * Exception flags start cleared, so the checks see what was raised since; destruction restores the
 * caller's environment.
 */
#include "extended.h"

#include <fpu_control.h>

namespace korvale {

ExtendedArithmetic::ExtendedArithmetic() {
    std::feholdexcept(&callerEnvironment_);
    std::fesetround(FE_TONEAREST);
    fpu_control_t control;
    _FPU_GETCW(control);
    control = (control & ~_FPU_DOUBLE & ~_FPU_SINGLE) | _FPU_EXTENDED;
    _FPU_SETCW(control);
}

ExtendedArithmetic::~ExtendedArithmetic() { std::fesetenv(&callerEnvironment_); }

bool ExtendedArithmetic::OverflowOrInvalidRaised() {
    return std::fetestexcept(FE_OVERFLOW | FE_INVALID) != 0;
}

bool ExtendedArithmetic::OverflowRaised() { return std::fetestexcept(FE_OVERFLOW) != 0; }

}  // namespace korvale
