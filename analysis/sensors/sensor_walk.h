#pragma once
// The sensors' side of the session analysis's pass: every value of every
// row that the drops keep read into its column's figures, and the rows
// grouped by frame rate for the dips.
//
// Rows are gathered in batches, and each full batch is read on two threads
// that take some of the columns each: a column's values still come in row
// order, so the figures are the same bits as when one thread reads them
// all. This thread reads its columns of a batch and groups its rows for
// the dips only once the next batch is gathered, so that the side thread
// works meanwhile.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/base/side_thread.h"
#include "analysis/numbers/extended.h"
#include "analysis/sensors/column_pool.h"
#include "analysis/sensors/column_tally.h"
#include "analysis/sensors/dip_buckets.h"
#include "analysis/sessions/session_model.h"
#include "analysis/sessions/value_tally.h"

namespace korvale {

// A session once its rows are all read.
struct WalkedSensors {
    LogColumns columns;  // as named at its first data row
    // Once pooled, each keeps its median alone.
    std::vector<ColumnTally> tallies;
    size_t width = 0;  // the cells the dips keep, one a column
    std::int64_t rowsAboveZero = 0;
    std::optional<Extended> threshold;  // absent where no row ran above 0
    std::optional<DipSums> dips;        // absent where they could not be kept
};

// Every session, and the pool that holds the tallies of the first ones: a
// session's are pooled at its end where its names are final and every
// session before it was pooled, so that memory holds one session's tallies
// and the pool's rather than every session's.
struct WalkedLog {
    std::vector<WalkedSensors> sessions;
    ColumnPool pool;
    size_t pooledSessions = 0;
};

// Rows a batch gathers before two threads read it: enough that handing the
// work over costs next to nothing beside it.
constexpr size_t kSensorRowsABatch = 2048;

class SensorWalk final : public SessionLineSink {
public:
    // `dipCellBudget`: how many sums the dips keep per session at most;
    // `rowsABatch`: the rows of a batch.
    explicit SensorWalk(size_t dipCellBudget, size_t rowsABatch = kSensorRowsABatch);

    void Restart() override;
    void SessionStart(LogColumns columns, size_t valueCount) override;
    void Row(std::int64_t line, std::string_view values, std::optional<Extended> frameRate) override;
    void SessionEnd(LogColumns columns, bool namesFinal) override;

    WalkedLog& Walked() { return log_; }

private:
    struct BatchRow {
        std::int64_t line = 0;
        size_t start = 0;  // of its values in the batch's text
        size_t size = 0;
        std::optional<Extended> frameRate;
    };
    struct Batch {
        std::string text;
        std::vector<BatchRow> rows;
        size_t columns = 0;  // the most values of a row
        size_t split = 0;    // the first column that the side thread reads
        void Clear();
    };

    // The batch read on this thread, once the side thread has its columns.
    void FinishReading();
    // The gathered batch handed over for reading.
    void StartReading();
    // The batch's values from column `first` on into their tallies.
    static void TallyColumns(const Batch&, WalkedSensors& session, size_t first);
    // The batch's values before column `last` into their tallies, and every
    // row into the frame rates and the dips.
    void TallyRows(const Batch&, WalkedSensors& session, size_t last);

    size_t dipCellBudget_;
    size_t rowsABatch_;
    WalkedLog log_;
    std::optional<DipBuckets> buckets_;
    ValueTally frameRates_;  // the session's frame rates above 0
    std::vector<std::optional<Extended>> cells_;
    Batch gathering_;
    Batch reading_;  // its side thread's columns being read, until FinishReading
    // The first column of the next batch that the side thread reads. Which
    // thread reads a column changes no figure, so it moves to share the work.
    size_t split_ = 0;
    // Started at the first full batch. Declared last, so that it is destroyed
    // first: its destructor waits for a job that still reads the batches and
    // tallies above.
    std::optional<SideThread> side_;
};

}  // namespace korvale
