/*
 * Takes one frame-time capture from the command line's options to its printed result and exit
 * status. AnalyzeCapture refuses the modes that read logs only, has CaptureOptionsOf translate the
 * rest, analyses the file, and then picks the runs to show and the format. Refusals go through
 * Fail, so that with --json stdout gets an object for the file as well. The selection holds
 * pointers into the analysis, which therefore has to outlive the printing.
 */
#include "cli/capture_command.h"

#include <cstdio>

#include "analysis/captures/capture_file.h"
#include "analysis/numbers/number_format.h"
#include "analysis/report/capture_report.h"
#include "analysis/report/file_messages.h"
#include "cli/exit_status.h"

namespace korvale::cli {
namespace {

int Fail(const std::string& file, const std::string& message, int status, bool json) {
    SayAbout(stderr, file, message);
    if (json) PrintJsonFailure(stdout, file, message);
    return status;
}

}  // namespace

CaptureOptions CaptureOptionsOf(const Options& options, std::string& error) {
    CaptureOptions capture;
    const std::optional<ColumnRequest>& frameTime = options.smoothness.frameTime;
    // An unset column is what "none" leaves behind. A request that is neither a number nor a name
    // passes all three branches and leaves the capture's own default column in place.
    if (!frameTime)
        error = "a capture is its frame times: --frametime-column none does not apply";
    else if (frameTime->kind == ColumnRequest::Kind::Number)
        error = "name a capture's frame-time column, such as MsBetweenDisplayChange, rather than number it";
    else if (frameTime->kind == ColumnRequest::Kind::Name)
        capture.frameTimeColumn = frameTime->name;
    // Captures are started and stopped on purpose: nothing is dropped unless asked.
    if (options.dropFirstGiven) {
        capture.dropFirst = options.dropFirst;
        capture.dropFirstUnit = options.dropFirstUnit;
    }
    if (options.dropLastGiven) {
        capture.dropLast = options.dropLast;
        capture.dropLastUnit = options.dropLastUnit;
    }
    capture.figures.belowMilli = options.smoothness.belowMilli;
    capture.figures.percentMilli = options.smoothness.percentMilli;
    capture.figures.separator = DecimalSeparator();
    return capture;
}

int AnalyzeCapture(const std::string& file, const Options& options, size_t csvLogColumns) {
    // Only the file's content tells that it is a capture, so the option parser cannot refuse these
    // modes beforehand. The refusal fails this file alone: main goes on to the next.
    if (options.classic)
        return Fail(file, "--classic reads logs only, and this is a frame-time capture", kFailure, options.json);
    if (options.sensors)
        return Fail(file, "--sensors reads logs only as yet, and this is a frame-time capture", kFailure, options.json);
    std::string error;
    const CaptureOptions captureOptions = CaptureOptionsOf(options, error);
    if (!error.empty()) return Fail(file, error, kFailure, options.json);
    const CaptureAnalysis analysis = AnalyseCaptureFile(file, captureOptions);
    if (options.list) {
        PrintCaptureList(stdout, analysis);
        return analysis.runs.empty() ? kNoDataLines : kSuccess;
    }

    CaptureSelection selection;
    if (options.sessions == Options::Sessions::Number) {
        const size_t count = analysis.runs.size();
        // ReadSessions lets no number below 1 through, so the cast and the subtraction below
        // cannot wrap. With 3 runs, session 3 is index 2 and session 4 is refused.
        if (static_cast<size_t>(options.sessionNumber) > count)
            return Fail(file,
                        "there is no session " + std::to_string(options.sessionNumber) + ": the capture holds " +
                            std::to_string(count) + (count == 1 ? " run" : " runs"),
                        kFailure, options.json);
        selection.single = &analysis.runs[static_cast<size_t>(options.sessionNumber - 1)];
        selection.runs = {selection.single};
    } else if (options.json || options.csv || options.sessions == Options::Sessions::Each || analysis.runs.size() > 1) {
        for (const CaptureRun& run : analysis.runs) selection.runs.push_back(&run);
    }
    if (options.json)
        PrintCaptureJson(stdout, file, analysis, selection);
    else if (options.csv)
        PrintCaptureCsv(stdout, file, analysis, selection, csvLogColumns);
    else
        PrintCaptureText(stdout, analysis, selection);
    // The status follows the result shown on top: a chosen run without frames gives 3 even where
    // other runs have some. The output is printed by now, so SayAbout is used rather than Fail,
    // which would add a second JSON object.
    const FrameFigures& top = selection.single ? selection.single->figures : analysis.pooled;
    if (top.frames > 0) return kSuccess;
    SayAbout(stderr, file, "No frames with a frame time found");
    return kNoDataLines;
}

}  // namespace korvale::cli
