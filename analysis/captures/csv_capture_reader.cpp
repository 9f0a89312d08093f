#include "analysis/captures/csv_capture_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "analysis/base/errors.h"
#include "analysis/text/byte_scan.h"

namespace korvale {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Rows are searched for commas this many bytes at a time.
constexpr size_t kCommaBlock = 16;

// Bit i set where block[i] is a comma, for the bytes before `end`.
std::uint32_t CommasIn(const char* block, const char* end) {
    if (end - block >= static_cast<std::ptrdiff_t>(kCommaBlock)) return CommaBytes(block);
    std::uint32_t commas = 0;
    for (std::ptrdiff_t i = 0; i < end - block; ++i)
        if (block[i] == ',') commas |= std::uint32_t{1} << i;
    return commas;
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
    lastRunField_ = std::max({columns_->application, columns_->processId, columns_->swapChain});
    const std::array<int, kWantedFields> positions = {columns_->application, columns_->processId, columns_->swapChain,
                                                      frameTime_.first, frameTime_.second};
    wantedSlots_.assign(static_cast<size_t>(lastField_) + 1, 0);
    for (size_t slot = 0; slot < positions.size(); ++slot)
        if (positions[slot] >= 0) wantedSlots_[static_cast<size_t>(positions[slot])] |= 1u << slot;
}

void CsvCaptureReader::Line(std::string_view line) {
    if (!columns_) return Header(line);
    if (line.empty()) return;
    // The fields up to the last one needed; the rest of the row is never looked at.
    std::array<std::string_view, kWantedFields> wanted{};
    int field = 0;
    const char* fieldStart = line.data();
    const char* runFieldsEnd = line.data();
    auto take = [&](const char* fieldEnd) {
        for (unsigned slots = wantedSlots_[static_cast<size_t>(field)]; slots != 0; slots &= slots - 1)
            wanted[static_cast<size_t>(std::countr_zero(slots))] =
                std::string_view(fieldStart, static_cast<size_t>(fieldEnd - fieldStart));
        if (field == lastRunField_) runFieldsEnd = fieldEnd;
        ++field;
        fieldStart = fieldEnd + 1;
    };
    const char* const end = line.data() + line.size();
    for (size_t offset = 0; field <= lastField_; offset += kCommaBlock) {
        if (offset >= line.size()) {
            take(end);
            break;
        }
        const char* block = line.data() + offset;
        for (std::uint32_t commas = CommasIn(block, end); commas != 0 && field <= lastField_; commas &= commas - 1)
            take(block + std::countr_zero(commas));
    }
    // A row cut before its process is not a frame of any run.
    if (field <= std::max(columns_->application, columns_->processId)) return;
    if (field <= lastRunField_) runFieldsEnd = end;  // cut before its swap chain: the whole row names it
    // Rows of one run follow each other: while the text up to the run's
    // last field is the last row's, so is the run.
    const std::string_view runText(line.data(), static_cast<size_t>(runFieldsEnd - line.data()));
    if (runText != lastRunText_) {
        const std::string_view application = Trimmed(wanted[0]);
        const std::string_view processId = Trimmed(wanted[1]);
        const std::string_view swapChain = Trimmed(wanted[2]);
        key_.assign(application).append(1, '\0').append(processId).append(1, '\0').append(swapChain);
        bool added = false;
        run_ = frames_.RunOf(key_, added);
        if (added) {
            CaptureRun description;
            description.application = application;
            description.processId = ProcessIdOf(processId);
            description.swapChain = swapChain;
            description.name = std::string(application) + " (" + std::string(processId) + ")";
            frames_.Describe(run_, std::move(description));
        }
        lastRunText_.assign(runText);
    }
    std::string_view frameTime = Trimmed(wanted[3]);
    if (frameTime_.second >= 0) {
        // Two parts, added up where the tally first meets the pair.
        summed_.assign(frameTime).append(1, ',').append(Trimmed(wanted[4]));
        frameTime = summed_;
    }
    frames_.Frame(run_, frameTime);
}

}  // namespace korvale
