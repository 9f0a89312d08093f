#include "analysis/captures/csv_capture_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "analysis/base/errors.h"

namespace korvale {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A process id as the file writes it, absent where it is not a whole number.
std::optional<std::int64_t> ProcessIdOf(std::string_view text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t id = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + (c - '0');
    }
    return id;
}

}  // namespace

CsvCaptureReader::CsvCaptureReader(const CaptureOptions& options, RunFrames& frames)
    : options_(options), frames_(frames) {}

void CsvCaptureReader::Feed(std::string_view chunk) {
    lines_.Feed(chunk.data(), chunk.size(), [this](std::string_view line) { Line(line); });
}

void CsvCaptureReader::Finish() {
    lines_.Finish([this](std::string_view line) { Line(line); });
    if (!columns_) throw EUnknownFormat("The file is empty");
}

void CsvCaptureReader::Header(std::string_view line) {
    columns_ = ReadCaptureHeader(line);
    if (!columns_) throw EUnknownFormat("The first line is not the header of a capture");
    frameTime_ = ChooseFrameTime(*columns_, options_.frameTimeColumn);
    lastField_ = std::max(
        {columns_->application, columns_->processId, columns_->swapChain, frameTime_.first, frameTime_.second});
}

void CsvCaptureReader::Line(std::string_view line) {
    if (!columns_) return Header(line);
    if (line.empty()) return;
    // The fields up to the last one needed; the rest of the row is never looked at.
    std::array<std::string_view, 5> wanted{};
    const std::array<int, 5> positions = {columns_->application, columns_->processId, columns_->swapChain,
                                          frameTime_.first, frameTime_.second};
    const char* at = line.data();
    const char* const end = line.data() + line.size();
    int field = 0;
    for (; field <= lastField_; ++field) {
        const char* comma = static_cast<const char*>(std::memchr(at, ',', static_cast<size_t>(end - at)));
        const char* fieldEnd = comma != nullptr ? comma : end;
        for (size_t i = 0; i < positions.size(); ++i)
            if (positions[i] == field) wanted[i] = std::string_view(at, static_cast<size_t>(fieldEnd - at));
        if (comma == nullptr) {
            ++field;
            break;
        }
        at = comma + 1;
    }
    // A row cut before its process is not a frame of any run.
    if (field <= std::max(columns_->application, columns_->processId)) return;
    const std::string_view application = Trimmed(wanted[0]);
    const std::string_view processId = Trimmed(wanted[1]);
    const std::string_view swapChain = Trimmed(wanted[2]);
    key_.assign(application).append(1, '\0').append(processId).append(1, '\0').append(swapChain);
    bool added = false;
    const size_t run = frames_.RunOf(key_, added);
    if (added) {
        CaptureRun description;
        description.application = application;
        description.processId = ProcessIdOf(processId);
        description.swapChain = swapChain;
        description.name = std::string(application) + " (" + std::string(processId) + ")";
        frames_.Describe(run, std::move(description));
    }
    std::string_view frameTime = Trimmed(wanted[3]);
    if (frameTime_.second >= 0) {
        // Two parts, added up where the tally first meets the pair.
        summed_.assign(frameTime).append(1, ',').append(Trimmed(wanted[4]));
        frameTime = summed_;
    }
    frames_.Frame(run, frameTime);
}

}  // namespace korvale
