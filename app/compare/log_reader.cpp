#include "app/compare/log_reader.h"

#include <QMetaObject>
#include <exception>

#include "analysis/compare/sensor_sessions.h"

namespace compare {
namespace {

// Thrown by the rows' sink to end an analysis that was cancelled midway.
struct Cancelled {};

class CancellableSeries final : public korvale::SessionRowSink {
public:
    CancellableSeries(graph::SessionSeries& series, const std::atomic<bool>& cancel)
        : series_(series), cancel_(cancel) {}
    void Restart() override { series_.Restart(); }
    void Row(size_t session, std::int64_t row, std::optional<korvale::Extended> value,
             std::string_view timeStamp) override {
        // Looked at now and then: a large log is cancelled within a moment.
        if ((row & 0xFFF) == 0 && cancel_.load(std::memory_order_relaxed)) throw Cancelled{};
        series_.Row(session, row, value, timeStamp);
    }
    void Hitch(size_t session, std::int64_t row) override { series_.Hitch(session, row); }

private:
    graph::SessionSeries& series_;
    const std::atomic<bool>& cancel_;
};

// The sensor's rows are not kept: the sink only looks for a cancel.
class CancelCheck final : public korvale::SessionRowSink {
public:
    explicit CancelCheck(const std::atomic<bool>& cancel) : cancel_(cancel) {}
    void Restart() override {}
    void Row(size_t, std::int64_t row, std::optional<korvale::Extended>, std::string_view) override {
        if ((row & 0xFFF) == 0 && cancel_.load(std::memory_order_relaxed)) throw Cancelled{};
    }

private:
    const std::atomic<bool>& cancel_;
};

}  // namespace

LogReader::~LogReader() {
    Cancel();
    Join();
}

void LogReader::Cancel() {
    if (cancel_) cancel_->store(true);
    // Whatever the reading posts from now on is dropped: a cancelled reading
    // never comes back, however far it got.
    ++generation_;
}

void LogReader::Join() {
    if (worker_.joinable()) worker_.join();
}

void LogReader::Start(const QStringList& files, Kind kind, const korvale::SessionOptions& options,
                      const std::string& sensor) {
    Cancel();
    Join();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    // What an earlier reading posted, and the window had not yet seen, is dropped.
    const int generation = ++generation_;
    worker_ = std::thread([this, files, kind, options, sensor, cancel = cancel_, generation] {
        auto logs = std::make_shared<std::vector<ReadLog>>();
        for (int i = 0; i < files.size(); ++i) {
            if (cancel->load()) return;
            ReadLog log{files[i], std::nullopt, nullptr, QString()};
            const std::string file = files[i].toStdString();
            try {
                if (kind == Kind::List) {
                    log.analysis = korvale::ListSessionsOfFile(file);
                } else {
                    log.series = std::make_shared<graph::SessionSeries>();
                    CancellableSeries sink(*log.series, *cancel);
                    log.analysis = korvale::AnalyzeSessionsOfFile(file, options, korvale::kSessionReadChunk, &sink);
                    log.series->Finish(log.analysis->sessions);
                    CancelCheck check(*cancel);
                    if (!sensor.empty())
                        log.sensorSessions = korvale::SensorSessionsOfFile(file, options, sensor, &check);
                }
            } catch (const Cancelled&) {
                return;
            } catch (const std::exception& failure) {
                log.error = QString::fromLocal8Bit(failure.what());
            }
            logs->push_back(std::move(log));
            QMetaObject::invokeMethod(
                this,
                [this, generation, done = i + 1, total = static_cast<int>(files.size())] {
                    if (generation == generation_) emit Progress(done, total);
                },
                Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(
            this,
            [this, logs, generation] {
                if (generation != generation_) return;
                Join();
                emit Finished(logs);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace compare
