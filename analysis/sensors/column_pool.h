#pragma once
// The sessions' columns joined by name (unnamed ones by number), in the
// order first met, with their tallies merged in session order: what the
// pooled figures come from.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "analysis/sensors/column_tally.h"
#include "analysis/sessions/session_model.h"

namespace korvale {

struct PooledColumn {
    LogColumn column;  // as the first session with it names it
    ColumnTally tally;
};

class ColumnPool {
public:
    // The index of the pooled column that a session's column joins, added
    // where first met.
    size_t IndexOf(const LogColumn& column);
    std::vector<PooledColumn>& Columns() { return columns_; }

private:
    std::map<std::string, size_t> index_;
    std::vector<PooledColumn> columns_;
};

}  // namespace korvale
