#pragma once
// The rows of every session as the graph draws them, gathered once per
// analysis: a value (NaN where the row holds none) and the seconds since the
// session's first row, 8 bytes a row, all sessions in one pair of arrays;
// and the few rows that hold a hitch.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/sessions/session_analysis.h"
#include "analysis/text/time_stamp.h"

namespace graph {

// One session's rows. Times never go backwards; rows that share a time stamp
// are spread evenly over their second.
struct SeriesView {
    std::span<const float> values;
    std::span<const float> seconds;
    // Rows [keptBegin, keptEnd) are those Drop First and Drop Last keep.
    std::size_t keptBegin = 0;
    std::size_t keptEnd = 0;
    // The lowest and highest value of any row, what the value axis must
    // reach; the minimum is above the maximum where no row holds a value.
    float minimum = std::numeric_limits<float>::infinity();
    float maximum = -std::numeric_limits<float>::infinity();
    // The rows that hold a hitch, in order, counted from the session's first.
    std::span<const std::size_t> hitches;

    std::size_t size() const { return values.size(); }
    double Duration() const { return seconds.empty() ? 0.0 : seconds.back(); }
};

class SessionSeries final : public korvale::SessionRowSink {
public:
    // Room for `rows` rows at once, so that the arrays never grow in steps.
    void Reserve(std::size_t rows);
    void Restart() override;
    void Row(std::size_t session, std::int64_t row, std::optional<korvale::Extended> value,
             std::string_view timeStamp) override;
    void Hitch(std::size_t session, std::int64_t row) override;
    // Marks the rows the drops left out of each session, as the analysis
    // counted them, and spreads the rows that share a time stamp; call once
    // after the analysis.
    void Finish(const korvale::SessionResults& sessions);

    // The sessions of the analysis, in its order.
    std::size_t SessionCount() const { return sessions_.size(); }
    SeriesView Session(std::size_t index) const;
    // Bytes held for the rows.
    std::size_t ByteSize() const;

private:
    struct Range {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::size_t keptBegin = 0;  // absolute, like begin and end
        std::size_t keptEnd = 0;
        std::int64_t firstStamp = 0;
        bool stamped = false;  // firstStamp read
        float minimum = std::numeric_limits<float>::infinity();
        float maximum = -std::numeric_limits<float>::infinity();
        std::size_t hitchBegin = 0;  // in hitches_
        std::size_t hitchEnd = 0;
    };

    korvale::TimeStampReader stamps_;
    std::vector<float> values_;
    std::vector<float> seconds_;
    std::vector<std::size_t> hitches_;
    std::vector<Range> sessions_;
};

}  // namespace graph
