// StrToInt against a model written from its rules:
//  - leading spaces (only ' '), then at most one sign, then the number;
//  - hexadecimal after "$", "x", "X", "0x" or "0X": at least one digit, at
//    most eight significant ones, read as a 32-bit two's-complement pattern;
//    a minus sign negates the pattern modulo 2^32;
//  - decimal otherwise: at least one digit, within -2147483648..2147483647;
//  - nothing after the last digit.
// The failure message names the whole text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/base/errors.h"
#include "fuzz/fuzz_support.h"
#include "analysis/numbers/integer_text.h"

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

unsigned HexValue(char c) {
    if (c <= '9') return static_cast<unsigned>(c - '0');
    return static_cast<unsigned>((c | 0x20) - 'a' + 10);
}

std::optional<std::int32_t> Model(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    bool minus = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        minus = rest.front() == '-';
        rest.remove_prefix(1);
    }

    bool hex = false;
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.starts_with(prefix)) {
            rest.remove_prefix(prefix.size());
            hex = true;
            break;
        }
    }
    if (rest.empty()) return std::nullopt;

    if (hex) {
        for (const char c : rest)
            if (!IsHexDigit(c)) return std::nullopt;
        const size_t firstSignificant = rest.find_first_not_of('0');
        const std::string_view significant =
            firstSignificant == std::string_view::npos ? std::string_view{} : rest.substr(firstSignificant);
        if (significant.size() > 8) return std::nullopt;
        std::uint64_t pattern = 0;
        for (const char c : significant) pattern = pattern * 16 + HexValue(c);
        if (minus) pattern = (std::uint64_t{1} << 32) - pattern;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern & 0xFFFFFFFFu));
    }

    long long magnitude = 0;
    for (const char c : rest) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 10'000'000'000LL) return std::nullopt;  // far out of range already
    }
    const long long value = minus ? -magnitude : magnitude;
    if (value < -2147483648LL || value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = Model(text);
    try {
        const std::int32_t got = korvale::StrToInt(text);
        KORVALE_CHECK(expected.has_value(), std::string(text) + " gave " + std::to_string(got));
        KORVALE_CHECK(got == *expected,
                      std::string(text) + " gave " + std::to_string(got) + " want " + std::to_string(*expected));
    } catch (const korvale::EConvertError& e) {
        KORVALE_CHECK(!expected.has_value(), std::string(text) + " failed, want " + std::to_string(*expected));
        const std::string want = "'" + std::string(text) + "' is not a valid integer value";
        KORVALE_CHECK(e.what() == korvale_fuzz::AsWhat(want), e.what());
    }
    return 0;
}
