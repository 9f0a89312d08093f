// Every form of each byte scan this processor runs against a loop of the
// test's own, on bytes where commas and breaks fall at every place around the
// 16-, 32- and 64-byte blocks.

#include "analysis/text/byte_scan.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace korvale {
namespace {

// Counts commas from `from` on and gives the place just after the one numbered `index`, or npos
// where there are too few. In "a,b,c" with index 2 from 0 the commas are at 1 and 3, so the result
// is 4. `index` must be at least 1, since 0 would wrap round at the first comma.
size_t PlainFieldStart(std::string_view bytes, size_t index, size_t from) {
    for (size_t i = from; i < bytes.size(); ++i)
        if (bytes[i] == ',' && --index == 0) return i + 1;
    return std::string_view::npos;
}

// The length of the leading run of whole 64-byte blocks without a byte of 13 or below, so a
// multiple of 64; a shorter tail is not looked at. With 200 bytes and a line feed at 70 it gives
// 64, and without the line feed 192.
size_t PlainSkip(std::string_view bytes) {
    size_t blocks = 0;
    while (blocks + 64 <= bytes.size()) {
        for (size_t i = blocks; i < blocks + 64; ++i)
            if (static_cast<unsigned char>(bytes[i]) <= 13) return blocks;
        blocks += 64;
    }
    return blocks;
}

// Bit i stands for byte i, so a CR at 0 and an LF at 9 give 0x201. `block` must hold at least 64
// bytes.
std::uint64_t ReferenceSpecialBytes(std::string_view block) {
    std::uint64_t mask = 0;
    for (size_t i = 0; i < 64; ++i)
        if (block[i] == '\r' || block[i] == '\n' || block[i] == '\0') mask |= std::uint64_t{1} << i;
    return mask;
}

// Lines of up to 300 bytes: commas sparse or dense, a byte of 13 or below
// now and then, among them 0x80 and above, which a signed comparison would
// take for small.
std::vector<std::string> Samples() {
    // The seed is fixed and the standard lays down mt19937's output, so each call gives the same
    // samples and a failure comes back on the next run. A standard distribution in place of the
    // remainders could differ between libraries.
    std::mt19937 random(3);
    std::vector<std::string> samples;
    for (int n = 0; n < 400; ++n) {
        std::string bytes(random() % 300, 'x');
        // Between 1, where every byte becomes a comma, and 24, where about one in 24 does.
        const unsigned commaEvery = 1 + random() % 24;
        for (char& c : bytes) {
            // The comma test comes first and always takes pick 0, so only picks 1 and 2 can give a
            // low byte. They stay rare enough for whole blocks to be free of them, which the skip
            // needs to get past its first block.
            const unsigned pick = random() % 1000;
            if (pick % commaEvery == 0)
                c = ',';
            else if (pick < 3)
                c = static_cast<char>(random() % 14);
            else if (pick < 40)
                c = static_cast<char>(0x80 + random() % 128);
        }
        samples.push_back(bytes);
    }
    return samples;
}

TEST(ByteScan, EveryFormEqualsThePlainLoop) {
    const std::vector<std::string> samples = Samples();
    for (const ByteScanForm& form : RunnableByteScanForms()) {
        SCOPED_TRACE(form.name);
        for (const std::string& bytes : samples) {
            ASSERT_EQ(form.skipOrdinaryBlocks(bytes.data(), bytes.size()), PlainSkip(bytes)) << bytes.size();
            // The starts 1, 17 and 63 lie off the block bounds, and the minimum keeps them within
            // short samples, where the search may begin at the very end. Indexes up to 40 exceed
            // the commas of sparse samples, so npos is compared too.
            for (size_t from : {size_t{0}, size_t{1}, size_t{17}, size_t{63}})
                for (size_t index = 1; index <= 40; ++index)
                    ASSERT_EQ(form.fieldStart(bytes.data(), bytes.size(), index, std::min(from, bytes.size())),
                              PlainFieldStart(bytes, index, std::min(from, bytes.size())))
                        << "size " << bytes.size() << " index " << index << " from " << from;
        }
    }
}

TEST(ByteScan, SpecialBytesOfABlockEqualTheReference) {
    std::vector<std::pair<const char*, std::uint64_t (*)(const char*)>> forms = {{"plain", SpecialBytesPlain}};
#if defined(__x86_64__)
    // SSE2 belongs to every x86-64 processor, so this form needs no check at run time.
    forms.push_back({"SSE2", SpecialBytesSse2});
#endif
    for (const auto& [name, specialBytes] : forms) {
        SCOPED_TRACE(name);
        for (const std::string& bytes : Samples()) {
            // A step of 7 shares no factor with 64, so a given byte of the sample lands at
            // changing places in the block.
            for (size_t at = 0; at + 64 <= bytes.size(); at += 7) {
                std::string block = bytes.substr(at, 64);
                // CR, LF and NUL among the low bytes the samples hold.
                for (size_t i = 0; i < 64; i += 9) block[i] = "\r\n\0"[i % 3];
                ASSERT_EQ(specialBytes(block.data()), ReferenceSpecialBytes(block)) << "at " << at;
            }
        }
    }
}

TEST(ByteScan, CommaBytesOfABlockEqualTheReference) {
    std::vector<std::pair<const char*, std::uint32_t (*)(const char*)>> forms = {{"plain", CommaBytesPlain}};
#if defined(__x86_64__)
    forms.push_back({"SSE2", CommaBytesSse2});
#endif
    for (const auto& [name, commaBytes] : forms) {
        SCOPED_TRACE(name);
        for (const std::string& bytes : Samples())
            for (size_t at = 0; at + 16 <= bytes.size(); at += 5) {
                std::uint32_t reference = 0;
                for (size_t i = 0; i < 16; ++i)
                    if (bytes[at + i] == ',') reference |= std::uint32_t{1} << i;
                // The whole 32-bit result is compared, so the 16 bits above the block's must be
                // zero. `at` moves by 5, which makes most of these addresses unaligned, and a form
                // has to read from them all the same.
                ASSERT_EQ(commaBytes(bytes.data() + at), reference) << "at " << at;
            }
    }
}

}  // namespace
}  // namespace korvale
