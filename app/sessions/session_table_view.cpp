/*
 * Sets up a read-only, sortable table and remembers hidden columns as a list of header texts. The
 * menu's actions call SetColumnShown, which changes and saves that list, while ShowColumnsChosen
 * only applies it. Headers are used because a column's number can shift when the model's columns
 * change. Copying reads cells through the view's own model, so it follows the sorting on screen.
 */
#include "app/sessions/session_table_view.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "app/platform/saved_choices.h"
#include "app/sessions/session_table_model.h"

namespace {

// The headers of the columns the user hid.
const QString kHiddenColumnsKey = QStringLiteral("sessions/hiddenColumns");

}  // namespace

SessionTableView::SessionTableView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One line of text and 6 pixels; with the fixed mode above, no row is measured by its
    // contents.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    columnMenu_ = new QMenu(this);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ColumnMenu()->popup(horizontalHeader()->mapToGlobal(at)); });
}

QString SessionTableView::HeaderText(int column) const {
    return model() != nullptr ? model()->headerData(column, Qt::Horizontal).toString() : QString();
}

QMenu* SessionTableView::ColumnMenu() {
    // The one menu is filled afresh at each call, since headers and hidden columns may have
    // changed. clear also deletes the old actions, and their connections go with them.
    columnMenu_->clear();
    const int columns = model() != nullptr ? model()->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        QAction* action = columnMenu_->addAction(HeaderText(column));
        action->setCheckable(true);
        action->setChecked(!isColumnHidden(column));
        // The first column names the rows: it stays.
        action->setEnabled(column > 0);
        // Connected after setChecked, so that filling the menu does not itself count as a choice
        // and save it.
        connect(action, &QAction::toggled, this, [this, column](bool shown) { SetColumnShown(column, shown); });
    }
    return columnMenu_;
}

void SessionTableView::SetColumnShown(int column, bool shown) {
    setColumnHidden(column, !shown);
    QStringList hidden = SavedChoice(kHiddenColumnsKey).toStringList();
    // Removing the header first keeps it in the list once at most. Headers that the model lacks at
    // the moment stay saved for when they return.
    hidden.removeAll(HeaderText(column));
    if (!shown) hidden << HeaderText(column);
    SaveChoice(kHiddenColumnsKey, hidden);
    if (shown) resizeColumnToContents(column);
}

void SessionTableView::ShowColumnsChosen() {
    const QStringList hidden = SavedChoice(kHiddenColumnsKey).toStringList();
    const int columns = model() != nullptr ? model()->columnCount() : 0;
    // Each column is set, shown ones too, because a number hidden earlier may now belong to
    // another column.
    for (int column = 0; column < columns; ++column) setColumnHidden(column, hidden.contains(HeaderText(column)));
}

QString SessionTableView::SelectedRowsAsTsv() const {
    const QAbstractItemModel* table = model();
    if (table == nullptr) return {};
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
    // The selection comes in no promised order; sorting the row numbers gives the order on screen.
    std::sort(rows.begin(), rows.end());
    if (rows.empty())
        for (int row = 0; row < table->rowCount(); ++row) rows.push_back(row);
    std::vector<int> columns;
    for (int column = 0; column < table->columnCount(); ++column)
        if (!isColumnHidden(column)) columns.push_back(column);
    QStringList cells;
    for (const int column : columns) cells << HeaderText(column);
    QString text = cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const int row : rows) {
        cells.clear();
        for (const int column : columns)
            cells << table->index(row, column).data(SessionTableModel::kCopyRole).toString();
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void SessionTableView::keyPressEvent(QKeyEvent* event) {
    // Caught before QTableView sees it, whose own copy takes just the current cell.
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedRowsAsTsv());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
