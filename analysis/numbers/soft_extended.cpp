#include "analysis/numbers/soft_extended.h"

#include <bit>
#include <cstring>
#include <utility>

namespace korvale {

using U128 = unsigned __int128;

// The shared last step of every operation: an exact or sticky result, its
// significand `high` (integer bit set, or zero) followed by 64 more bits
// `rest` whose lowest is set when anything below them was not zero, worth
// high.rest × 2^(exponent - bias - 63). Rounded once, to nearest even, at the
// 64th bit, or at the subnormal one when the exponent is below the range.
struct SoftExtendedRounding {
    static SoftExtended Round(bool negative, int exponent, std::uint64_t high, std::uint64_t rest) {
        const std::uint16_t sign = negative ? SoftExtended::kSignBit : 0;
        if (high == 0 && rest == 0) return SoftExtended::FromBits(sign, 0);
        if (exponent <= 0) {
            // Subnormal: the significand moves right until the exponent is 1.
            const int shift = 1 - exponent;
            if (shift >= 128) {
                rest = 1;  // only sticky bits are left
                high = 0;
            } else if (shift >= 64) {
                const int s = shift - 64;
                const std::uint64_t lost = rest | (s == 0 ? 0 : high << (64 - s));
                rest = (high >> s) | (lost != 0);
                high = 0;
            } else {
                const std::uint64_t lost = rest << (64 - shift);
                rest = (rest >> shift) | (high << (64 - shift)) | (lost != 0);
                high >>= shift;
            }
            exponent = 0;
        }
        constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
        if (rest > kHalf || (rest == kHalf && (high & 1))) {
            ++high;
            if (high == 0) {  // carried out of the significand
                high = SoftExtended::kIntegerBit;
                ++exponent;
            } else if (exponent == 0 && high == SoftExtended::kIntegerBit) {
                exponent = 1;  // rounded up from the largest subnormal
            }
        }
        if (exponent >= SoftExtended::kMaxExponent)
            return SoftExtended::FromBits(sign | SoftExtended::kMaxExponent, SoftExtended::kIntegerBit);
        return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | exponent), high);
    }

    // A 128-bit significand with its top bit anywhere, worth m × 2^(exponent - bias - 127).
    static SoftExtended RoundWide(bool negative, int exponent, U128 m) {
        if (m == 0) return SoftExtended::FromBits(negative ? SoftExtended::kSignBit : 0, 0);
        const int lead = LeadingZeros(m);
        m <<= lead;
        return Round(negative, exponent - lead, static_cast<std::uint64_t>(m >> 64), static_cast<std::uint64_t>(m));
    }

    static int LeadingZeros(U128 m) {
        const auto high = static_cast<std::uint64_t>(m >> 64);
        return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
    }

    // The significand with its integer bit at the top and the exponent that
    // goes with it, for a finite nonzero value (subnormals are normalized).
    static std::uint64_t Normalized(SoftExtended v, int& exponent) {
        exponent = v.BiasedExponent();
        std::uint64_t m = v.significand_;
        if (exponent == 0) {
            const int lead = std::countl_zero(m);
            m <<= lead;
            exponent = 1 - lead;
        }
        return m;
    }

    // The NaN an operation gives when an operand is one: the quiet one, or the
    // one with the larger significand, made quiet.
    static SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
        const auto quiet = [](SoftExtended v) {
            v.significand_ |= SoftExtended::kQuietBit;
            return v;
        };
        if (!b.IsNaN()) return quiet(a);
        if (!a.IsNaN()) return quiet(b);
        const bool aQuiet = (a.significand_ & SoftExtended::kQuietBit) != 0;
        const bool bQuiet = (b.significand_ & SoftExtended::kQuietBit) != 0;
        if (aQuiet != bQuiet) return aQuiet ? a : b;
        if (a.significand_ != b.significand_) return quiet(a.significand_ > b.significand_ ? a : b);
        return quiet(a.SignBit() ? b : a);
    }

    static SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract) {
        if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
        if (subtract) b = -b;
        if (a.IsInf() || b.IsInf()) {
            if (a.IsInf() && b.IsInf() && a.SignBit() != b.SignBit()) return SoftExtended::DefaultNaN();
            return a.IsInf() ? a : b;
        }
        if (a.IsZero() || b.IsZero()) {
            if (!a.IsZero()) return a;
            if (!b.IsZero()) return b;
            // -0 + -0 is -0; any other sum of zeros is +0 when rounding to nearest.
            return SoftExtended::FromBits(a.SignBit() && b.SignBit() ? SoftExtended::kSignBit : 0, 0);
        }
        // a becomes the larger in magnitude.
        if ((a.signAndExponent_ & SoftExtended::kMaxExponent) < (b.signAndExponent_ & SoftExtended::kMaxExponent) ||
            ((a.signAndExponent_ & SoftExtended::kMaxExponent) == (b.signAndExponent_ & SoftExtended::kMaxExponent) &&
             a.significand_ < b.significand_))
            std::swap(a, b);
        // Subnormals count with exponent 1 and no integer bit.
        const int ea = a.BiasedExponent() == 0 ? 1 : a.BiasedExponent();
        const int eb = b.BiasedExponent() == 0 ? 1 : b.BiasedExponent();
        // Both significands sit at bits 126..63, leaving a bit for the carry
        // and 63 below for the aligned smaller one.
        const U128 ma = static_cast<U128>(a.significand_) << 63;
        U128 mb = static_cast<U128>(b.significand_) << 63;
        const int d = ea - eb;
        if (d >= 127)
            mb = 1;  // far below the rounding place: only its stickiness counts
        else if (d > 0)
            mb = (mb >> d) | ((mb << (128 - d)) != 0);
        const bool sameSign = a.SignBit() == b.SignBit();
        const U128 m = sameSign ? ma + mb : ma - mb;
        if (m == 0) return SoftExtended::FromBits(0, 0);  // x - x is +0 when rounding to nearest
        return RoundWide(a.SignBit(), ea + 1, m);
    }

    static SoftExtended Multiply(SoftExtended a, SoftExtended b) {
        if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
        const bool negative = a.SignBit() != b.SignBit();
        if (a.IsInf() || b.IsInf()) {
            if (a.IsZero() || b.IsZero()) return SoftExtended::DefaultNaN();
            return SoftExtended::FromBits(negative ? 0xFFFF : 0x7FFF, SoftExtended::kIntegerBit);
        }
        if (a.IsZero() || b.IsZero()) return SoftExtended::FromBits(negative ? SoftExtended::kSignBit : 0, 0);
        const int ea = a.BiasedExponent() == 0 ? 1 : a.BiasedExponent();
        const int eb = b.BiasedExponent() == 0 ? 1 : b.BiasedExponent();
        const U128 product = static_cast<U128>(a.significand_) * b.significand_;
        // a × b = product × 2^(ea + eb - 2 bias - 126).
        return RoundWide(negative, ea + eb - SoftExtended::kBias + 1, product);
    }

    static SoftExtended Divide(SoftExtended a, SoftExtended b) {
        if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
        const bool negative = a.SignBit() != b.SignBit();
        const std::uint16_t sign = negative ? SoftExtended::kSignBit : 0;
        if (a.IsInf()) {
            if (b.IsInf()) return SoftExtended::DefaultNaN();
            return SoftExtended::FromBits(sign | SoftExtended::kMaxExponent, SoftExtended::kIntegerBit);
        }
        if (b.IsInf()) return SoftExtended::FromBits(sign, 0);
        if (b.IsZero()) {
            if (a.IsZero()) return SoftExtended::DefaultNaN();
            return SoftExtended::FromBits(sign | SoftExtended::kMaxExponent, SoftExtended::kIntegerBit);
        }
        if (a.IsZero()) return SoftExtended::FromBits(sign, 0);
        int ea;
        int eb;
        const std::uint64_t ma = Normalized(a, ea);
        const std::uint64_t mb = Normalized(b, eb);
        // A quotient of 64 bits with its integer bit set, and the remainder.
        const bool smaller = ma < mb;
        const U128 dividend = static_cast<U128>(ma) << (smaller ? 64 : 63);
        const auto quotient = static_cast<std::uint64_t>(dividend / mb);
        const U128 remainder = dividend % mb;
        // What the remainder is worth for rounding: a half, and whether
        // anything else is left.
        const U128 twice = remainder << 1;
        const std::uint64_t rest = (twice >= mb ? std::uint64_t{1} << 63 : 0) | (remainder != 0 && twice != mb);
        return Round(negative, ea - eb + SoftExtended::kBias - (smaller ? 1 : 0), quotient, rest);
    }
};

SoftExtended::SoftExtended(__int128 n) {
    const bool negative = n < 0;
    const U128 magnitude = negative ? 0 - static_cast<U128>(n) : static_cast<U128>(n);
    *this = SoftExtendedRounding::RoundWide(negative, kBias + 127, magnitude);
}

SoftExtended::SoftExtended(unsigned __int128 n) { *this = SoftExtendedRounding::RoundWide(false, kBias + 127, n); }

SoftExtended::SoftExtended(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint16_t sign = negative ? kSignBit : 0;
    if (exponent == 0x7FF) {
        // Infinity, or a NaN made quiet with its payload kept at the top.
        *this = fraction == 0 ? FromBits(sign | kMaxExponent, kIntegerBit)
                              : FromBits(sign | kMaxExponent, kIntegerBit | kQuietBit | (fraction << 11));
        return;
    }
    if (exponent == 0) {
        if (fraction == 0) {
            *this = FromBits(sign, 0);
            return;
        }
        // A subnormal double: normal in the wider exponent.
        const int lead = std::countl_zero(fraction);
        *this = FromBits(static_cast<std::uint16_t>(sign | (kBias - 1022 - (lead - 11))), fraction << lead);
        return;
    }
    *this = FromBits(static_cast<std::uint16_t>(sign | (exponent - 1023 + kBias)), kIntegerBit | (fraction << 11));
}

namespace {

// The value rounded once, to nearest even, into a binary format of `bits`
// significand bits (integer bit included) and the given least normal exponent,
// returned as the sign, the biased exponent and the fraction of that format.
struct Narrowed {
    bool negative;
    int exponent;  // biased in the narrow format; all ones for infinity and NaN
    std::uint64_t fraction;
};

Narrowed Narrow(SoftExtended v, int bits, int bias, int maxExponent) {
    const bool negative = v.SignBit();
    if (v.IsNaN()) {
        // The payload's top bits, made quiet.
        const std::uint64_t payload = (v.Significand() << 1) >> (65 - bits);
        return {negative, maxExponent, payload | (std::uint64_t{1} << (bits - 2))};
    }
    if (v.IsInf()) return {negative, maxExponent, 0};
    if (v.IsZero()) return {negative, 0, 0};
    int exponent = (v.SignAndExponent() & 0x7FFF);
    std::uint64_t m = v.Significand();
    if (exponent == 0) {
        const int lead = std::countl_zero(m);
        m <<= lead;
        exponent = 1 - lead;
    }
    // The exponent in the narrow format's bias.
    int e = exponent - 16383 + bias;
    int drop = 64 - bits;  // significand bits below the narrow format's last
    if (e <= 0) {
        drop += 1 - e;
        e = 0;
    }
    if (drop >= 64 + 2) return {negative, 0, 0};  // below half the smallest subnormal
    std::uint64_t kept;
    bool roundUp;
    if (drop >= 64) {
        // All of the significand lies below the last place: worth at least a
        // half only at 64, and a tie rounds to the even 0.
        kept = 0;
        roundUp = drop == 64 && m > (std::uint64_t{1} << 63);
    } else {
        kept = m >> drop;
        const std::uint64_t lost = m & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        roundUp = lost > half || (lost == half && (kept & 1));
    }
    if (roundUp) ++kept;
    // kept holds the integer bit for normals; a carry makes it one bit wider.
    if (e == 0) {
        // Subnormal, unless rounding reached the smallest normal.
        if (kept >> (bits - 1)) return {negative, 1, kept & ((std::uint64_t{1} << (bits - 1)) - 1)};
        return {negative, 0, kept};
    }
    if (kept >> bits) {
        kept >>= 1;
        ++e;
    }
    if (e >= maxExponent) return {negative, maxExponent, 0};
    return {negative, e, kept & ((std::uint64_t{1} << (bits - 1)) - 1)};
}

}  // namespace

SoftExtended::operator double() const {
    const Narrowed n = Narrow(*this, 53, 1023, 0x7FF);
    const std::uint64_t bits =
        (std::uint64_t{n.negative} << 63) | (static_cast<std::uint64_t>(n.exponent) << 52) | n.fraction;
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

SoftExtended::operator float() const {
    const Narrowed n = Narrow(*this, 24, 127, 0xFF);
    const std::uint32_t bits = (std::uint32_t{n.negative} << 31) | (static_cast<std::uint32_t>(n.exponent) << 23) |
                               static_cast<std::uint32_t>(n.fraction);
    float x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

namespace {

// |v| truncated to an integer, when below 2^64; false otherwise (NaN included).
bool TruncatedMagnitude(SoftExtended v, std::uint64_t& magnitude) {
    if (!v.IsFinite()) return false;
    const int exponent = (v.SignAndExponent() & 0x7FFF) - 16383;
    if (v.IsZero() || exponent < 0) {
        magnitude = 0;
        return true;
    }
    if (exponent > 63) return false;
    magnitude = v.Significand() >> (63 - exponent);
    return true;
}

}  // namespace

SoftExtended::operator long long() const {
    constexpr auto kIndefinite = static_cast<long long>(std::uint64_t{1} << 63);
    std::uint64_t magnitude;
    if (!TruncatedMagnitude(*this, magnitude)) return kIndefinite;
    if (SignBit()) return magnitude > (std::uint64_t{1} << 63) ? kIndefinite : static_cast<long long>(0 - magnitude);
    return magnitude >= (std::uint64_t{1} << 63) ? kIndefinite : static_cast<long long>(magnitude);
}

SoftExtended::operator int() const {
    constexpr int kIndefinite = static_cast<int>(0x80000000u);
    const long long wide = static_cast<long long>(*this);
    if (wide < -2147483648LL || wide > 2147483647LL) return kIndefinite;
    return static_cast<int>(wide);
}

SoftExtended::operator unsigned long long() const {
    std::uint64_t magnitude;
    if (!TruncatedMagnitude(*this, magnitude)) return std::uint64_t{1} << 63;
    return SignBit() ? 0 - magnitude : magnitude;
}

SoftExtended operator+(SoftExtended a, SoftExtended b) { return SoftExtendedRounding::Add(a, b, false); }
SoftExtended operator-(SoftExtended a, SoftExtended b) { return SoftExtendedRounding::Add(a, b, true); }
SoftExtended operator*(SoftExtended a, SoftExtended b) { return SoftExtendedRounding::Multiply(a, b); }
SoftExtended operator/(SoftExtended a, SoftExtended b) { return SoftExtendedRounding::Divide(a, b); }

std::partial_ordering SoftExtended::Compare(SoftExtended a, SoftExtended b) {
    if (a.IsNaN() || b.IsNaN()) return std::partial_ordering::unordered;
    if (a.IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
    if (a.SignBit() != b.SignBit()) return a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
    // Same sign: the encodings order as the magnitudes do.
    const auto key = [](SoftExtended v) {
        return (static_cast<U128>(v.signAndExponent_ & kMaxExponent) << 64) | v.significand_;
    };
    const U128 ka = key(a);
    const U128 kb = key(b);
    if (ka == kb) return std::partial_ordering::equivalent;
    const bool aSmaller = a.SignBit() ? ka > kb : ka < kb;
    return aSmaller ? std::partial_ordering::less : std::partial_ordering::greater;
}

namespace {

// v rounded to an integer; `halfAway` decides ties away from zero, else to even.
SoftExtended RoundToInteger(SoftExtended v, bool halfAway) {
    if (!v.IsFinite() || v.IsZero()) return v;
    const int exponent = (v.SignAndExponent() & 0x7FFF) - 16383;
    if (exponent >= 63) return v;  // already whole
    const std::uint16_t sign = v.SignAndExponent() & 0x8000;
    const std::uint64_t m = v.Significand();
    if (exponent < -1) return SoftExtended::FromBits(sign, 0);  // below a half
    if (exponent == -1) {
        // From a half up to one: a tie only at exactly a half.
        const bool tie = m == (std::uint64_t{1} << 63);
        if (tie && !halfAway) return SoftExtended::FromBits(sign, 0);
        return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | 16383), std::uint64_t{1} << 63);
    }
    const int drop = 63 - exponent;
    std::uint64_t whole = m >> drop;
    const std::uint64_t lost = m & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    if (lost > half || (lost == half && (halfAway || (whole & 1)))) ++whole;
    const SoftExtended magnitude(static_cast<unsigned long long>(whole));
    return sign ? -magnitude : magnitude;
}

}  // namespace

SoftExtended SoftExtended::RoundToEven() const { return RoundToInteger(*this, false); }
SoftExtended SoftExtended::RoundHalfAway() const { return RoundToInteger(*this, true); }

int SoftExtended::Exponent() const {
    int exponent;
    SoftExtendedRounding::Normalized(*this, exponent);
    return exponent - kBias;
}

}  // namespace korvale
