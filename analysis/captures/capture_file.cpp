#include "analysis/captures/capture_file.h"

#include "analysis/captures/capture_analysis.h"
#include "analysis/captures/frameview_summary.h"

namespace korvale {
namespace {

// A capture tells what it is within its first bytes: a header line, or the
// JSON's description before its runs.
constexpr size_t kRecognisedFrom = size_t{64} << 10;

}  // namespace

FileChunks::FileChunks(const std::string& fileName)
    : file_(fileName), reader_(std::make_unique<ReadAhead>(file_, LogFile::kReadChunk)) {}

std::string_view FileChunks::Next() { return reader_->Next(); }

void FileChunks::Rewind() {
    reader_.reset();
    file_.SeekTo(0);
    reader_ = std::make_unique<ReadAhead>(file_, LogFile::kReadChunk);
}

std::optional<CaptureLayout> RecogniseCaptureFile(const std::string& fileName) {
    LogFile file(fileName);
    std::string start(kRecognisedFrom, '\0');
    size_t read = 0;
    while (read < start.size()) {
        const size_t got = file.Read(start.data() + read, start.size() - read);
        if (got == 0) break;
        read += got;
    }
    start.resize(read);
    return RecogniseCapture(start);
}

CaptureAnalysis AnalyseCaptureFile(const std::string& fileName, const CaptureOptions& options) {
    FileChunks chunks(fileName);
    CaptureAnalysis analysis = AnalyseCapture(chunks, options);
    if (FormatOf(analysis.layout) == CaptureFormat::FrameView) analysis.summary = FrameViewSummaryFor(fileName);
    return analysis;
}

}  // namespace korvale
