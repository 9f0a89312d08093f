#pragma once
// One operation of the extended format run on the x87 and in software, on
// the same operands: the edge-case table and the differential fuzz target
// both ask this whether the two agree. The hardware is the oracle, so this
// exists only where there is one. Header-only, since the fuzz targets build
// it with flags of their own.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "analysis/numbers/extended.h"
#include "analysis/numbers/power_of_ten.h"

#ifndef KORVALE_HAS_X87_EXTENDED
#error "the differential check needs the x87 as its oracle"
#endif

namespace korvale::test {

enum class ExtendedOperation {
    Add,
    Subtract,
    Multiply,
    Divide,
    Compare,
    Negate,
    Abs,
    RoundToEven,
    RoundHalfAway,
    Exponent,
    ScaleByPowerOfTen,
    ToDouble,
    ToFloat,
    ToInteger,
    FromDouble,
    FromFloat,
    FromInteger,
    Count
};

const char* const kExtendedOperationNames[] = {
    "add",      "subtract",      "multiply",        "divide",     "compare",       "negate",
    "abs",      "round to even", "round half away", "exponent",   "scale by 10^n", "to double",
    "to float", "to integer",    "from double",     "from float", "from integer"};

// An operand in its one valid encoding: the integer bit set exactly where
// the exponent field is not 0 (no unnormals, pseudo-denormals or
// pseudo-infinities, which the analysis never makes).
inline X87Extended CanonicalOperand(std::uint16_t signAndExponent, std::uint64_t significand) {
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    if ((signAndExponent & 0x7FFF) == 0)
        significand &= ~kIntegerBit;
    else
        significand |= kIntegerBit;
    return X87Extended::FromBits(signAndExponent, significand);
}

inline SoftExtended Soft(X87Extended v) { return SoftExtended::FromBits(v.SignAndExponent(), v.Significand()); }

inline std::string ShowBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", signAndExponent, static_cast<unsigned long long>(significand));
    return text;
}
template <class Number>
std::string Show(Number v) {
    return ShowBits(v.SignAndExponent(), v.Significand());
}

// The same result: the same bits, or for NaN both NaN with the same sign.
inline bool SameResult(X87Extended hardware, SoftExtended software) {
    if (hardware.IsNaN()) return software.IsNaN() && software.SignBit() == hardware.SignBit();
    return hardware.SignAndExponent() == software.SignAndExponent() && hardware.Significand() == software.Significand();
}

inline bool SameDouble(double hardware, double software) {
    if (hardware != hardware) return software != software && std::signbit(hardware) == std::signbit(software);
    return std::memcmp(&hardware, &software, sizeof hardware) == 0;
}

// What the operands give beside the two extended numbers: an integer, a
// double or float's bits, or the power of ten, as `operation` reads them.
struct ExtendedOperands {
    X87Extended a;
    X87Extended b;
    std::uint64_t low = 0;   // the bits of a double, float or integer
    std::uint64_t high = 0;  // the upper half of a 128-bit integer
    int kind = 0;            // which integer type; the power of ten
};

// Empty when software and hardware agree on `operation`, else what differs.
// An operation whose result the language leaves undefined for the operands
// (an integer conversion out of range) is not run and agrees.
inline std::string Disagreement(ExtendedOperation operation, const ExtendedOperands& in) {
    const X87Extended a = in.a;
    const X87Extended b = in.b;
    const SoftExtended sa = Soft(a);
    const SoftExtended sb = Soft(b);
    const std::string operands = Show(a) + " " + Show(b);
    const auto compareNumbers = [&](X87Extended hardware, SoftExtended software) -> std::string {
        if (SameResult(hardware, software)) return {};
        return operands + ": x87 " + Show(hardware) + ", software " + Show(software);
    };
    const auto compareIntegers = [&](long long hardware, long long software) -> std::string {
        if (hardware == software) return {};
        return operands + ": x87 " + std::to_string(hardware) + ", software " + std::to_string(software);
    };
    switch (operation) {
        case ExtendedOperation::Add: return compareNumbers(a + b, sa + sb);
        case ExtendedOperation::Subtract: return compareNumbers(a - b, sa - sb);
        case ExtendedOperation::Multiply: return compareNumbers(a * b, sa * sb);
        case ExtendedOperation::Divide: return compareNumbers(a / b, sa / sb);
        case ExtendedOperation::Compare: {
            const int hardware = (a < b) | (a <= b) << 1 | (a > b) << 2 | (a >= b) << 3 | (a == b) << 4 | (a != b) << 5;
            const int software =
                (sa < sb) | (sa <= sb) << 1 | (sa > sb) << 2 | (sa >= sb) << 3 | (sa == sb) << 4 | (sa != sb) << 5;
            return compareIntegers(hardware, software);
        }
        case ExtendedOperation::Negate: return compareNumbers(-a, -sa);
        case ExtendedOperation::Abs: return compareNumbers(a.Abs(), sa.Abs());
        case ExtendedOperation::RoundToEven: return compareNumbers(a.RoundToEven(), sa.RoundToEven());
        case ExtendedOperation::RoundHalfAway: return compareNumbers(a.RoundHalfAway(), sa.RoundHalfAway());
        case ExtendedOperation::Exponent:
            if (!a.IsFinite() || a.IsZero()) return {};
            return compareIntegers(a.Exponent(), sa.Exponent());
        case ExtendedOperation::ScaleByPowerOfTen:
            return compareNumbers(ScaleByPowerOfTen(a, in.kind), ScaleByPowerOfTen(sa, in.kind));
        case ExtendedOperation::ToDouble: {
            const double hardware = static_cast<double>(a);
            const double software = static_cast<double>(sa);
            if (SameDouble(hardware, software)) return {};
            char text[96];
            std::snprintf(text, sizeof text, ": x87 %a, software %a", hardware, software);
            return operands + text;
        }
        case ExtendedOperation::ToFloat: {
            const float hardware = static_cast<float>(a);
            const float software = static_cast<float>(sa);
            if (SameDouble(hardware, software)) return {};
            char text[96];
            std::snprintf(text, sizeof text, ": x87 %a, software %a", static_cast<double>(hardware),
                          static_cast<double>(software));
            return operands + text;
        }
        case ExtendedOperation::ToInteger: {
            if (!a.IsFinite()) return {};
            const X87Extended magnitude = a.Abs();
            switch (in.kind & 3) {
                case 0:
                    if (!(magnitude < X87Extended(9223372036854775808.0))) return {};
                    return compareIntegers(static_cast<long long>(a), static_cast<long long>(sa));
                case 1:
                    if (!(magnitude < X87Extended(2147483648.0))) return {};
                    return compareIntegers(static_cast<int>(a), static_cast<int>(sa));
                default:
                    if (a.SignBit() || !(a < X87Extended(18446744073709551616.0))) return {};
                    return compareIntegers(static_cast<long long>(static_cast<unsigned long long>(a)),
                                           static_cast<long long>(static_cast<unsigned long long>(sa)));
            }
        }
        case ExtendedOperation::FromDouble: {
            double x;
            std::memcpy(&x, &in.low, sizeof x);
            return compareNumbers(X87Extended(x), SoftExtended(x));
        }
        case ExtendedOperation::FromFloat: {
            float x;
            const auto bits = static_cast<std::uint32_t>(in.low);
            std::memcpy(&x, &bits, sizeof x);
            return compareNumbers(X87Extended(x), SoftExtended(x));
        }
        case ExtendedOperation::FromInteger: {
            const unsigned __int128 wide = (static_cast<unsigned __int128>(in.high) << 64) | in.low;
            switch (in.kind & 3) {
                case 0:
                    return compareNumbers(X87Extended(static_cast<long long>(in.low)),
                                          SoftExtended(static_cast<long long>(in.low)));
                case 1:
                    return compareNumbers(X87Extended(static_cast<unsigned long long>(in.low)),
                                          SoftExtended(static_cast<unsigned long long>(in.low)));
                case 2:
                    return compareNumbers(X87Extended(static_cast<__int128>(wide)),
                                          SoftExtended(static_cast<__int128>(wide)));
                default: return compareNumbers(X87Extended(wide), SoftExtended(wide));
            }
        }
        case ExtendedOperation::Count: break;
    }
    return {};
}

}  // namespace korvale::test
