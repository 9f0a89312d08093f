/*
 * Builds the Sensors page and fills it from a report. The table model holds the columns, the proxy
 * sorts and filters them, and the view shows the proxy, so row numbers taken from the view are
 * proxy rows. Show either fills the labels and table or goes through Empty, which ClassicAnalyzed
 * shares and which puts the reason in the title. CopyText reads back through the proxy, so the
 * text copied follows the sorting and filter on screen.
 */
#include "app/sensors/sensors_page.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/numbers/number_format.h"
#include "analysis/sensors/sensor_text.h"

SensorsPage::SensorsPage(QWidget* parent) : QWidget(parent) {
    titleLabel = new QLabel(this);
    limitsLabel = new QLabel(this);
    dipsLabel = new QLabel(this);
    filterEdit = new QLineEdit(this);
    sensorsTable = new QTableView(this);
    // Named for the tests and for tools that find controls by name.
    const std::pair<QWidget*, const char*> named[] = {{titleLabel, "sensorsTitle"},
                                                      {limitsLabel, "limitsLabel"},
                                                      {dipsLabel, "dipsLabel"},
                                                      {filterEdit, "sensorFilterEdit"},
                                                      {sensorsTable, "sensorsTable"}};
    for (const auto& [widget, name] : named) widget->setObjectName(QString::fromLatin1(name));

    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    // A long finding wraps rather than widening the fixed window.
    for (QLabel* label : {limitsLabel, dipsLabel}) {
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    filterEdit->setPlaceholderText(QStringLiteral("Name contains"));
    filterEdit->setClearButtonEnabled(true);
    auto* filterLabel = new QLabel(QStringLiteral("&Filter:"), this);
    filterLabel->setBuddy(filterEdit);

    // The view gets the proxy and never table_ itself; CopyText relies on this when it uses the
    // selection's rows with sorted_.
    sorted_.setSourceModel(&table_);
    sensorsTable->setModel(&sorted_);
    sensorsTable->setSortingEnabled(true);
    // Starts with the lowest column number first, until the user clicks another header.
    sensorsTable->sortByColumn(SensorTableModel::Number, Qt::AscendingOrder);
    sensorsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    sensorsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sensorsTable->setWordWrap(false);
    sensorsTable->verticalHeader()->hide();
    // Rows as high as their text, as in the Sessions table, so that more columns of the log fit.
    sensorsTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The height comes from the table's font plus 6 pixels, and the Fixed mode above keeps the
    // rows at it.
    sensorsTable->verticalHeader()->setDefaultSectionSize(sensorsTable->fontMetrics().height() + 6);
    sensorsTable->horizontalHeader()->setStretchLastSection(true);

    auto* top = new QHBoxLayout;
    top->addWidget(titleLabel, 1);
    top->addWidget(filterLabel);
    top->addWidget(filterEdit);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addLayout(top);
    page->addWidget(limitsLabel);
    page->addWidget(dipsLabel);
    page->addWidget(sensorsTable, 1);

    // The fixed-string filter takes the text literally, so typing a dot or a bracket searches for
    // that character and not for a pattern.
    connect(filterEdit, &QLineEdit::textChanged, &sorted_, &QSortFilterProxyModel::setFilterFixedString);
    // From anywhere in the window while the page is in front, the tab bar too.
    auto* find = new QShortcut(QKeySequence::Find, this, nullptr, nullptr, Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        filterEdit->setFocus(Qt::ShortcutFocusReason);
        filterEdit->selectAll();
    });
    // Limited to the table and its children, so that Ctrl+C in the filter box or on text selected
    // in a label still copies that text.
    auto* copy = new QShortcut(QKeySequence::Copy, sensorsTable, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, [this] { QApplication::clipboard()->setText(CopyText()); });
    // Comes last because it writes to the labels and the table model, which must exist and be
    // connected by now.
    Show(nullptr, QString());
}

void SensorsPage::Show(const korvale::SensorReport* report, const QString& session) {
    // Without a report the page must not go on: the lines below dereference it.
    if (report == nullptr) return Empty(QStringLiteral("Analyze to see the sensors of the log."));
    table_.SetReport(report);
    titleLabel->setText(session);
    limitsLabel->setText(QStringLiteral("Limits: ") +
                         QString::fromStdString(korvale::LimitsText(*report, korvale::DecimalSeparator())));
    dipsLabel->setText(QStringLiteral("Dips: ") + QString::fromStdString(korvale::DipsText(report->dips)));
    // Fitted after the new rows and for each report, so widths the user dragged are replaced here.
    sensorsTable->resizeColumnsToContents();
}

void SensorsPage::ClassicAnalyzed() {
    Empty(
        QStringLiteral("The classic analysis reads no sensors: clear \"Classic analysis\" on the Options page for "
                       "them."));
}

// Clears the table and both finding labels along with setting the title, so nothing of an earlier
// report stays beside the new message.
void SensorsPage::Empty(const QString& why) {
    table_.SetReport(nullptr);
    titleLabel->setText(why);
    limitsLabel->clear();
    dipsLabel->clear();
}

QString SensorsPage::CopyText() const {
    QList<int> rows;
    // These are proxy rows, as shown, not rows of table_. selectedRows gives one index for a row
    // selected across all its columns, so no row comes twice.
    for (const QModelIndex& selected : sensorsTable->selectionModel()->selectedRows()) rows << selected.row();
    if (rows.isEmpty())
        for (int row = 0; row < sorted_.rowCount(); ++row) rows << row;
    // In the order shown, whatever the order of selecting.
    std::sort(rows.begin(), rows.end());
    QStringList cells;
    for (int column = 0; column < sorted_.columnCount(); ++column)
        cells << sorted_.headerData(column, Qt::Horizontal).toString();
    // The header line is written even when the filter leaves no rows, so the result is never
    // empty. Each line, the last too, ends in a line feed.
    QString text = cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int row : rows) {
        cells.clear();
        for (int column = 0; column < sorted_.columnCount(); ++column)
            cells << sorted_.index(row, column).data().toString();
        // The cells are read in the display role, so figures are copied as formatted on screen.
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}
