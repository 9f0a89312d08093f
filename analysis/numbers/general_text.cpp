#include "analysis/numbers/general_text.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace korvale {
namespace {

constexpr std::uint32_t kLimbBase = 1000000000;  // nine decimal digits a limb

// A whole number in base 10^9, the lowest limb first.
class BigDecimal {
public:
    explicit BigDecimal(std::uint64_t n) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(n % kLimbBase));
            n /= kLimbBase;
        } while (n != 0);
    }
    // Multiplies by `factor` `times` times; factor × 10^9 must fit in 64 bits.
    void MultiplyBy(std::uint32_t factor, int times) {
        for (int t = 0; t < times; ++t) {
            std::uint64_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint64_t product = std::uint64_t{limb} * factor + carry;
                limb = static_cast<std::uint32_t>(product % kLimbBase);
                carry = product / kLimbBase;
            }
            for (; carry != 0; carry /= kLimbBase) limbs_.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
        }
    }
    std::string Digits() const {
        std::string digits = std::to_string(limbs_.back());
        for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            digits.append(9 - part.size(), '0').append(part);
        }
        return digits;
    }

private:
    std::vector<std::uint32_t> limbs_;
};

// The exact decimal digits of significand × 2^binaryExponent, and the power
// of ten of the last one.
std::string ExactDigits(std::uint64_t significand, int binaryExponent, int& lastPlace) {
    BigDecimal n(significand);
    if (binaryExponent >= 0) {
        n.MultiplyBy(1u << 30, binaryExponent / 30);
        n.MultiplyBy(1u << (binaryExponent % 30), 1);
        lastPlace = 0;
    } else {
        // m / 2^k = m × 5^k / 10^k.
        const int k = -binaryExponent;
        n.MultiplyBy(1220703125, k / 13);  // 5^13
        std::uint32_t rest = 1;
        for (int i = 0; i < k % 13; ++i) rest *= 5;
        n.MultiplyBy(rest, 1);
        lastPlace = -k;
    }
    return n.Digits();
}

// `digits` cut to `count`, rounded to nearest, ties to even; `exponent`, the
// place of the first digit, grows where the rounding carries out of it.
std::string Rounded(const std::string& digits, size_t count, int& exponent) {
    if (digits.size() <= count) return digits + std::string(count - digits.size(), '0');
    std::string kept = digits.substr(0, count);
    const char first = digits[count];
    const bool beyond = digits.find_first_not_of('0', count + 1) != std::string::npos;
    const bool up = first > '5' || (first == '5' && (beyond || (kept.back() - '0') % 2 == 1));
    if (!up) return kept;
    int i = static_cast<int>(count) - 1;
    while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
        ++kept[static_cast<size_t>(i)];
    } else {
        kept.insert(kept.begin(), '1');
        kept.pop_back();
        ++exponent;
    }
    return kept;
}

// The digits after the point without their trailing zeros, and the point
// with them where none is left, as %g drops them.
void DropTrailingZeros(std::string& text) {
    if (text.find('.') == std::string::npos) return;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
}

}  // namespace

std::string GeneralTextOfBits(std::uint16_t signAndExponent, std::uint64_t significand, int significant, bool plus) {
    const bool negative = (signAndExponent & 0x8000) != 0;
    const int exponentField = signAndExponent & 0x7FFF;
    std::string text = negative ? "-" : plus ? "+" : "";
    if (exponentField == 0x7FFF) return text.append((significand << 1) == 0 ? "inf" : "nan");
    const size_t count = static_cast<size_t>(std::max(significant, 1));
    if (significand == 0) return text.append("0");

    int lastPlace = 0;
    const std::string exact =
        ExactDigits(significand, (exponentField == 0 ? 1 : exponentField) - 16383 - 63, lastPlace);
    int exponent = lastPlace + static_cast<int>(exact.size()) - 1;
    const std::string digits = Rounded(exact, count, exponent);

    // Built by appending: GCC 12 warns of an overlap, wrongly, for chains of "+".
    std::string body;
    if (exponent < -4 || exponent >= static_cast<int>(count)) {
        body.append(digits, 0, 1).append(".").append(digits, 1);
        DropTrailingZeros(body);
        const int magnitude = std::abs(exponent);
        body.append(exponent < 0 ? "e-" : "e+").append(magnitude < 10 ? "0" : "").append(std::to_string(magnitude));
    } else if (exponent >= 0) {
        const auto whole = static_cast<size_t>(exponent) + 1;
        body.append(digits, 0, whole).append(".").append(digits, whole);
        DropTrailingZeros(body);
    } else {
        body.append("0.").append(static_cast<size_t>(-exponent - 1), '0').append(digits);
        DropTrailingZeros(body);
    }
    return text.append(body);
}

}  // namespace korvale
