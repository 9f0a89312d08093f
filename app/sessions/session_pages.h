#pragma once
// The session analysis in the window: the Sessions table, the Graph page and
// the three result fields for the session chosen, and the sensors handed to
// their page. Holds the last analysis, its graph rows and its sensors, so that
// choosing another session redraws without reading the log again.

#include <QObject>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/sensors/sensor_model.h"
#include "analysis/sessions/session_analysis.h"
#include "app/graph/graph_picture.h"
#include "app/graph/session_series.h"
#include "app/sessions/lane_rows.h"
#include "app/sessions/session_options_form.h"
#include "app/sessions/session_run.h"
#include "app/sessions/session_sort_model.h"
#include "app/sessions/session_table_model.h"
#include "ui_form1.h"

class SessionPages : public QObject {
    Q_OBJECT
public:
    explicit SessionPages(Ui::TForm1& form);

    // A new log, whose sessions korvale::ListSessions listed: its columns and
    // sessions in the lists, "Auto" and "All sessions" chosen, and the pages
    // and result fields emptied until the next Analyze.
    void LogOpened(const korvale::SessionAnalysis& listed);
    // The lists that shape the analysis: what Analyze asks for comes from there.
    const SessionOptionsForm& Lists() const { return lists_; }
    // Shows the chosen session's results of `analyzed`, made from `log`, everywhere.
    void ShowAnalyzed(AnalysisRun analyzed, const korvale::LogText& log);
    // The log's text changed: the results shown say they were made from an
    // older text until the next analysis.
    void TextChanged();
    // The last analysis was made without the sensors from the text as it is
    // now: the log and options that reading them takes, or null.
    const korvale::LogText* LogLackingSensors() const { return MadeFromShownText() && !sensors_ ? log_ : nullptr; }
    const korvale::SessionOptions& AnalysedOptions() const { return options_; }
    // The sensors of the last analysis, read after it from the text of
    // `textVersion`; dropped where the analysis was made from another.
    void ShowSensors(korvale::SensorAnalysis sensors, std::uint64_t textVersion);
    // "Session 2 · 07-01-2026 15:13:46 · 3:21 · 202 rows · Framerate (FPS) ·
    // Drop First 10 s, Drop Last 10 s (10 and 10 rows)": what the graph
    // shows; empty before an Analyze.
    QString GraphTitle() const;
    // The classic analysis ran instead: the pages say so and hold nothing.
    void ClassicAnalyzed();
    // The lane that the Sensor list's entry asks for, as the last analysis
    // read the log; absent before an Analyze and once the text changed.
    std::optional<LaneRequest> ChosenLane() const;
    // Draws `sensor`, read from the text of `textVersion`, in the lane, or
    // takes the lane away where it is absent; dropped as ShowSensors drops.
    void ShowLane(std::optional<SensorRows> sensor, std::uint64_t textVersion);

signals:
    // The sensors of the session chosen, titled "Session 2 · ..." or "All
    // sessions"; null when there are none to show until the next Analyze.
    void SensorsChosen(const korvale::SensorReport* report, const QString& session);

private:
    struct Drops {
        std::int64_t first = 0;
        std::int64_t last = 0;
    };

    // Results are shown, made from the text the log view holds now.
    bool MadeFromShownText() const { return analysis_ && log_ != nullptr && log_->Version() == textVersion_; }
    void Forget(const QString& note);
    void ShowNotice(const QString& notice);
    // The note above the table for `session`, or all for -1.
    void ShowNote(int session);
    // Fields, note, table selection and graph for the session chosen.
    void ShowChosen();
    // The chosen session's sensors to the Sensors page, or null where they were not read.
    void ShowChosenSensors();
    void ShowGraph(int session);
    // The sensor lane and the flags' shading of the session, or of all for -1.
    void AddLanes(graph::GraphPicture& picture, int session) const;
    // Why the session, or all of them for -1, gave no sample.
    QString NoSamplesWhy(int session) const;
    void SelectTableRow(int session);
    void TableRowChosen();

    Ui::TForm1& form_;
    SessionOptionsForm lists_;
    std::optional<korvale::SessionAnalysis> analysis_;
    QString logNote_;                                 // LogNote(*analysis_)
    std::optional<korvale::SensorAnalysis> sensors_;  // of the same Analyze
    graph::SessionSeries series_;
    LaneRows lanes_;                         // the sensor's and the flags' rows, matching series_
    const korvale::LogText* log_ = nullptr;  // the log last analysed, the window's own
    std::uint64_t textVersion_ = 0;          // of log_'s text when it was analysed
    korvale::SessionOptions options_;        // as it was analysed
    Drops drops_;
    std::optional<double> threshold_;  // the lowest frame rate the time below was counted for
    char separator_ = '.';             // the last analysis wrote its figures with it, and so does the graph
    SessionTableModel table_;
    SessionSortModel sortedTable_;
    bool showing_ = false;  // the lists and the table follow each other without echoing
};
