#pragma once
// The sensors' side of the session analysis's pass: every value of every
// row that the drops keep read into its column's figures, and the rows
// grouped by frame rate for the dips.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/numbers/extended.h"
#include "analysis/sensors/column_pool.h"
#include "analysis/sensors/column_tally.h"
#include "analysis/sensors/dip_buckets.h"
#include "analysis/sensors/sensor_roles.h"
#include "analysis/sessions/session_model.h"
#include "analysis/sessions/value_tally.h"

namespace korvale {

// A session once its rows are all read.
struct WalkedSensors {
    LogColumns columns;  // as named at its first data row
    // Once pooled, each keeps its median alone.
    std::vector<ColumnTally> tallies;
    SensorRoles roles;
    size_t width = 0;  // the cells the dips keep: the columns, then two facts per GPU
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

class SensorWalk final : public SessionLineSink {
public:
    // `dipCellBudget`: how many sums the dips keep per session at most.
    explicit SensorWalk(size_t dipCellBudget);

    void Restart() override;
    void SessionStart(LogColumns columns, size_t valueCount) override;
    void Row(std::int64_t line, std::string_view values, std::optional<Extended> frameRate) override;
    void SessionEnd(LogColumns columns, bool namesFinal) override;

    WalkedLog& Walked() { return log_; }

private:
    ExtendedArithmetic arithmetic_;
    size_t dipCellBudget_;
    WalkedLog log_;
    std::optional<DipBuckets> buckets_;
    ValueTally frameRates_;  // the session's frame rates above 0
    std::vector<std::optional<Extended>> cells_;
};

}  // namespace korvale
