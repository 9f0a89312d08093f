/*
 * Keeps the separator in one atomic, so threads may read and set it at the same time.
 */
#include "analysis/numbers/number_format.h"

#include <atomic>

namespace korvale {
namespace {

std::atomic<char> g_decimalSeparator{'.'};

}  // namespace

char DecimalSeparator() { return g_decimalSeparator.load(std::memory_order_relaxed); }

void SetDecimalSeparator(char separator) { g_decimalSeparator.store(separator, std::memory_order_relaxed); }

}  // namespace korvale
