// ParseExtended against a scanner of its grammar written here and against
// glibc's strtold, which rounds correctly; and the software type's parse
// against the x87's, which must give the same bits or the same error.
//
// Input: the first byte picks the decimal separator (bit 0) and how the
// caller's floating-point environment is disturbed (bits 1-4); the rest is
// the text.

#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "analysis/base/errors.h"
#include "tests/support/floating_point_state.h"
#include "fuzz/fuzz_support.h"
#include "analysis/numbers/parse_extended.h"

namespace {

using korvale::test::FloatingPointState;

// What the grammar makes of a text, independently of the conversion.
struct Scanned {
    bool negative = false;
    std::string mantissa;    // every digit before and after the separator, in order
    long long exponent = 0;  // the written exponent, signed
    long long fractionDigits = 0;
};

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The text's parts, or nothing when its form is not a number.
std::optional<Scanned> Scan(std::string_view t, char separator) {
    Scanned s;
    size_t i = t.find_first_not_of(' ');
    if (i == std::string_view::npos) return std::nullopt;
    if (t[i] == '+' || t[i] == '-') s.negative = t[i++] == '-';
    bool sawSeparator = false;
    for (; i < t.size(); ++i) {
        if (Digit(t[i])) {
            s.mantissa += t[i];
            if (sawSeparator) ++s.fractionDigits;
        } else if (t[i] == separator && !sawSeparator) {
            sawSeparator = true;
        } else {
            break;
        }
    }
    if (s.mantissa.empty() && !sawSeparator) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativeExponent = t[i++] == '-';
        // A digit is read only while the exponent so far is under 500.
        while (i < t.size() && Digit(t[i]) && s.exponent < 500) s.exponent = s.exponent * 10 + (t[i++] - '0');
        if (negativeExponent) s.exponent = -s.exponent;
    }
    while (i < t.size() && t[i] == ' ') ++i;
    if (i != t.size()) return std::nullopt;
    return s;
}

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// The exact decimal value rounded once to extended, round to nearest.
long double Reference(const Scanned& s) {
    const std::string text = (s.negative ? "-" : "") + (s.mantissa.empty() ? std::string("0") : s.mantissa) + "e" +
                             std::to_string(s.exponent - s.fractionDigits);
    return strtold_l(text.c_str(), nullptr, CLocale());
}

size_t SignificantDigits(const std::string& mantissa) {
    const size_t first = mantissa.find_first_not_of('0');
    return first == std::string::npos ? 0 : mantissa.size() - first;
}

bool SameValue(long double a, long double b) { return a == b && std::signbit(a) == std::signbit(b); }

std::string Show(long double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.25Lg", v);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    korvale::test::DisturbFloatingPoint(data[0] >> 1);
    const FloatingPointState before = FloatingPointState::Now();
    std::optional<long double> parsed;
    std::string message;
    try {
        parsed = korvale::ParseExtended<korvale::X87Extended>(text, separator).Hardware();
    } catch (const korvale::EConvertError& e) {
        message = e.what();
    }
    const FloatingPointState after = FloatingPointState::Now();
    korvale::test::RestoreFloatingPoint();
    KORVALE_CHECK(before.SameControls(after), before.Describe() + " became " + after.Describe());

    std::optional<korvale::SoftExtended> soft;
    std::string softMessage;
    try {
        soft = korvale::ParseExtended<korvale::SoftExtended>(text, separator);
    } catch (const korvale::EConvertError& e) {
        softMessage = e.what();
    }
    KORVALE_CHECK(soft.has_value() == parsed.has_value() && softMessage == message, std::string(text));
    if (soft) {
        const korvale::X87Extended hardware(*parsed);
        KORVALE_CHECK(
            hardware.SignAndExponent() == soft->SignAndExponent() && hardware.Significand() == soft->Significand(),
            std::string(text) + " -> x87 " + Show(*parsed) + ", software " + Show(korvale::ToLongDouble(*soft)));
    }

    if (!parsed)
        KORVALE_CHECK(
            message == korvale_fuzz::AsWhat("'" + std::string(text) + "' is not a valid floating point value"),
            message);

    const std::optional<Scanned> scanned = Scan(text, separator);
    if (!scanned) {
        KORVALE_CHECK(!parsed, std::string(text));
        return 0;
    }
    const long double reference = Reference(*scanned);
    const long long decimalExponent = scanned->exponent - scanned->fractionDigits;
    if (SignificantDigits(scanned->mantissa) <= 19 && decimalExponent >= -27 && decimalExponent <= 27) {
        // One rounding only: the nearest extended number, exactly.
        KORVALE_CHECK(parsed.has_value(), std::string(text));
        KORVALE_CHECK(SameValue(*parsed, reference),
                      std::string(text) + " -> " + Show(*parsed) + " want " + Show(reference));
        return 0;
    }

    // Longer texts round several times; still a close value, or a failure
    // only where the digits or the value leave the extended range.
    const long double magnitude = std::fabs(reference);
    if (!parsed) {
        KORVALE_CHECK(SignificantDigits(scanned->mantissa) > 4900 || magnitude > 1e4931L, std::string(text));
        return 0;
    }
    if (magnitude > 1e-4900L && magnitude < 1e4900L) {
        const long double error = std::fabs(*parsed - reference);
        KORVALE_CHECK(error <= magnitude * 1e-15L,
                      std::string(text) + " -> " + Show(*parsed) + " want " + Show(reference));
    }
    return 0;
}
