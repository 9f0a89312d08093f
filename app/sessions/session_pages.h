#pragma once
// The session analysis in the window: the Column and Session lists and the
// smoothness lists of the Options page, the Sessions table and the Graph page, and the three result
// fields for the session chosen. Holds the last analysis and its graph rows,
// so that choosing another session redraws without reading the log again.

#include <QObject>
#include <cstdint>
#include <optional>

#include "analysis/sessions/session_analysis.h"
#include "app/graph/session_series.h"
#include "app/sessions/session_sort_model.h"
#include "app/sessions/session_table_model.h"
#include "ui_form1.h"

class SessionPages : public QObject {
    Q_OBJECT
public:
    explicit SessionPages(Ui::TForm1& form);

    // The session analysis of a log and its rows for the graph, made off the window's thread.
    struct Analyzed {
        korvale::SessionAnalysis analysis;
        graph::SessionSeries series;
        korvale::SessionOptions options;
    };

    // A new log, whose sessions korvale::ListSessions listed: its columns and
    // sessions in the lists, "Auto" and "All sessions" chosen, and the pages
    // and result fields emptied until the next Analyze.
    void LogOpened(const korvale::SessionAnalysis& listed);
    // The chosen column and smoothness lists with the drops given in seconds;
    // throws EConvertError naming a list that does not read.
    korvale::SessionOptions ChosenOptions(std::int64_t dropFirst, std::int64_t dropLast) const;
    // Analyses the log with `options` (ChosenOptions), on any thread; throws
    // the analysis's failures, and WorkCancelled when `progress` is cancelled.
    static Analyzed Analyze(const korvale::LogText& log, const korvale::SessionOptions& options,
                            korvale::WorkProgress* progress);
    // Shows the chosen session's results of `analyzed` everywhere.
    void ShowAnalyzed(Analyzed analyzed);
    // "Session 2 · 07-01-2026 15:13:46 · 3:21 · 202 rows · Framerate (FPS) ·
    // Drop First 10 s, Drop Last 10 s (10 and 10 rows)": what the graph
    // shows; empty before an Analyze.
    QString GraphTitle() const;
    // The classic analysis ran instead: the pages say so and hold nothing.
    void ClassicAnalyzed();
    // While the classic analysis is chosen the lists do not apply: they are
    // disabled, and their hint says why.
    void ClassicChosen(bool classic);

private:
    struct Drops {
        std::int64_t first = 0;
        std::int64_t last = 0;
    };

    korvale::ColumnRequest ChosenColumn() const;
    // The time-below and percentile lists of the Options page; throws
    // EConvertError naming the field that does not read.
    korvale::SmoothnessOptions ChosenSmoothness() const;
    // The session index chosen in the Session list, -1 for all.
    int ChosenSession() const;
    // Every column of the sessions in the Column list, and the sessions in the
    // Session list. Where `keepChoice`, the entry chosen stays chosen if it is
    // still there; otherwise "Auto" or "All sessions" is.
    void FillColumnList(const korvale::SessionAnalysis& sessions, bool keepChoice);
    void FillSessionList(const korvale::SessionAnalysis& sessions, bool keepChoice);
    void Forget(const QString& note);
    void ShowNotice(const QString& notice);
    // Fields, note, table selection and graph for the session chosen.
    void ShowChosen();
    void ShowGraph(int session);
    // Why the session, or all of them for -1, gave no sample.
    QString NoSamplesWhy(int session) const;
    void SelectTableRow(int session);
    void TableRowChosen();

    Ui::TForm1& form_;
    std::optional<korvale::SessionAnalysis> analysis_;
    graph::SessionSeries series_;
    Drops drops_;
    std::optional<double> threshold_;  // the lowest frame rate the time below was counted for
    char separator_ = '.';             // the last analysis wrote its figures with it, and so does the graph
    SessionTableModel table_;
    SessionSortModel sortedTable_;
    bool showing_ = false;  // the lists and the table follow each other without echoing
};
