#pragma once
// The figures of a session or of all sessions as the page shows them: each
// with its korvale-cli JSON key, its text and its value for sorting.

#include <string>

#include "analysis/sessions/session_model.h"

namespace korvale::web {

// A JSON array of {"figure":KEY,"text":TEXT,"value":NUMBER|null}, entries of
// lists also with "percent" or "fps" (written with ".") and "label" (with
// `separator`). The texts are those of korvale-cli's text report.
std::string FiguresJson(const Statistics& statistics, const Smoothness& smoothness, char separator);

// The recorder's own figures, keyed "recorded.minimum" and so on; "[]" for none.
std::string RecordedJson(const std::optional<RecordedFigures>& recorded);

}  // namespace korvale::web
