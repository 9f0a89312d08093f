/*
 * Turns the capture enumerations into the texts that scripts and people read, and maps a layout to
 * the program it belongs to.
 */
#include "analysis/captures/capture_model.h"

namespace korvale {

const char* FormatKey(CaptureFormat format) {
    switch (format) {
        case CaptureFormat::PresentMon: return "presentmon";
        case CaptureFormat::FrameView: return "frameview";
        case CaptureFormat::CapFrameX: return "capframex";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "";
}

CaptureFormat FormatOf(CaptureLayout layout) {
    switch (layout) {
        case CaptureLayout::FrameView: return CaptureFormat::FrameView;
        case CaptureLayout::CapFrameX: return CaptureFormat::CapFrameX;
        // The four PresentMon layouts share this case, so a new layout of another program needs a
        // case of its own.
        default: return CaptureFormat::PresentMon;
    }
}

const char* LayoutName(CaptureLayout layout) {
    switch (layout) {
        case CaptureLayout::PresentMon1: return "PresentMon 1.x";
        case CaptureLayout::PresentMon2: return "PresentMon 2.0-2.3.0";
        case CaptureLayout::PresentMonCurrent: return "PresentMon 2.3.1 on";
        case CaptureLayout::PresentMonApp: return "PresentMon app (pmcap)";
        case CaptureLayout::FrameView: return "FrameView";
        case CaptureLayout::CapFrameX: return "CapFrameX";
    }
    return "";
}

}  // namespace korvale
