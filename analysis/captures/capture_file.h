#pragma once
// Captures read from files: recognised by their first bytes, analysed as
// they are read.

#include <memory>
#include <optional>
#include <string>

#include "analysis/captures/capture_model.h"
#include "analysis/captures/chunk_source.h"
#include "analysis/files/log_file.h"
#include "analysis/files/read_ahead.h"

namespace korvale {

// A file's chunks, read ahead on a second thread.
class FileChunks : public ChunkSource {
public:
    // Fails with EFOpenError.
    explicit FileChunks(const std::string& fileName);
    std::string_view Next() override;
    void Rewind() override;

private:
    LogFile file_;
    std::unique_ptr<ReadAhead> reader_;
};

// What a file holds, told from its first bytes.
struct RecognisedFile {
    std::optional<CaptureLayout> capture;  // a capture, of this layout
    bool logRecords = false;               // else, whether any line is a log's record (00 to 03, 80)
};

// Fails with EFOpenError or EReadError.
RecognisedFile RecogniseFile(const std::string& fileName);
// The layout of the capture a file holds, nothing where it holds no capture
// (a log, say).
std::optional<CaptureLayout> RecogniseCaptureFile(const std::string& fileName);

// What a user reads where a file is neither a log nor a capture.
const char* WhatKorvaleReads();

// As AnalyseCapture, with a FrameView log's summary where one lies beside it.
CaptureAnalysis AnalyseCaptureFile(const std::string& fileName, const CaptureOptions& options);

}  // namespace korvale
