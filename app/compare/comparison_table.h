#pragma once
// The Compare page's table of figures: a row for each figure, a column for
// each set (mean ± half its interval, and n), and one for each set against
// the baseline (the difference in percent, its interval and the verdict,
// marked with an arrow as well as a colour).

#include <QString>
#include <QTableWidget>

#include "analysis/compare/run_comparison.h"

namespace compare {

void FillComparisonTable(QTableWidget& table, const korvale::Comparison& comparison, char separator);
// The table as tab-separated text with a header line, for a spreadsheet.
QString TableAsTsv(const QTableWidget& table);

}  // namespace compare
