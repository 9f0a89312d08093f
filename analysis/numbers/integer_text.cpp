/*
 * Reads blanks, a sign, an optional hexadecimal prefix and then digits to the end of the text. The
 * prefix chooses the loop: hexadecimal digits fill a 32-bit pattern, so "$FFFFFFFF" is -1, while
 * decimal digits build a magnitude that is held to the signed range. Whatever does not fit ends in
 * Fail, which quotes the whole text.
 */
#include "analysis/numbers/integer_text.h"

#include <string>

#include "analysis/base/errors.h"

namespace korvale {
namespace {

constexpr std::uint32_t kDecimalGuard = 214748364;      // one more digit would pass 2^31
constexpr std::uint32_t kHexadecimalGuard = 0xFFFFFFF;  // one more digit would pass 32 bits
constexpr std::uint64_t kNegativeLimit = 2147483648;

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of a hexadecimal prefix at the start of `text`, 0 when there is none.
size_t HexPrefixLength(std::string_view text) {
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) return 1;
    if (text.starts_with("0x") || text.starts_with("0X")) return 2;
    return 0;
}

[[noreturn]] void Fail(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    const std::string_view rest = text.substr(i);
    const size_t prefix = HexPrefixLength(rest);
    const std::string_view digits = rest.substr(prefix);
    // Catches an empty text as well as a sign or prefix with nothing after it.
    if (digits.empty()) Fail(text);

    if (prefix > 0) {
        std::uint32_t pattern = 0;
        for (const char c : digits) {
            const int value = HexDigitValue(c);
            // Tested before multiplying, so the pattern cannot lose its top digit; leading zeros
            // do not count against it.
            if (value < 0 || pattern > kHexadecimalGuard) Fail(text);
            pattern = pattern * 16 + static_cast<std::uint32_t>(value);
        }
        if (negative) pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }

    std::uint64_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9' || magnitude > kDecimalGuard) Fail(text);
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // The loop's guard still lets 2147483649 through (214748364 and a 9), so the exact limit is
    // tested here; 2147483648 passes only with a minus.
    if (negative ? magnitude > kNegativeLimit : magnitude >= kNegativeLimit) Fail(text);
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
}

}  // namespace korvale
