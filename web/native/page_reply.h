#pragma once
// The analysis of one log for the page, given back as one JSON text that the
// page reads: korvale-cli's JSON object of the log (for saving and for the
// figures' keys), and the texts the Overview and the Sessions table show,
// written by the same formatter with the page's decimal separator, so that
// the page never writes a number of its own.

#include <string>

#include "web/native/page_options.h"

namespace korvale::web {

// {"file":NAME,"report":"<korvale-cli's object>","overview":{...},
//  "sessions":[...]}, or {"file":NAME,"error":MESSAGE,"line":N|null} where
// the log cannot be analysed, worded as korvale-cli words it. `path` is where
// the log is read, `name` what the page calls it.
std::string AnalyzeForPage(const std::string& path, const std::string& name, const PageOptions& options);

}  // namespace korvale::web
