#pragma once

#include "analysis/numbers/extended.h"

namespace korvale {

// The widest scale one call makes; beyond it the result is infinity or 0.
constexpr int kLargestPowerOfTenScale = 5119;

// x multiplied (n > 0) or divided (n < 0) by 10^|n|, in up to three steps
// through the power-of-ten tables, each step rounded to extended.
// n >= 5120 gives positive infinity and n <= -5120 gives 0, whatever x is.
// For Extended, and on x86-64 for either type of it.
template <class Number>
Number ScaleByPowerOfTen(Number x, int n);

// The table entries, for checking against an exact computation.
Extended PowerOfTenA(int k);  // 10^k, k from 0 to 31
Extended PowerOfTenB(int k);  // 10^(32k), k from 1 to 15
Extended PowerOfTenC(int k);  // 10^(512k), k from 1 to 9

}  // namespace korvale
