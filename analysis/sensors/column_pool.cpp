/*
 * Finds or adds the pooled column for a session's column, with a map from key to index beside the
 * list that keeps the order.
 */
#include "analysis/sensors/column_pool.h"

namespace korvale {

size_t ColumnPool::IndexOf(const LogColumn& column) {
    // The first character keeps the two kinds apart: unnamed column 3 is "#3", a column named "3"
    // is "=3".
    std::string key(1, column.name.empty() ? '#' : '=');
    key += column.name.empty() ? std::to_string(column.number) : column.name;
    auto [at, added] = index_.try_emplace(std::move(key), columns_.size());
    if (added) columns_.push_back({column, ColumnTally()});
    return at->second;
}

}  // namespace korvale
