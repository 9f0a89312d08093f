#include "analysis/sensors/sensor_walk.h"

#include <algorithm>
#include <cstring>

namespace korvale {

SensorWalk::SensorWalk(size_t dipCellBudget) : dipCellBudget_(dipCellBudget) {}

void SensorWalk::Restart() {
    log_ = WalkedLog();
    buckets_.reset();
    frameRates_ = ValueTally();
}

void SensorWalk::SessionStart(LogColumns columns, size_t valueCount) {
    WalkedSensors& session = log_.sessions.emplace_back();
    session.roles = RolesOf(columns.All());
    session.width = std::max(columns.size(), valueCount) + 2 * session.roles.gpus.size();
    session.columns = std::move(columns);
    buckets_.emplace(session.width, dipCellBudget_);
    frameRates_ = ValueTally();
}

void SensorWalk::Row(std::int64_t line, std::string_view values, std::optional<Extended> frameRate) {
    WalkedSensors& session = log_.sessions.back();
    const bool aboveZero = frameRate && *frameRate > 0;
    const bool dip = aboveZero && buckets_->Keeps(*frameRate);
    if (dip) cells_.assign(session.width, std::nullopt);
    size_t column = 0;
    for (size_t start = 0; !values.empty(); ++column) {
        const char* comma = static_cast<const char*>(std::memchr(values.data() + start, ',', values.size() - start));
        const size_t end = comma ? static_cast<size_t>(comma - values.data()) : values.size();
        const Cell cell = ReadCell(arithmetic_, values.substr(start, end - start));
        if (column >= session.tallies.size()) session.tallies.resize(column + 1);
        session.tallies[column].Add(arithmetic_, cell, line);
        if (dip && cell.kind == Cell::Kind::Sample && column < session.width) cells_[column] = cell.value;
        if (!comma) break;
        start = end + 1;
    }
    if (!aboveZero) return;
    ++session.rowsAboveZero;
    frameRates_.Add(arithmetic_, *frameRate);
    if (!dip) return;
    const size_t columns = session.width - 2 * session.roles.gpus.size();
    RowFacts(session.roles, cells_, cells_.data() + columns);
    buckets_->Add(*frameRate, cells_);
}

void SensorWalk::SessionEnd(LogColumns columns, bool namesFinal) {
    WalkedSensors& session = log_.sessions.back();
    if (namesFinal && log_.pooledSessions + 1 == log_.sessions.size()) {
        // As the figures pool them: every column named or counted, in order.
        const size_t count = std::max(session.tallies.size(), columns.size());
        for (size_t c = 0; c < count; ++c) {
            LogColumn column{static_cast<int>(c + 1), {}, {}};
            if (c < columns.size()) {
                column.name = columns[c].name;
                column.unit = columns[c].unit;
            }
            PooledColumn& pooled = log_.pool.Columns()[log_.pool.IndexOf(column)];
            ColumnTally empty;
            pooled.tally.Merge(arithmetic_, c < session.tallies.size() ? session.tallies[c] : empty);
        }
        for (ColumnTally& tally : session.tallies) tally.KeepMedianOnly(arithmetic_);
        ++log_.pooledSessions;
    }
    const std::int64_t n = frameRates_.Count();
    if (n > 0) {
        // The ceil(n/20)-th smallest frame rate above 0.
        session.threshold = frameRates_.Ranked(arithmetic_, {(n + 19) / 20}).front();
        session.dips = buckets_->AtMost(*session.threshold);
    }
    buckets_.reset();
    frameRates_ = ValueTally();
}

}  // namespace korvale
