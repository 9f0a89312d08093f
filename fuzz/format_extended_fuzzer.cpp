// FormatExtended: its text reads back (ParseExtended) to within one unit of
// the 15th significant digit, and that number formats to the same text; the
// software type formats every number to the x87's text.
//
// Input: byte 0 picks the separator (bit 0) and the caller's floating-point
// disturbance (bits 1-4); bytes 1-10 are the extended number, little-endian,
// as it lies in memory.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "analysis/base/errors.h"
#include "tests/support/floating_point_state.h"
#include "analysis/numbers/format_extended.h"
#include "analysis/numbers/general_text.h"
#include "fuzz/fuzz_support.h"
#include "analysis/numbers/parse_extended.h"

namespace {

using korvale::test::FloatingPointState;

struct Encoding {
    std::uint64_t significand;
    unsigned exponentField;  // 15 bits
};

Encoding Decode(const std::uint8_t* bytes) {
    Encoding e{};
    std::memcpy(&e.significand, bytes, 8);
    e.exponentField = (bytes[8] | (unsigned{bytes[9]} << 8)) & 0x7FFF;
    return e;
}

// A normal number in its one valid encoding: exponent field 1 to 32766 and
// the explicit integer bit set (no unnormals, pseudo-infinities or -NaNs).
bool NormalEncoding(const Encoding& e) {
    return e.exponentField != 0 && e.exponentField != 0x7FFF && (e.significand >> 63) != 0;
}

std::string Show(long double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.25Lg (%La)", v, v);
    return text;
}

// The decimal exponent of the first significant digit of |v|.
int DecimalExponent(long double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.30Le", std::fabs(v));
    return std::atoi(std::strchr(text, 'e') + 1);
}

std::string FormatChecked(long double v, char separator, unsigned selector) {
    korvale::test::DisturbFloatingPoint(selector);
    const FloatingPointState before = FloatingPointState::Now();
    const korvale::X87Extended hardware(v);
    std::string text = korvale::FormatExtended(hardware, separator);
    const FloatingPointState after = FloatingPointState::Now();
    korvale::test::RestoreFloatingPoint();
    KORVALE_CHECK(before.SameControls(after), before.Describe() + " became " + after.Describe());
    const std::string soft = korvale::FormatExtended(
        korvale::SoftExtended::FromBits(hardware.SignAndExponent(), hardware.Significand()), separator);
    KORVALE_CHECK(soft == text, Show(v) + ": x87 " + text + ", software " + soft);
    // The JSON form, written without the C library, against the C library's;
    // near 1, where figures lie: far from it the exact digits run to
    // thousands, which the unit test covers and would slow the fuzzer down.
    if (std::abs((hardware.SignAndExponent() & 0x7FFF) - 16383) < 256) {
        char general[64];
        std::snprintf(general, sizeof general, "%.21Lg", v);
        const std::string written = korvale::GeneralText(hardware, 21);
        KORVALE_CHECK(written == general, Show(v) + ": " + written);
    }
    return text;
}

std::optional<long double> ParseBack(const std::string& text, char separator) {
    try {
        return korvale::ParseExtended(text, separator).Hardware();
    } catch (const korvale::EConvertError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 11) return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    const Encoding encoding = Decode(data + 1);
    if (encoding.exponentField != 0 && encoding.exponentField != 0x7FFF && !NormalEncoding(encoding)) return 0;
    if (encoding.exponentField == 0 && (encoding.significand >> 63) != 0) return 0;  // pseudo-denormal
    // A pseudo-infinity or pseudo-NaN: no operation of the analysis makes one.
    if (encoding.exponentField == 0x7FFF && (encoding.significand >> 63) == 0) return 0;
    long double v;
    std::memcpy(&v, data + 1, 10);

    const std::string text = FormatChecked(v, separator, data[0] >> 1);
    KORVALE_CHECK(!text.empty() && text.size() <= 32, text);

    if (std::isnan(v)) {
        KORVALE_CHECK(text == "NAN", text);
        return 0;
    }
    if (std::isinf(v)) {
        KORVALE_CHECK(text == (v < 0 ? "-INF" : "INF"), text);
        return 0;
    }
    if (encoding.exponentField == 0) {
        KORVALE_CHECK(text == "0", text);
        return 0;
    }

    const std::optional<long double> back = ParseBack(text, separator);
    const long double magnitude = std::fabs(v);
    if (magnitude >= 1e-27L && magnitude <= 1e27L) {
        KORVALE_CHECK(back.has_value(), text);
        const long double unit = std::pow(10.0L, DecimalExponent(v) - 14);
        KORVALE_CHECK(std::fabs(*back - v) <= unit, Show(v) + " -> " + text + " -> " + Show(*back));
        const std::string again = FormatChecked(*back, separator, 0);
        KORVALE_CHECK(again == text, Show(v) + " -> " + text + " -> " + again);
        return 0;
    }

    // Beyond that range: no exact promise, but the text still stands for a
    // number close to v, where it can be read back at all.
    if (back && magnitude > 1e-4900L && magnitude < 1e4900L)
        KORVALE_CHECK(std::fabs(*back - v) <= magnitude * 1e-13L, Show(v) + " -> " + text + " -> " + Show(*back));
    return 0;
}
