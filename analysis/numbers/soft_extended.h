#pragma once
// The x87 80-bit extended format computed with integers: a 64-bit significand
// with its integer bit written out, a 15-bit exponent and a sign, rounded to
// nearest with ties to even at full precision. Every operation gives the bits
// the x87 gives (for NaN: that it is one, and its sign), on any processor.

#include <compare>
#include <cstdint>

namespace korvale {

class SoftExtended {
public:
    constexpr SoftExtended() = default;
    // Integers of up to 64 bits convert exactly.
    constexpr SoftExtended(int n) : SoftExtended(static_cast<long long>(n)) {}
    constexpr SoftExtended(unsigned n) : SoftExtended(static_cast<unsigned long long>(n)) {}
    constexpr SoftExtended(long n) : SoftExtended(static_cast<long long>(n)) {}
    constexpr SoftExtended(unsigned long n) : SoftExtended(static_cast<unsigned long long>(n)) {}
    constexpr SoftExtended(long long n)
        : SoftExtended(
              FromMagnitude(n < 0, n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n))) {}
    constexpr SoftExtended(unsigned long long n) : SoftExtended(FromMagnitude(false, n)) {}
    // Wider integers round to 64 significant bits.
    explicit SoftExtended(__int128 n);
    explicit SoftExtended(unsigned __int128 n);
    // Doubles and floats convert exactly; a NaN stays one, sign kept.
    SoftExtended(double x);
    explicit SoftExtended(float x) : SoftExtended(static_cast<double>(x)) {}

    // The 80 bits: the sign and biased exponent, and the significand.
    static constexpr SoftExtended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
        SoftExtended v;
        v.signAndExponent_ = signAndExponent;
        v.significand_ = significand;
        return v;
    }
    constexpr std::uint16_t SignAndExponent() const { return signAndExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }

    static constexpr SoftExtended Infinity() { return FromBits(0x7FFF, kIntegerBit); }
    // What the x87 makes of an invalid operation: a negative quiet NaN.
    static constexpr SoftExtended DefaultNaN() { return FromBits(0xFFFF, kIntegerBit | kQuietBit); }
    static constexpr SoftExtended Largest() { return FromBits(0x7FFE, ~std::uint64_t{0}); }
    static constexpr SoftExtended SmallestNormal() { return FromBits(0x0001, kIntegerBit); }
    static constexpr SoftExtended SmallestSubnormal() { return FromBits(0x0000, 1); }

    // Rounded to double or float as the x87 stores one: once, to nearest.
    explicit operator double() const;
    explicit operator float() const;
    // Truncated toward zero; beyond the range, and for NaN, the smallest
    // value of the type, as the x87 stores its "integer indefinite".
    explicit operator long long() const;
    explicit operator long() const { return static_cast<long>(static_cast<long long>(*this)); }
    explicit operator int() const;
    // Truncated toward zero; the x87 path through a signed conversion,
    // defined for values below 2^64 only.
    explicit operator unsigned long long() const;
    explicit operator unsigned long() const {
        return static_cast<unsigned long>(static_cast<unsigned long long>(*this));
    }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator-(SoftExtended a) {
        a.signAndExponent_ ^= kSignBit;
        return a;
    }
    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // IEEE comparison: -0 equals +0, NaN is unordered with everything.
    friend bool operator==(SoftExtended a, SoftExtended b) {
        return Compare(a, b) == std::partial_ordering::equivalent;
    }
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) { return Compare(a, b); }

    constexpr bool SignBit() const { return (signAndExponent_ & kSignBit) != 0; }
    constexpr bool IsNaN() const { return BiasedExponent() == kMaxExponent && (significand_ << 1) != 0; }
    constexpr bool IsInf() const { return BiasedExponent() == kMaxExponent && (significand_ << 1) == 0; }
    constexpr bool IsFinite() const { return BiasedExponent() != kMaxExponent; }
    constexpr bool IsZero() const { return BiasedExponent() == 0 && significand_ == 0; }
    constexpr bool IsSubnormal() const { return BiasedExponent() == 0 && significand_ != 0; }

    constexpr SoftExtended Abs() const { return FromBits(signAndExponent_ & ~kSignBit, significand_); }
    // The integer nearest, ties to even (rint in round-to-nearest).
    SoftExtended RoundToEven() const;
    // The integer nearest, ties away from zero (round).
    SoftExtended RoundHalfAway() const;
    // e with 2^e <= |x| < 2^(e+1), for finite nonzero x.
    int Exponent() const;

private:
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::uint16_t kMaxExponent = 0x7FFF;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
    static constexpr int kBias = 16383;

    constexpr int BiasedExponent() const { return signAndExponent_ & kMaxExponent; }

    static constexpr SoftExtended FromMagnitude(bool negative, std::uint64_t m) {
        if (m == 0) return FromBits(negative ? kSignBit : 0, 0);
        int shift = 0;
        while (!(m & kIntegerBit)) {
            m <<= 1;
            ++shift;
        }
        return FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) | (kBias + 63 - shift)), m);
    }

    static std::partial_ordering Compare(SoftExtended a, SoftExtended b);

    std::uint16_t signAndExponent_ = 0;
    std::uint64_t significand_ = 0;

    friend struct SoftExtendedRounding;
};

}  // namespace korvale
