#pragma once
// The lists of the Options page that shape a session analysis (Column,
// Session, Time below, Percentiles of rows) and the Graph page's Sensor list:
// their entries for a log's columns and sessions, and what they ask for.

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/sessions/session_analysis.h"
#include "app/sessions/session_run.h"
#include "ui_form1.h"

class SessionOptionsForm {
public:
    // Fills the lists with their first entries, and the smoothness fields
    // with what the last run kept.
    explicit SessionOptionsForm(Ui::TForm1& form);

    // The chosen column and smoothness lists with the drops given in seconds;
    // throws EConvertError naming a list that does not read.
    korvale::SessionOptions ChosenOptions(std::int64_t dropFirst, std::int64_t dropLast) const;
    // The request of the lists as they stand, with the drops in seconds;
    // throws as ChosenOptions does.
    AnalysisRequest Asked(std::int64_t dropFirst, std::int64_t dropLast, bool sensors) const;
    // The column of the Sensor list's entry, none for "None".
    std::optional<korvale::ColumnRequest> ChosenSensor() const;
    // The session index chosen in the Session list, -1 for all.
    int ChosenSession() const;

    // Every column of the sessions in the Column and Sensor lists, and the
    // sessions in the Session list. Where `keepChoice`, the entry chosen stays
    // chosen if it is still there; otherwise "Auto", "None" or "All sessions" is.
    void FillColumnList(const korvale::SessionAnalysis& sessions, bool keepChoice);
    void FillSessionList(const korvale::SessionAnalysis& sessions, bool keepChoice);
    // "Auto: Framerate": the column that Auto found, or "Auto" for none.
    void ShowAutoColumn(const korvale::ChosenColumn* chosen);
    // The smoothness lists written back as the analysis read them, and kept
    // for the next run.
    void KeepSmoothness(const korvale::SmoothnessOptions& smoothness);
    // While the classic analysis is chosen the lists do not apply: they are
    // disabled, and their hint says why.
    void ClassicChosen(bool classic);

private:
    korvale::ColumnRequest ChosenColumn() const;
    // The columns of the Sensor list whose names make them limit flags.
    std::vector<LaneColumn> FlagColumns() const;
    // The time-below and percentile lists; throws EConvertError naming the
    // field that does not read.
    korvale::SmoothnessOptions ChosenSmoothness() const;

    Ui::TForm1& form_;
};
