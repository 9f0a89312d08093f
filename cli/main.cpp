// korvale-cli: the frame-rate statistics of monitoring logs, for scripts.

#include <cstdio>
#include <string>
#include <vector>

#include "error_text.h"
#include "errors.h"
#include "frame_rate_stream.h"
#include "number_format.h"
#include "options.h"
#include "report.h"

namespace {

enum ExitStatus { kSuccess = 0, kFailure = 1, kBadArguments = 2, kNoDataLines = 3 };

// Analyses one file and prints its block; returns the file's exit status.
int AnalyzeFile(const std::string& file, const korvale::cli::Options& options) {
    try {
        // Read in chunks and not kept: the window holds the text, a script needs only the numbers.
        const auto result = korvale::AnalyzeFrameRatesOfFile(file, options.dropFirst, options.dropLast);
        if (!result) {
            std::fprintf(stderr, "No data lines found in %s\n", file.c_str());
            return kNoDataLines;
        }
        if (options.json)
            korvale::cli::PrintJson(stdout, file, *result);
        else
            korvale::cli::PrintText(stdout, *result);
        return kSuccess;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", korvale::ErrorBoxText(failure.what()).c_str());
        return kFailure;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = korvale::cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "korvale-cli: %s\n%s", error.c_str(), korvale::cli::kUsage);
        return kBadArguments;
    }
    if (options->help) {
        std::fputs(korvale::cli::kUsage, stdout);
        return kSuccess;
    }
    if (options->version) {
        std::printf("korvale-cli %s\n", KORVALE_VERSION);
        return kSuccess;
    }

    korvale::ReadDecimalSeparatorFromLocale();
    const bool several = options->files.size() > 1;
    bool anyFailure = false;
    bool anyWithoutData = false;
    for (const std::string& file : options->files) {
        if (several && !options->json) {
            std::printf("== %s\n", file.c_str());
            std::fflush(stdout);
        }
        const int status = AnalyzeFile(file, *options);
        anyFailure |= status == kFailure;
        anyWithoutData |= status == kNoDataLines;
    }
    if (anyFailure) return kFailure;
    return anyWithoutData ? kNoDataLines : kSuccess;
}
