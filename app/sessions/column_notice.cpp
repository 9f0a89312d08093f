/*
 * Looks for the first session in the selection whose column was chosen as ColumnHow::First and
 * words the notice from it.
 */
#include "app/sessions/column_notice.h"

QString ColumnNotice(const korvale::SessionAnalysis& analysis, int selected) {
    const korvale::ChosenColumn* first = nullptr;
    // The loop stops at the first match, so with all sessions selected the notice names one column
    // even if later sessions differ. A negative `selected` admits every index.
    for (std::size_t i = 0; i < analysis.sessions.size() && first == nullptr; ++i)
        if ((selected < 0 || static_cast<std::size_t>(selected) == i) &&
            analysis.sessions[i].column.how == korvale::ColumnHow::First)
            first = &analysis.sessions[i].column;
    if (first == nullptr) return {};
    QString column = QStringLiteral("column %1").arg(first->column.number);
    if (!first->column.name.empty()) column += QStringLiteral(", ") + QString::fromStdString(first->column.name);
    return QStringLiteral("No frame-rate column found: showing %1. Choose the column on the Options page.").arg(column);
}
