// AnalyzeFrameRates over any bytes as a log: it gives a result, or no start
// line, or fails with EConvertError or EOverflow; nothing else escapes, and a
// result's texts are FormatExtended of its numbers.
//
// Input: byte 0 picks the separator (bit 0) and the caller's floating-point
// disturbance (bits 1-4). Then the drop-first and drop-last counts, each
// either one byte below 0x80 (a small count) or 0x80 and up followed by four
// more bytes (any count from 0 to 2147483647). The rest is the log.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/base/errors.h"
#include "tests/support/floating_point_state.h"
#include "analysis/numbers/format_extended.h"
#include "analysis/classic/frame_rate.h"
#include "fuzz/fuzz_support.h"
#include "analysis/text/log_text.h"
#include "analysis/numbers/parse_extended.h"

namespace {

using korvale::test::FloatingPointState;

// Takes one count off the front of the input, moving data and size past it; nothing when the bytes
// run out, which ends the fuzz run early.
std::optional<std::int32_t> TakeCount(const std::uint8_t*& data, size_t& size) {
    if (size == 0) return std::nullopt;
    const std::uint8_t first = data[0];
    if (first < 0x80) {
        ++data;
        --size;
        return first;
    }
    // The long form needs its lead byte and four more; the lead byte only marks the form and adds
    // nothing to the value.
    if (size < 5) return std::nullopt;
    std::uint32_t bits;
    std::memcpy(&bits, data + 1, 4);
    data += 5;
    size -= 5;
    // Clearing the top bit keeps the count from going negative: four bytes of 0xFF give
    // 2147483647.
    return static_cast<std::int32_t>(bits & 0x7FFFFFFFu);
}

// One field cut: with p the 1-based place of the first comma (0 when there is
// none), the first p + 1 characters go.
std::string_view DropField(std::string_view text) {
    const size_t comma = text.find(',');
    const size_t p = comma == std::string_view::npos ? 0 : comma + 1;
    return text.size() <= p + 1 ? std::string_view{} : text.substr(p + 1);
}

// The third field of a line. "80, 12:00, 60.5, x" loses "80, ", then "12:00, ", and is cut at the
// next comma to "60.5". Without a further comma the whole rest is the sample, which may be empty.
std::string SampleText(std::string_view line) {
    const std::string_view rest = DropField(DropField(line));
    return std::string(rest.substr(0, rest.find(',')));
}

// What the model predicts: no start line, a failure with its message, or the figures. After a
// failure the figures are partial and are not compared.
struct Expected {
    bool noStartLine = false;
    std::string failure;
    std::int32_t count = 0;
    korvale::Extended minimum = 0, average = 0, maximum = 0;
};

// The statistics done the plain way, each sample converted by ParseExtended.
Expected Model(const korvale::LogText& log, std::int64_t dropFirst, std::int64_t dropLast, char separator) {
    Expected x;
    // 64 bits wide, since adding a drop count of up to 2147483647 to a line index would overflow
    // 32 bits.
    std::int64_t marker = -1;
    for (int i = 0; i < log.LineCount() && marker < 0; ++i)
        if (log.LineAt(i).find("80, ") != std::string::npos) marker = i;
    if (marker < 0) {
        x.noStartLine = true;
        return x;
    }
    korvale::Extended sum = 0;
    bool any = false;
    for (std::int64_t j = marker + dropFirst; j <= std::int64_t{log.LineCount()} - 1 - dropLast; ++j) {
        std::string sample = SampleText(log.LineAt(static_cast<int>(j)));
        if (sample.find("N/A") != std::string::npos) continue;
        ++x.count;
        // The sample was cut at a comma, so it holds none yet; with "," as separator "60.5"
        // becomes "60,5" before parsing.
        for (char& c : sample)
            if (c == '.') c = separator;
        korvale::Extended value;
        try {
            value = korvale::ParseExtended(sample, separator);
        } catch (const korvale::EConvertError& e) {
            x.failure = e.what();
            return x;
        }
        // The first sample sets both bounds, as the initial zeros would otherwise pass for a
        // minimum.
        if (!any || value < x.minimum) x.minimum = value;
        if (!any || value > x.maximum) x.maximum = value;
        any = true;
        sum += value;
        // Checked after each addition, so whichever comes first in the log, an overflow or an
        // unreadable sample, decides the message.
        if (sum.IsInf()) {
            x.failure = "Floating point overflow";
            return x;
        }
    }
    if (any) x.average = sum / x.count;
    return x;
}

}  // namespace

// Runs the real analysis in a disturbed floating-point state, then compares its outcome with that
// of Model on the same log and counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    ++data;
    --size;
    const std::optional<std::int32_t> dropFirst = TakeCount(data, size);
    if (!dropFirst) return 0;
    const std::optional<std::int32_t> dropLast = TakeCount(data, size);
    if (!dropLast) return 0;

    const char separator = (mode & 1) ? ',' : '.';
    korvale::LogText log;
    log.SetLogText(std::string_view(reinterpret_cast<const char*>(data), size));

    korvale::test::DisturbFloatingPoint(mode >> 1);
    // Taken after the disturbance: the analysis must hand back the caller's altered controls, not
    // the defaults.
    const FloatingPointState before = FloatingPointState::Now();
    std::optional<korvale::TFrameRateResult> result;
    std::string failure;
    try {
        result = korvale::AnalyzeFrameRates(log, *dropFirst, *dropLast, separator);
    } catch (const korvale::EConvertError& e) {
        failure = e.what();
        KORVALE_CHECK(failure.starts_with("'") && failure.ends_with("' is not a valid floating point value"), failure);
    } catch (const korvale::EOverflow& e) {
        failure = e.what();
        KORVALE_CHECK(failure == "Floating point overflow", failure);
    }
    const FloatingPointState after = FloatingPointState::Now();
    // Restored before any comparison, so that the model and the formatting below do not run in the
    // disturbed state.
    korvale::test::RestoreFloatingPoint();
    KORVALE_CHECK(before.SameControls(after), before.Describe() + " became " + after.Describe());

    const Expected expected = Model(log, *dropFirst, *dropLast, separator);
    // A failure on one side only is a mismatch too, as its message is then compared with an empty
    // string.
    if (!failure.empty() || !expected.failure.empty()) {
        KORVALE_CHECK(failure == expected.failure, failure + " / want " + expected.failure);
        return 0;
    }
    // Exactly one of the two must hold: a result, or no start line.
    KORVALE_CHECK(result.has_value() != expected.noStartLine, "start line");
    if (!result) return 0;
    KORVALE_CHECK(result->SampleCount == expected.count, std::to_string(result->SampleCount));
    // Compared exactly, with no tolerance, so the average must agree to the last bit.
    KORVALE_CHECK(result->Minimum == expected.minimum && result->Maximum == expected.maximum &&
                      result->Average == expected.average,
                  result->MinimumText + " " + result->AverageText + " " + result->MaximumText);

    KORVALE_CHECK(result->SampleCount >= 0, std::to_string(result->SampleCount));
    if (result->SampleCount == 0) {
        KORVALE_CHECK(result->Minimum == 0 && result->Average == 0 && result->Maximum == 0, "no sample");
        KORVALE_CHECK(result->MinimumText == "0" && result->AverageText == "0" && result->MaximumText == "0",
                      result->MinimumText + " " + result->AverageText + " " + result->MaximumText);
    } else {
        KORVALE_CHECK(result->Minimum <= result->Maximum, result->MinimumText + " " + result->MaximumText);
    }
    KORVALE_CHECK(result->MinimumText == korvale::FormatExtended(result->Minimum, separator), result->MinimumText);
    KORVALE_CHECK(result->AverageText == korvale::FormatExtended(result->Average, separator), result->AverageText);
    KORVALE_CHECK(result->MaximumText == korvale::FormatExtended(result->Maximum, separator), result->MaximumText);
    return 0;
}
