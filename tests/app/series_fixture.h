#pragma once
// Session series filled as the analysis would fill them, for the graph tests.

#include <optional>
#include <string>
#include <vector>

#include "app/graph/session_series.h"

using SessionRows = std::vector<std::optional<double>>;  // nothing for N/A

// One row a second from 10:00:00, each session its own; `hitchRows` hold a
// hitch in every session.
void FillSeries(graph::SessionSeries& series, const std::vector<SessionRows>& sessions, int dropFirst = 0,
                int dropLast = 0, const std::vector<std::size_t>& hitchRows = {});
// "dd-mm-yyyy HH:MM:SS" of 01-01-2024 10:00:00 plus `seconds`.
std::string StampAt(int seconds);
