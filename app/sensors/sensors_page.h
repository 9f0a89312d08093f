#pragma once
// The Sensors page: for the session chosen in the Session list (or all of
// them), the shares of the limit flags and what the frame-rate dips had in
// common, above a table of every column of the log with its figures.
// Sortable by a click on a header, filtered by name (Ctrl+F), and copied
// for a spreadsheet with Ctrl+C.

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>

#include "analysis/sensors/sensor_model.h"
#include "app/sensors/sensor_sort_model.h"
#include "app/sensors/sensor_table_model.h"

class SensorsPage : public QWidget {
    Q_OBJECT
public:
    explicit SensorsPage(QWidget* parent = nullptr);

    // Shows `report` under the title `session`; null empties the page until
    // the next Analyze.
    void Show(const korvale::SensorReport* report, const QString& session);
    // The classic analysis ran: it reads no sensors, and the page says so.
    void ClassicAnalyzed();
    // The rows selected, or all rows shown where none is, as tab-separated
    // text with a header line: what Ctrl+C copies.
    QString CopyText() const;

    QLabel* titleLabel;
    QLabel* limitsLabel;
    QLabel* dipsLabel;
    QLineEdit* filterEdit;
    QTableView* sensorsTable;

private:
    void Empty(const QString& why);

    SensorTableModel table_;
    SensorSortModel sorted_;
};
