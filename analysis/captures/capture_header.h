#pragma once
// The header line of a CSV capture: which program wrote it, and where its
// runs' names and frame times are.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/captures/capture_model.h"

namespace korvale {

struct CaptureColumns {
    CaptureLayout layout = CaptureLayout::PresentMonCurrent;
    std::vector<std::string> names;  // every column, blanks trimmed
    int application = -1;            // positions from 0
    int processId = -1;
    int swapChain = -1;  // -1 where the file has none
};

// The columns of a header line (a byte-order mark before it is skipped), or
// nothing where the line is not the header of a capture Korvale reads.
std::optional<CaptureColumns> ReadCaptureHeader(std::string_view line);

// Where a run's frame time is: one column, or two to add up.
struct FrameTimeColumns {
    int first = -1;
    int second = -1;  // -1 unless the frame time is CPUBusy + CPUWait
    std::string name;
};

// The requested column (any case), or the layout's own: MsBetweenPresents,
// else FrameTime, else CPUBusy + CPUWait. Fails with EUnknownColumn naming
// the columns there are.
FrameTimeColumns ChooseFrameTime(const CaptureColumns& columns, const std::string& requested);

// The position of a column by its name in any case, -1 where there is none.
int FindColumn(const std::vector<std::string>& names, std::string_view name);

}  // namespace korvale
