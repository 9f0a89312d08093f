#pragma once
// The notice beside the three results where no frame-rate column was found
// and the first column stands in for it, which a user would not otherwise see.

#include <QString>

#include "analysis/sessions/session_analysis.h"

// `selected` is an index into the analysis' sessions, or -1 for all of them;
// empty where the column shown was found by name, unit or number.
QString ColumnNotice(const korvale::SessionAnalysis& analysis, int selected);
