// Benchmarks of the analysis library: loading a large log, the frame-rate
// statistics over it, and the number conversions on typical values.
//
// The log is generated in memory, shaped like a real recording of 40 columns
// with "Framerate" first, about 100 MB.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/numbers/format_extended.h"
#include "analysis/classic/frame_rate.h"
#include "analysis/text/log_text.h"
#include "analysis/numbers/parse_extended.h"
#include "analysis/sessions/session_analysis.h"

namespace {

constexpr size_t kLogBytes = 100'000'000;
constexpr int kColumns = 40;

// A small deterministic generator, so that every run sees the same log.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    double Next() {
        // A linear congruential step; the unsigned arithmetic wraps modulo 2^64, which is well
        // defined and serves as the generator's modulus.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps the upper 53 bits, as many as a double holds exactly, and divides by 2^53, so the
        // result lies in [0, 1).
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t state_;
};

// Pads to 20 characters on the right: "FPS" gets 17 spaces. Longer text goes in whole and makes
// its line wider.
void AppendField(std::string& out, std::string_view text) {
    out += text;
    if (text.size() < 20) out.append(20 - text.size(), ' ');
}

void AppendValue(std::string& out, double v) {
    char digits[32];
    const int n = std::snprintf(digits, sizeof digits, "%.3f", v);
    AppendField(out, std::string_view(digits, static_cast<size_t>(n)));
}

// Writes 43 header lines (00, 01, 02 and one 03 line for each column), then 80 rows until the text
// has at least `bytes` bytes. The size is checked only between rows, so the last row stays whole
// and may run past the target. A row takes 25 bytes of prefix, 40 fields of 20, 39 commas and the
// line break, 866 in all, which the 4096 spare bytes cover without a reallocation.
std::string MakeLog(size_t bytes) {
    std::string log;
    log.reserve(bytes + 4096);
    const std::string stamp = "14-03-2025 20:15:00";
    log += "00, " + stamp + ", Hardware monitoring log v1.6 \r\n";
    log += "01, " + stamp + ", NVIDIA GeForce RTX 3060\r\n";
    log += "02, " + stamp + ", ";
    for (int c = 0; c < kColumns; ++c) {
        if (c > 0) log += ',';
        AppendField(log, c == 0 ? "Framerate" : "Sensor " + std::to_string(c));
    }
    log += "\r\n";
    for (int c = 0; c < kColumns; ++c) {
        log += "03, " + stamp + ", ";
        AppendField(log, std::to_string(c));
        log += ',';
        // The degree sign is the single byte 0xB0. The literal is split after it because C is a
        // hex digit and would otherwise be read as part of the escape.
        AppendField(log, c == 0       ? "FPS"
                         : c % 3 == 0 ? "\xB0"
                                        "C"
                                      : "%");
        log += ',';
        AppendField(log, "0.000");
        log += ',';
        AppendField(log, "100.000");
        log += ",10                  ,                    ,                    ,\r\n";
    }
    Random random(7);
    std::vector<double> level(kColumns, 50.0);
    for (int row = 0; log.size() < bytes; ++row) {
        char prefix[40];
        // One row stands for one second: row 3661 is stamped 01:01:01.
        std::snprintf(prefix, sizeof prefix, "80, 14-03-2025 %02d:%02d:%02d, ", row / 3600 % 24, row / 60 % 60,
                      row % 60);
        log += prefix;
        for (int c = 0; c < kColumns; ++c) {
            if (c > 0) log += ',';
            // A random step between -2 and 2, plus a pull of 5% of the distance back to 50: from
            // 60, a draw of 0.75 gives 60 + 1 - 0.5 = 60.5. The pull keeps each level within about
            // 10 to 90, so the values never outgrow their field.
            level[c] += (random.Next() - 0.5) * 4.0 + (50.0 - level[c]) * 0.05;
            // The frame rate has no number in the first five rows, so the analysis meets such
            // fields too; its level moves on all the same.
            if (c == 0 && row < 5)
                AppendField(log, "N/A");
            else
                AppendValue(log, level[c] + (c == 0 ? 10.0 : 0.0));
        }
        log += "\r\n";
    }
    return log;
}

const std::string& Log() {
    // Built on the first call and then shared, so the benchmarks that use it work on the same text
    // and pay for it once.
    static const std::string log = MakeLog(kLogBytes);
    return log;
}

// The generated log written to a file in the temporary folder for as long
// as the benchmarks run.
class TempLogFile {
public:
    TempLogFile() {
        char path[] = "/tmp/korvale-bench-XXXXXX";
        // Replaces the X's in `path` itself, which is why that is a writable array and `name_` is
        // set from it afterwards.
        const int fd = mkstemp(path);
        if (fd < 0) std::abort();
        const std::string& text = Log();
        for (size_t done = 0; done < text.size();) {
            // `write` may take less than it was given, so the loop goes on from what has been
            // written.
            const ssize_t n = write(fd, text.data() + done, text.size() - done);
            if (n <= 0) std::abort();
            done += static_cast<size_t>(n);
        }
        close(fd);
        name_ = path;
    }
    ~TempLogFile() { unlink(name_.c_str()); }
    // A copy would remove the same file a second time, or while the other object still names it.
    TempLogFile(const TempLogFile&) = delete;
    TempLogFile& operator=(const TempLogFile&) = delete;
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

const std::string& LogFile() {
    // Lives until the program exits normally, when its destructor removes the file.
    static const TempLogFile file;
    return file.name();
}

void BM_SetLogText(benchmark::State& state) {
    const std::string& text = Log();
    for (auto _ : state) {
        // A new object each time, so no iteration profits from memory an earlier one left; its
        // destruction is timed as well.
        korvale::LogText log;
        benchmark::DoNotOptimize(log.SetLogText(text));
        benchmark::DoNotOptimize(log.LineCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SetLogText)->Unit(benchmark::kMillisecond);

void BM_LoadLogFile(benchmark::State& state) {
    // Fetched before the loop, so that generating and writing the log is not timed.
    const std::string& file = LogFile();
    for (auto _ : state) {
        korvale::LogText log;
        benchmark::DoNotOptimize(log.LoadLogFile(file));
        benchmark::DoNotOptimize(log.LineCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Log().size()));
}
BENCHMARK(BM_LoadLogFile)->Unit(benchmark::kMillisecond);

void BM_AnalyzeFrameRates(benchmark::State& state) {
    korvale::LogText log;
    // Loaded outside the loop: only the analysis is timed.
    log.SetLogText(Log());
    for (auto _ : state) {
        auto result = korvale::AnalyzeFrameRates(log, 10, 10, '.');
        benchmark::DoNotOptimize(result);
    }
    // Items are lines of the log, the header lines included.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * log.LineCount());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Log().size()));
}
BENCHMARK(BM_AnalyzeFrameRates)->Unit(benchmark::kMillisecond);

// The session analysis of the same text, with drops of 10 rows (korvale-cli's
// default) or 10 seconds (the window's), which time each row by its stamp.
void BM_AnalyzeSessions(benchmark::State& state) {
    korvale::LogText log;
    log.SetLogText(Log());
    korvale::SessionOptions options;
    options.dropFirst = 10;
    options.dropLast = 10;
    // The argument picks the unit for both ends: 0 keeps the options' default, anything else
    // counts in seconds.
    if (state.range(0) != 0) options.dropFirstUnit = options.dropLastUnit = korvale::DropUnit::Seconds;
    for (auto _ : state) {
        auto analysis = korvale::AnalyzeSessions(log, options);
        benchmark::DoNotOptimize(analysis);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * log.LineCount());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Log().size()));
}
BENCHMARK(BM_AnalyzeSessions)->ArgName("seconds")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Sample texts as logs write them, after the "." has become the separator.
const std::vector<std::string> kSampleTexts = {
    "59.900", "60.000              ", "143.817", "0.001",          "4295.368",
    "16.683", "1234567.891",          "7.000",   "100.000       ", "88.125",
};

void BM_ParseExtended(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& text : kSampleTexts) benchmark::DoNotOptimize(korvale::ParseExtended(text, '.'));
    // One iteration parses all ten samples, so the count is scaled to give the rate for single
    // numbers.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kSampleTexts.size()));
}
BENCHMARK(BM_ParseExtended);

// Results as the statistics give them: whole numbers, three decimals, long
// averages, and the small and large values written with an exponent.
const std::vector<korvale::Extended> kResults = {
    60.0L, 59.9L, 143.817L, 59.66666666666666667L, 86.571001497109L, 1e-5L, 1.23456789012346e15L, 0.0L,
};

void BM_FormatExtended(benchmark::State& state) {
    for (auto _ : state)
        for (const korvale::Extended v : kResults) benchmark::DoNotOptimize(korvale::FormatExtended(v, '.'));
    // Counted by single value, as in the parsing benchmark, so the two rates can be compared.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kResults.size()));
}
BENCHMARK(BM_FormatExtended);

}  // namespace

BENCHMARK_MAIN();
