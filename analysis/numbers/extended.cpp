#include "analysis/numbers/extended.h"

#include <xmmintrin.h>

#include "analysis/numbers/x87_control.h"

namespace korvale {

ExtendedArithmetic::ExtendedArithmetic() : callerMxcsr_(_mm_getcsr()) {
    std::feholdexcept(&callerEnvironment_);
    std::fesetround(FE_TONEAREST);
    x87::SetControlWord(
        static_cast<x87::ControlWord>((x87::GetControlWord() & ~x87::kPrecisionMask) | x87::kPrecisionExtended));
}

ExtendedArithmetic::~ExtendedArithmetic() {
    std::fesetenv(&callerEnvironment_);
    _mm_setcsr(callerMxcsr_);
}

bool ExtendedArithmetic::OverflowOrInvalidRaised() { return std::fetestexcept(FE_OVERFLOW | FE_INVALID) != 0; }

}  // namespace korvale
