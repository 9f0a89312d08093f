#pragma once
// A PresentMon or FrameView capture read line by line as its chunks come:
// the header first, then one frame a row, the rows of different runs
// interleaved.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/captures/capture_header.h"
#include "analysis/captures/run_frames.h"
#include "analysis/text/line_splitter.h"

namespace korvale {

class CsvCaptureReader {
public:
    CsvCaptureReader(const CaptureOptions& options, RunFrames& frames);

    // Fails with EUnknownFormat where the first line is not a capture's
    // header, and with EUnknownColumn where the frame-time column asked for
    // is not there.
    void Feed(std::string_view chunk);
    void Finish();

    // Known once the header is read.
    const std::optional<CaptureColumns>& Columns() const { return columns_; }
    const std::string& FrameTimeName() const { return frameTime_.name; }

private:
    void Line(std::string_view line);
    void Header(std::string_view line);

    const CaptureOptions& options_;
    RunFrames& frames_;
    LineSplitter lines_;
    std::optional<CaptureColumns> columns_;
    FrameTimeColumns frameTime_;
    // A row's application, process, swap chain and the frame time's one or two columns.
    static constexpr size_t kWantedFields = 5;

    int lastField_ = 0;  // the last field a row is read up to
    // For each field up to it, a bit for each of those it is.
    std::vector<std::uint8_t> wantedSlots_;
    int lastRunField_ = 0;  // the last of the fields that name a row's run
    std::string key_;
    std::string lastRunText_;  // the last row's text up to the end of that field
    size_t run_ = 0;           // and its run
    std::string summed_;
};

}  // namespace korvale
