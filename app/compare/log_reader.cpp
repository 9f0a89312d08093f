/*
 * Reads the files in one background job and reports through signals. The reading loop never emits
 * directly: it sends small closures, which the job's delivery handler runs. Three files give
 * Progress 1, 2 and 3 of 3, then Finished; no files give Finished alone, with an empty list.
 */
#include "app/compare/log_reader.h"

#include <exception>

#include "analysis/compare/sensor_sessions.h"

namespace compare {

void LogReader::Cancel() { job_.Cancel(); }

void LogReader::Start(const QStringList& files, Kind kind, const korvale::SessionOptions& options,
                      const std::string& sensor) {
    // The arguments are captured by value, since the job may outlast the caller's own.
    const auto read = [this, files, kind, options, sensor](korvale::WorkProgress& progress,
                                                           const BackgroundJob::Send& send) {
        auto logs = std::make_shared<std::vector<ReadLog>>();
        const int total = static_cast<int>(files.size());
        for (int i = 0; i < total; ++i) {
            ReadLog log{files[i], std::nullopt, nullptr, QString()};
            const std::string file = files[i].toStdString();
            try {
                if (kind == Kind::List) {
                    log.analysis = korvale::ListSessionsOfFile(file, &progress);
                } else {
                    log.series = std::make_shared<graph::SessionSeries>();
                    log.analysis = korvale::AnalyzeSessionsOfFile(file, options, korvale::kSessionReadChunk,
                                                                  log.series.get(), &progress);
                    // Finish needs the sessions found, so it follows the analysis that fills the
                    // series.
                    log.series->Finish(log.analysis->sessions);
                    if (!sensor.empty())
                        log.sensorSessions = korvale::SensorSessionsOfFile(file, options, sensor, &progress);
                }
            } catch (const korvale::WorkCancelled&) {
                // Rethrown so that a cancel ends the whole job instead of being noted as this
                // log's error.
                throw;
            } catch (const std::exception& failure) {
                // A log that fails keeps its place in the list with its error, and the reading
                // goes on.
                log.error = QString::fromLocal8Bit(failure.what());
            }
            logs->push_back(std::move(log));
            send([this, done = i + 1, total] { emit Progress(done, total); });
        }
        return [this, logs] { emit Finished(logs); };
    };
    job_.Start(read, [](const BackgroundJob::Delivery& delivery) { delivery(); });
}

}  // namespace compare
