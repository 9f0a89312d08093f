#pragma once
// What the analysis of a frame-time capture takes and gives: the files of
// PresentMon, FrameView and CapFrameX, one row (or array entry) a frame.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/captures/frame_figures.h"
#include "analysis/sessions/session_model.h"

namespace korvale {

// The program that wrote a capture.
enum class CaptureFormat { PresentMon, FrameView, CapFrameX };

// Its columns, which tell the frame time and the program's version.
enum class CaptureLayout {
    PresentMon1,        // 1.x, and 2.x with --v1_metrics: MsBetweenPresents, TimeInSeconds, Dropped
    PresentMon2,        // 2.0 to 2.3.0, and later with --v2_metrics: FrameTime (CPUBusy + CPUWait)
    PresentMonCurrent,  // 2.3.1 on: MsBetweenPresents, MsBetweenAppStart, ...
    PresentMonApp,      // the PresentMon app's capture: the current columns and sensors
    FrameView,
    CapFrameX,
};

// "presentmon", "frameview", "capframex", as scripts read them.
const char* FormatKey(CaptureFormat format);
CaptureFormat FormatOf(CaptureLayout layout);
// "PresentMon 1.x", ..., as a person reads it.
const char* LayoutName(CaptureLayout layout);

struct CaptureOptions {
    // The frame-time column by its name (any case); empty for the layout's own.
    std::string frameTimeColumn;
    // Frames, or seconds of their running sum, left out at each run's start and end.
    std::int64_t dropFirst = 0;
    std::int64_t dropLast = 0;
    DropUnit dropFirstUnit = DropUnit::Seconds;
    DropUnit dropLastUnit = DropUnit::Seconds;
    FrameFigureOptions figures;
};

// A name and the text the file gives it.
using NamedText = std::pair<std::string, std::string>;

// One application's frames: a process's swap chain, or a CapFrameX run.
struct CaptureRun {
    std::string name;  // "Application (PID)", or "Application run N"
    std::string application;
    std::optional<std::int64_t> processId;
    std::string swapChain;
    bool compositor = false;  // dwm.exe, which draws the desktop rather than the game
    std::int64_t rows = 0;    // its rows before the drops
    FrameFigures figures;
};

struct CaptureAnalysis {
    CaptureLayout layout = CaptureLayout::PresentMonCurrent;
    std::string frameTimeColumn;   // as the file names it; "CPUBusy + CPUWait" where summed
    std::vector<CaptureRun> runs;  // in the order of their first rows
    // The runs pooled, the compositor's left out unless it is alone.
    FrameFigures pooled;
    // The run shown first: the one with the most frames, the compositor's
    // only where it is alone; absent without runs.
    std::optional<size_t> defaultRun;
    std::vector<NamedText> info;  // what CapFrameX says of the system and the game
    // The FrameView summary's row for this log, by its own names.
    std::optional<std::vector<NamedText>> summary;
    bool endsEarly = false;  // a JSON capture cut short: the frames before the cut
};

}  // namespace korvale
