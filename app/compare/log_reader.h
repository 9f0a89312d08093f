#pragma once
// Reads logs off the window's thread, one after the other, so that adding or
// comparing many large logs leaves the window answering: it says how far it
// got, and stops soon after it is cancelled.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/sessions/session_analysis.h"
#include "app/graph/session_series.h"
#include "app/platform/background_job.h"

namespace compare {

struct ReadLog {
    QString file;
    std::optional<korvale::SessionAnalysis> analysis;  // absent where reading failed
    std::shared_ptr<graph::SessionSeries> series;      // the rows, where they were analysed
    QString error;                                     // why reading failed
    // The sensor's sessions where one was asked for and the log names it.
    std::optional<korvale::SessionResults> sensorSessions = std::nullopt;
};

class LogReader : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        List,     // the sessions of each log, without reading a value
        Analyze,  // the session analysis of each log, with its rows for the graph
    };

    // Starts reading `files`; whatever still runs is cancelled first. With
    // Kind::Analyze, a `sensor` named reads that column's sessions as well.
    void Start(const QStringList& files, Kind kind, const korvale::SessionOptions& options,
               const std::string& sensor = {});
    // Stops the reading soon, and drops what it would still have sent.
    void Cancel();

signals:
    void Progress(int done, int total);
    // Every log, in order, once all are read; never after Cancel().
    void Finished(std::shared_ptr<std::vector<ReadLog>> logs);

private:
    BackgroundJob job_;
};

}  // namespace compare
