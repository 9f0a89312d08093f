#pragma once
// The Sessions page's table view: whole rows are selected, a click on a
// header sorts, the header's context menu shows and hides columns (kept
// from one run to the next), and Ctrl+C copies the selected rows (all rows
// where none is selected) of the columns shown as tab-separated text with a
// header line, for a spreadsheet.

#include <QMenu>
#include <QTableView>

class SessionTableView : public QTableView {
    Q_OBJECT
public:
    explicit SessionTableView(QWidget* parent = nullptr);

    // The header line and the rows in the view's order, each cell as the
    // model gives it for a copy.
    QString SelectedRowsAsTsv() const;
    // Hides the columns the user hid, known by their header: call when the
    // model's columns have changed.
    void ShowColumnsChosen();
    // The header's context menu: every column, checked where shown.
    QMenu* ColumnMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString HeaderText(int column) const;
    void SetColumnShown(int column, bool shown);

    QMenu* columnMenu_ = nullptr;
};
