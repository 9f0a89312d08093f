#include "analysis/sensors/sensor_walk.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace korvale {
namespace {

constexpr size_t kEveryColumn = std::numeric_limits<size_t>::max();

// Calls visit(column, field) for each field of `values` from column `first`
// up to `last`, not included; a text without values has no fields.
template <class Visit>
void ForEachField(std::string_view values, size_t first, size_t last, Visit visit) {
    if (values.empty()) return;
    size_t start = 0;
    for (size_t column = 0; column < last; ++column) {
        const char* comma = static_cast<const char*>(std::memchr(values.data() + start, ',', values.size() - start));
        const size_t end = comma ? static_cast<size_t>(comma - values.data()) : values.size();
        if (column >= first) visit(column, values.substr(start, end - start));
        if (!comma) return;
        start = end + 1;
    }
}

}  // namespace

SensorWalk::SensorWalk(size_t dipCellBudget, size_t rowsABatch)
    : dipCellBudget_(dipCellBudget), rowsABatch_(std::max<size_t>(1, rowsABatch)) {}

void SensorWalk::Batch::Clear() {
    text.clear();
    rows.clear();
    columns = 0;
}

void SensorWalk::Restart() {
    if (side_) side_->Wait();
    gathering_.Clear();
    reading_.Clear();
    log_ = WalkedLog();
    buckets_.reset();
    frameRates_ = ValueTally();
}

void SensorWalk::SessionStart(LogColumns columns, size_t valueCount) {
    WalkedSensors& session = log_.sessions.emplace_back();
    session.width = std::max(columns.size(), valueCount);
    session.columns = std::move(columns);
    if (buckets_)
        buckets_->Clear(session.width);
    else
        buckets_.emplace(session.width, dipCellBudget_);
    frameRates_ = ValueTally();
}

void SensorWalk::Row(std::int64_t line, std::string_view values, std::optional<Extended> frameRate) {
    const size_t columns = values.empty() ? 0 : 1 + static_cast<size_t>(std::count(values.begin(), values.end(), ','));
    gathering_.columns = std::max(gathering_.columns, columns);
    gathering_.rows.push_back({line, gathering_.text.size(), values.size(), frameRate});
    gathering_.text.append(values);
    if (gathering_.rows.size() < rowsABatch_) return;
    FinishReading();
    StartReading();
}

void SensorWalk::StartReading() {
    std::swap(reading_, gathering_);
    WalkedSensors& session = log_.sessions.back();
    if (session.tallies.size() < reading_.columns) session.tallies.resize(reading_.columns);
    if (!side_) {
        side_.emplace();
        // This thread also walks the rows and groups them for the dips: it
        // starts with fewer columns.
        split_ = reading_.columns / 3;
    }
    reading_.split = std::min(split_, reading_.columns);
    // `session` is an element of the growing log_.sessions: it stays where it
    // is while the side thread reads, since a session is added (SessionStart)
    // only after SessionEnd's FinishReading has waited for the thread.
    side_->Start([this, &session] {
        const ExtendedPrecision precision;
        TallyColumns(reading_, session, reading_.split);
    });
}

void SensorWalk::FinishReading() {
    if (reading_.rows.empty()) return;
    WalkedSensors& session = log_.sessions.back();
    try {
        TallyRows(reading_, session, reading_.split);
    } catch (...) {
        // The side thread reads the batch: it must be done before the batch goes.
        side_->Settle();
        throw;
    }
    // The thread that ends first takes one column fewer next time.
    if (side_->Busy())
        split_ = reading_.split + 1;
    else if (reading_.split > 0)
        split_ = reading_.split - 1;
    side_->Wait();
    reading_.Clear();
}

void SensorWalk::TallyColumns(const Batch& batch, WalkedSensors& session, size_t first) {
    for (const BatchRow& row : batch.rows)
        ForEachField(
            {batch.text.data() + row.start, row.size}, first, kEveryColumn,
            [&](size_t column, std::string_view field) { session.tallies[column].Add(ReadCell(field), row.line); });
}

void SensorWalk::TallyRows(const Batch& batch, WalkedSensors& session, size_t last) {
    for (const BatchRow& row : batch.rows) {
        const std::string_view values(batch.text.data() + row.start, row.size);
        const std::optional<Extended>& frameRate = row.frameRate;
        const bool aboveZero = frameRate && *frameRate > 0;
        const bool dip = aboveZero && buckets_->Keeps(*frameRate);
        if (dip) cells_.assign(session.width, std::nullopt);
        ForEachField(values, 0, last, [&](size_t column, std::string_view field) {
            const Cell cell = ReadCell(field);
            session.tallies[column].Add(cell, row.line);
            if (dip && cell.kind == Cell::Kind::Sample && column < session.width) cells_[column] = cell.value;
        });
        if (!aboveZero) continue;
        ++session.rowsAboveZero;
        frameRates_.Add(*frameRate);
        if (!dip) continue;
        // The dips need the cells that the other thread tallies too.
        ForEachField(values, last, session.width, [&](size_t column, std::string_view field) {
            const Cell cell = ReadCell(field);
            if (cell.kind == Cell::Kind::Sample) cells_[column] = cell.value;
        });
        buckets_->Add(*frameRate, cells_);
    }
}

void SensorWalk::SessionEnd(LogColumns columns, bool namesFinal) {
    FinishReading();
    WalkedSensors& session = log_.sessions.back();
    // The session's last rows: too few to be worth a second thread.
    if (session.tallies.size() < gathering_.columns) session.tallies.resize(gathering_.columns);
    TallyRows(gathering_, session, kEveryColumn);
    gathering_.Clear();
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
            pooled.tally.Merge(c < session.tallies.size() ? session.tallies[c] : empty);
        }
        for (ColumnTally& tally : session.tallies) tally.KeepMedianOnly();
        ++log_.pooledSessions;
    }
    const std::int64_t n = frameRates_.Count();
    if (n > 0) {
        // The ceil(n/20)-th smallest frame rate above 0.
        session.threshold = frameRates_.Ranked({(n + 19) / 20}).front();
        session.dips = buckets_->AtMost(*session.threshold);
    }
    frameRates_ = ValueTally();
}

}  // namespace korvale
