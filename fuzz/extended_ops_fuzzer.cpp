// The software extended type against the x87, operation by operation, on the
// same operands in one process: every bit of every result must agree (for
// NaN: that it is one, and its sign).
//
// Input: byte 0 picks the operation; bytes 1-10 and 11-20 are the two
// operands (significand, then sign and exponent, little-endian), made
// canonical; byte 21 bit 0 puts the second operand's exponent within 127 of
// the first's (byte 22, signed), where cancellation and ties happen;
// bytes 23-38 are an integer or a double's or float's bits, and bytes 39-40
// the integer type or the power of ten.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "analysis/numbers/extended.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/extended_differential.h"

namespace {

using korvale::X87Extended;
using korvale::test::ExtendedOperation;

template <class T>
T Read(const std::uint8_t* data, size_t size, size_t at) {
    T value{};
    if (at < size) std::memcpy(&value, data + at, std::min(sizeof value, size - at));
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const korvale::ExtendedPrecision precision;
    const auto operation = static_cast<ExtendedOperation>(data[0] % static_cast<int>(ExtendedOperation::Count));
    const auto aExponent = Read<std::uint16_t>(data, size, 9);
    auto bExponent = Read<std::uint16_t>(data, size, 19);
    if (Read<std::uint8_t>(data, size, 21) & 1) {
        const int near = (aExponent & 0x7FFF) + Read<std::int8_t>(data, size, 22);
        bExponent = static_cast<std::uint16_t>((bExponent & 0x8000) | std::clamp(near, 0, 0x7FFF));
    }
    korvale::test::ExtendedOperands operands{
        korvale::test::CanonicalOperand(aExponent, Read<std::uint64_t>(data, size, 1)),
        korvale::test::CanonicalOperand(bExponent, Read<std::uint64_t>(data, size, 11))};
    operands.low = Read<std::uint64_t>(data, size, 23);
    operands.high = Read<std::uint64_t>(data, size, 31);
    const auto kind = Read<std::uint16_t>(data, size, 39);
    operands.kind = operation == ExtendedOperation::ScaleByPowerOfTen ? kind % 10401 - 5200 : kind & 3;

    const std::string difference = korvale::test::Disagreement(operation, operands);
    KORVALE_CHECK(difference.empty(),
                  std::string(korvale::test::kExtendedOperationNames[static_cast<int>(operation)]) + " " + difference);
    return 0;
}
