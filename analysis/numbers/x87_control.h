#pragma once
// The x87 control word, which <cfenv> does not reach: its precision field
// decides whether long double arithmetic keeps all 64 significand bits.
// GCC and Clang on x86-64 take this on Linux and Windows alike.

namespace korvale::x87 {

using ControlWord = unsigned short;

constexpr ControlWord kPrecisionMask = 0x0300;
constexpr ControlWord kPrecisionDouble = 0x0200;
constexpr ControlWord kPrecisionExtended = 0x0300;
constexpr ControlWord kRoundingMask = 0x0C00;  // 0: to nearest

inline ControlWord GetControlWord() {
    ControlWord word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline void SetControlWord(ControlWord word) { asm volatile("fldcw %0" : : "m"(word)); }

}  // namespace korvale::x87
