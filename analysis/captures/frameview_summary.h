#pragma once
// FrameView writes FrameView_Summary.csv beside its logs, a row of its own
// figures for each log, which Korvale shows beside its own as it shows a
// recorder's for .hml logs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/captures/capture_model.h"

namespace korvale {

// The row of a summary's text whose "Log Name" is `logName`, by the
// summary's own column names (blank ones left out); nothing where no row is.
std::optional<std::vector<NamedText>> SummaryRowFor(std::string_view summary, std::string_view logName);

// The summary beside a log file, read where there is one.
std::optional<std::vector<NamedText>> FrameViewSummaryFor(const std::string& logPath);

}  // namespace korvale
