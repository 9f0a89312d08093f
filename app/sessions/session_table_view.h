#pragma once
// The Sessions page's table view: whole rows are selected, a click on a
// header sorts, and Ctrl+C copies the selected rows (all rows where none is
// selected) as tab-separated text with a header line, for a spreadsheet.

#include <QTableView>

class SessionTableView : public QTableView {
    Q_OBJECT
public:
    explicit SessionTableView(QWidget* parent = nullptr);

    // The header line and the rows in the view's order, each cell as the
    // model gives it for a copy.
    QString SelectedRowsAsTsv() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
