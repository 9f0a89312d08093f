#include "analysis/numbers/power_of_ten.h"

#include <cstdlib>

namespace korvale {
namespace {
#include "analysis/numbers/power_of_ten_tables.inc"
}  // namespace

Extended PowerOfTenA(int k) { return kPowersA[k]; }
Extended PowerOfTenB(int k) { return kPowersB[k]; }
Extended PowerOfTenC(int k) { return kPowersC[k]; }

Extended ScaleByPowerOfTen(Extended x, int n) {
    if (n == 0) return x;
    if (n > kLargestPowerOfTenScale) return std::numeric_limits<Extended>::infinity();
    if (n < -kLargestPowerOfTenScale) return 0.0L;
    const int a = std::abs(n);
    const Extended factors[] = {kPowersA[a % 32], kPowersB[(a / 32) % 16], kPowersC[a / 512]};
    const bool skip[] = {false, (a / 32) % 16 == 0, a / 512 == 0};
    for (int i = 0; i < 3; ++i) {
        if (skip[i]) continue;
        if (n > 0)
            x *= factors[i];
        else
            x /= factors[i];
    }
    return x;
}

}  // namespace korvale
