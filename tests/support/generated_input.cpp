/*
 * Makes test input in memory: repeatable bytes from a seeded generator, and ASCII text widened to
 * two bytes a character.
 */
#include "tests/support/generated_input.h"

#include <random>

namespace korvale::test {

std::string Garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes;
    while (bytes.size() < size) {
        // The remainder is 0 to 254, so adding 1 gives 1 to 255 and never NUL.
        const auto byte = static_cast<char>(1 + random() % 255);
        if (byte != '\r' && byte != '\n') bytes.push_back(byte);
    }
    return bytes;
}

std::string Utf16Le(std::string_view ascii) {
    std::string wide = "\xFF\xFE";
    for (const char c : ascii) wide += std::string{c, '\0'};
    return wide;
}

}  // namespace korvale::test
