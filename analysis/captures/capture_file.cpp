/*
 * Opens files by name, to tell what they hold or to analyse them as captures. Recognition reads no
 * more than the first 64 KiB and looks for log records only after the capture test has failed. The
 * analysis reads through FileChunks, a source that can start over, and adds a summary found by the
 * file's name where the layout is FrameView's.
 */
#include "analysis/captures/capture_file.h"

#include "analysis/captures/capture_analysis.h"
#include "analysis/captures/frameview_summary.h"
#include "analysis/text/log_records.h"

namespace korvale {
namespace {

// A capture tells what it is within its first bytes: a header line, or the
// JSON's description before its runs.
constexpr size_t kRecognisedFrom = size_t{64} << 10;

// Whether any line of the text is a record of a monitoring log.
bool HoldsLogRecords(std::string_view text) {
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        if (RecordTypeOf(text.substr(0, end)) != RecordType::Other) return true;
        // The last line has no end of its own; it was tested above, and npos + 1 would wrap to 0
        // and remove nothing, looping for ever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return false;
}

std::string StartOf(const std::string& fileName) {
    LogFile file(fileName);
    std::string start(kRecognisedFrom, '\0');
    size_t read = 0;
    while (read < start.size()) {
        // One read may give fewer bytes than asked for, so reading goes on until the buffer is
        // full or the file ends.
        const size_t got = file.Read(start.data() + read, start.size() - read);
        if (got == 0) break;
        read += got;
    }
    // Cuts off the zero bytes a shorter file leaves, which would otherwise be judged as text.
    start.resize(read);
    return start;
}

}  // namespace

FileChunks::FileChunks(const std::string& fileName)
    : file_(fileName), reader_(std::make_unique<ReadAhead>(file_, LogFile::kReadChunk)) {}

std::string_view FileChunks::Next() { return reader_->Next(); }

void FileChunks::Rewind() {
    // The reader works on file_, so it goes before the position is moved, and a new one starts
    // from the first byte.
    reader_.reset();
    file_.SeekTo(0);
    reader_ = std::make_unique<ReadAhead>(file_, LogFile::kReadChunk);
}

RecognisedFile RecogniseFile(const std::string& fileName) {
    const std::string start = StartOf(fileName);
    RecognisedFile recognised;
    recognised.capture = RecogniseCapture(start);
    if (!recognised.capture) recognised.logRecords = HoldsLogRecords(start);
    return recognised;
}

std::optional<CaptureLayout> RecogniseCaptureFile(const std::string& fileName) {
    return RecogniseCapture(StartOf(fileName));
}

const char* WhatKorvaleReads() {
    return "Korvale reads hardware-monitoring logs (.hml), PresentMon captures (CSV of 1.x, 2.x and the PresentMon "
           "app), FrameView logs (CSV) and CapFrameX captures (JSON)";
}

CaptureAnalysis AnalyseCaptureFile(const std::string& fileName, const CaptureOptions& options) {
    FileChunks chunks(fileName);
    CaptureAnalysis analysis = AnalyseCapture(chunks, options);
    // The layout is known only once the analysis has run, so the summary comes last.
    if (FormatOf(analysis.layout) == CaptureFormat::FrameView) analysis.summary = FrameViewSummaryFor(fileName);
    return analysis;
}

}  // namespace korvale
