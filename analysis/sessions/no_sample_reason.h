#pragma once
// Why a session gave no sample, in a few words for a table cell or a line on
// stderr: a result of N/A alone leaves the user guessing.

#include <cstdint>
#include <string>

#include "analysis/sessions/session_model.h"

namespace korvale {

// "all 14 rows dropped", "no column named Power", "column 12 missing from
// every row", "Framerate is N/A in every row"; empty where the session has
// samples.
std::string NoSampleReason(const SessionResult& session);

}  // namespace korvale
