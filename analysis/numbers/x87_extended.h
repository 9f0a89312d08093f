/*
 * Wraps a single long double in a value type, so that arithmetic, comparison and classification
 * are the compiler's own long double operations while the sign, exponent and significand bits stay
 * reachable. Constructors and FromBits bring values in, the operators compute on the wrapped
 * values and wrap the result again, and the explicit conversions and Hardware hand values out.
 * Precision and rounding follow the x87 control word, which nothing here sets or checks.
 */
#pragma once
// The x87 80-bit extended format as the processor computes it: the
// hardware's long double behind the interface SoftExtended has, every
// operation one instruction, as though long double were written out.

#include <compare>
#include <cstdint>
#include <cstring>

namespace korvale {

// FromBits, SignAndExponent and Significand rely on this layout: 64 significand bits in the first
// eight bytes, then two bytes of sign and exponent.
static_assert(__LDBL_MANT_DIG__ == 64, "long double must be the x87 80-bit extended format");

class X87Extended {
public:
    constexpr X87Extended() = default;
    // The integer constructors up to 64 bits are implicit because the conversion is exact: even
    // 2^64 - 1 fits the 64-bit significand.
    constexpr X87Extended(int n) : value_(n) {}
    constexpr X87Extended(unsigned n) : value_(n) {}
    constexpr X87Extended(long n) : value_(n) {}
    constexpr X87Extended(unsigned long n) : value_(n) {}
    constexpr X87Extended(long long n) : value_(n) {}
    constexpr X87Extended(unsigned long long n) : value_(n) {}
    // Explicit because 128-bit integers can need rounding: 2^64 + 1 lies halfway between two
    // representable values and becomes 2^64 when rounding to nearest.
    explicit X87Extended(__int128 n) : value_(static_cast<long double>(n)) {}
    explicit X87Extended(unsigned __int128 n) : value_(static_cast<long double>(n)) {}
    constexpr X87Extended(double x) : value_(x) {}
    explicit constexpr X87Extended(float x) : value_(x) {}
    explicit constexpr X87Extended(long double x) : value_(x) {}

    // The top bit of the significand is stored, not implied as in a double, so 1.0 is 0x3FFF with
    // 0x8000000000000000. The array starts zeroed to give the padding bytes a defined value.
    static X87Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, &significand, 8);
        std::memcpy(bytes + 8, &signAndExponent, 2);
        long double x;
        std::memcpy(&x, bytes, sizeof x);
        return X87Extended(x);
    }
    // The top bit is the sign and the other 15 are the exponent plus 16383, so -1.0 gives 0xBFFF.
    std::uint16_t SignAndExponent() const {
        std::uint16_t bits;
        std::memcpy(&bits, reinterpret_cast<const unsigned char*>(&value_) + 8, 2);
        return bits;
    }
    std::uint64_t Significand() const {
        std::uint64_t bits;
        std::memcpy(&bits, &value_, 8);
        return bits;
    }

    static constexpr X87Extended Infinity() { return X87Extended(__builtin_infl()); }
    // The quiet NaN the x87 itself produces for an invalid operation such as 0/0, with its sign
    // bit set.
    static X87Extended DefaultNaN() { return FromBits(0xFFFF, 0xC000000000000000u); }
    static constexpr X87Extended Largest() { return X87Extended(__LDBL_MAX__); }
    static constexpr X87Extended SmallestNormal() { return X87Extended(__LDBL_MIN__); }
    static constexpr X87Extended SmallestSubnormal() { return X87Extended(__LDBL_DENORM_MIN__); }

    // The value itself, for the C library's long double functions (printf).
    constexpr long double Hardware() const { return value_; }

    explicit constexpr operator double() const { return static_cast<double>(value_); }
    explicit constexpr operator float() const { return static_cast<float>(value_); }
    // Integer conversions cut toward zero, so -2.9 gives -2; a NaN or a value outside the target's
    // range is undefined behaviour.
    explicit constexpr operator long long() const { return static_cast<long long>(value_); }
    explicit constexpr operator long() const { return static_cast<long>(value_); }
    explicit constexpr operator int() const { return static_cast<int>(value_); }
    explicit constexpr operator unsigned long long() const { return static_cast<unsigned long long>(value_); }
    explicit constexpr operator unsigned long() const { return static_cast<unsigned long>(value_); }

    friend constexpr X87Extended operator+(X87Extended a, X87Extended b) { return X87Extended(a.value_ + b.value_); }
    friend constexpr X87Extended operator-(X87Extended a, X87Extended b) { return X87Extended(a.value_ - b.value_); }
    friend constexpr X87Extended operator*(X87Extended a, X87Extended b) { return X87Extended(a.value_ * b.value_); }
    friend constexpr X87Extended operator/(X87Extended a, X87Extended b) { return X87Extended(a.value_ / b.value_); }
    friend constexpr X87Extended operator-(X87Extended a) { return X87Extended(-a.value_); }
    constexpr X87Extended& operator+=(X87Extended b) {
        value_ += b.value_;
        return *this;
    }
    constexpr X87Extended& operator-=(X87Extended b) {
        value_ -= b.value_;
        return *this;
    }
    constexpr X87Extended& operator*=(X87Extended b) {
        value_ *= b.value_;
        return *this;
    }
    constexpr X87Extended& operator/=(X87Extended b) {
        value_ /= b.value_;
        return *this;
    }

    friend constexpr bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }
    friend constexpr bool operator<(X87Extended a, X87Extended b) { return a.value_ < b.value_; }
    friend constexpr bool operator<=(X87Extended a, X87Extended b) { return a.value_ <= b.value_; }
    friend constexpr bool operator>(X87Extended a, X87Extended b) { return a.value_ > b.value_; }
    friend constexpr bool operator>=(X87Extended a, X87Extended b) { return a.value_ >= b.value_; }
    // A partial ordering, because a NaN compares as unordered with everything, itself included.
    friend constexpr std::partial_ordering operator<=>(X87Extended a, X87Extended b) { return a.value_ <=> b.value_; }

    // Reads the bit itself, so it is true for -0, where a comparison with zero is not.
    constexpr bool SignBit() const { return __builtin_signbit(value_); }
    constexpr bool IsNaN() const { return __builtin_isnan(value_); }
    constexpr bool IsInf() const { return __builtin_isinf(value_); }
    constexpr bool IsFinite() const { return __builtin_isfinite(value_); }
    constexpr bool IsZero() const { return value_ == 0; }
    // The builtin returns one of its first five arguments, for NaN, infinite, normal, subnormal
    // and zero in that order, so 3 means subnormal.
    bool IsSubnormal() const { return __builtin_fpclassify(0, 1, 2, 3, 4, value_) == 3; }

    constexpr X87Extended Abs() const { return X87Extended(__builtin_fabsl(value_)); }
    // rint: the control word rounds to nearest (see ExtendedPrecision).
    X87Extended RoundToEven() const { return X87Extended(__builtin_rintl(value_)); }
    // Ignores the rounding mode: 2.5 becomes 3 and -2.5 becomes -3, where RoundToEven gives 2 and
    // -2.
    X87Extended RoundHalfAway() const { return X87Extended(__builtin_roundl(value_)); }
    // The power of two without bias: 8 gives 3 and 0.75 gives -1. Zero, infinities and NaN yield
    // ilogb's special values, not exponents.
    int Exponent() const { return __builtin_ilogbl(value_); }

private:
    long double value_ = 0;
};

}  // namespace korvale
