/*
 * Lets the user group logs into named sets, tick the runs that count and compare the sets against
 * a baseline. The tree is the working state: its items carry file paths, session indexes and
 * column names, and the two lists are refilled from it. Adding and comparing both start the one
 * reader through Read and come back in ReadingFinished, where reading_ tells them apart. A
 * comparison reads the files again, builds its input from the tree as it then stands, and fills
 * the table, the graph and the run texts from one result.
 */
#include "app/compare/compare_page.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QShortcut>
#include <QVBoxLayout>
#include <map>
#include <set>

#include "analysis/numbers/figure_text.h"
#include "analysis/numbers/number_format.h"
#include "app/compare/comparison_table.h"
#include "app/graph/graph_drawing.h"
#include "app/graph/graph_image.h"
#include "app/platform/failure_report.h"
#include "app/platform/korvale_application.h"

namespace {

// The three kinds of item in the tree of sets.
constexpr int kSetItem = QTreeWidgetItem::UserType + 1;
constexpr int kLogItem = QTreeWidgetItem::UserType + 2;
constexpr int kRunItem = QTreeWidgetItem::UserType + 3;
// A log item's file path; a run item's session index in its log's analysis.
constexpr int kDataRole = Qt::UserRole;
// A run item's text before any comparison: what the listing told of it.
constexpr int kListedRole = Qt::UserRole + 1;
// A log item's column names, for the list of sensors.
constexpr int kColumnsRole = Qt::UserRole + 2;

// "Session 2 · 15-03-2025 17:54:40 · 4:59"
QString RunText(const korvale::SessionResult& session) {
    QStringList parts{QStringLiteral("Session %1").arg(session.number)};
    if (session.start) parts << QString::fromStdString(*session.start);
    if (session.durationSeconds) parts << QString::fromStdString(korvale::DurationText(*session.durationSeconds));
    return parts.join(QStringLiteral(" · "));
}

// "GPU temperature 71.5", or why the run has no such figure.
QString SensorText(const std::string& sensor, const korvale::ComparedRun& run) {
    QString text = QString::fromStdString(sensor) + QLatin1Char(' ');
    if (run.sensorMissing) return text + QStringLiteral("not in log");
    return text + (run.sensorAverage ? QString::fromStdString(run.sensorAverage->text)
                                     : QString::fromLatin1(korvale::kNotAvailable));
}

QTreeWidgetItem* NewSet(QTreeWidget& tree, const QString& name) {
    auto* set = new QTreeWidgetItem(&tree, QStringList{name}, kSetItem);
    // A set's name can be edited in place; the itemChanged handler then carries the new name to
    // the baseline list.
    set->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    set->setExpanded(true);
    return set;
}

// A set name not yet taken: "name", else "name (2)" and so on.
QString FreeSetName(const QTreeWidget& tree, const QString& name) {
    // Compared refuses two sets of one name, so names made by the page must not collide. With
    // "run.hml" and "run.hml (2)" taken, the next is "run.hml (3)".
    QSet<QString> taken;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) taken.insert(tree.topLevelItem(i)->text(0));
    QString free = name;
    for (int n = 2; taken.contains(free); ++n) free = QStringLiteral("%1 (%2)").arg(name).arg(n);
    return free;
}

}  // namespace

// options and openLog are kept as functions and called when needed, so a comparison takes the
// options as they are when it starts, not as they were when the page was built.
ComparePage::ComparePage(Shell& shell, std::function<korvale::SessionOptions()> options,
                         std::function<QString()> openLog, QWidget* parent)
    : QWidget(parent), shell_(shell), options_(std::move(options)), openLog_(std::move(openLog)) {
    addLogsButton = new QPushButton(QStringLiteral("Add logs..."), this);
    addOpenLogButton = new QPushButton(QStringLiteral("Add the open log"), this);
    baselineList = new QComboBox(this);
    baselineList->setMinimumContentsLength(16);
    sensorList = new QComboBox(this);
    sensorList->setMinimumContentsLength(12);
    sensorList->addItem(QStringLiteral("None"));
    compareButton = new QPushButton(QStringLiteral("Compare"), this);
    saveImageButton = new QPushButton(QStringLiteral("Save image..."), this);
    progress = new QProgressBar(this);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    setsTree = new QTreeWidget(this);
    figuresTable = new QTableWidget(this);
    compareGraph = new graph::GraphView(this);

    // Named for the tests and for tools that find controls by name.
    const std::pair<QWidget*, const char*> named[] = {
        {addLogsButton, "addLogsButton"}, {addOpenLogButton, "addOpenLogButton"},
        {baselineList, "baselineList"},   {sensorList, "compareSensorList"},
        {compareButton, "compareButton"}, {saveImageButton, "compareSaveImageButton"},
        {cancelButton, "cancelButton"},   {setsTree, "setsTree"},
        {figuresTable, "figuresTable"},   {compareGraph, "compareGraph"}};
    for (const auto& [widget, name] : named) widget->setObjectName(QString::fromLatin1(name));
    progress->setObjectName(QStringLiteral("compareProgress"));

    auto* baselineLabel = new QLabel(QStringLiteral("&Baseline:"), this);
    baselineLabel->setBuddy(baselineList);
    auto* sensorLabel = new QLabel(QStringLiteral("&Sensor:"), this);
    sensorLabel->setBuddy(sensorList);
    auto* commands = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{addLogsButton, addOpenLogButton})
        commands->addWidget(widget);
    commands->addStretch();
    for (QWidget* widget : std::initializer_list<QWidget*>{baselineLabel, baselineList, sensorLabel, sensorList,
                                                           compareButton, saveImageButton})
        commands->addWidget(widget);
    auto* reading = new QHBoxLayout;
    reading->addWidget(progress, 1);
    reading->addWidget(cancelButton);
    // The progress row is seen only between Read and EndReading.
    progress->hide();
    cancelButton->hide();

    setsTree->setHeaderLabel(QStringLiteral("Sets, logs and runs (right-click to move a log)"));
    setsTree->setContextMenuPolicy(Qt::CustomContextMenu);
    setsTree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    figuresTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    figuresTable->verticalHeader()->hide();
    results_ = new QSplitter(Qt::Vertical, this);
    results_->addWidget(figuresTable);
    results_->addWidget(compareGraph);
    results_->setStretchFactor(1, 1);
    auto* sides = new QSplitter(Qt::Horizontal, this);
    sides->addWidget(setsTree);
    sides->addWidget(results_);
    sides->setStretchFactor(1, 1);
    sides->setSizes({300, 650});

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addLayout(commands);
    page->addLayout(reading);
    page->addWidget(sides, 1);

    // The commands run inside Report because they throw to refuse a request, as Compare does
    // without logs, and Qt's event loop is not made for exceptions that leave a slot.
    connect(addLogsButton, &QPushButton::clicked, this, [this] { Report([this] { ChooseLogs(); }); });
    connect(addOpenLogButton, &QPushButton::clicked, this, [this] { Report([this] { AddOpenLog(); }); });
    connect(compareButton, &QPushButton::clicked, this, [this] { Report([this] { Compare(); }); });
    connect(saveImageButton, &QPushButton::clicked, this, [this] { Report([this] { SaveImage(); }); });
    // A cancelled reading changes nothing.
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        // EndReading also sets reading_ to Nothing, so a Finished signal still delivered after the
        // cancel would match neither branch in ReadingFinished.
        reader_.Cancel();
        EndReading();
    });
    connect(&reader_, &compare::LogReader::Progress, this, [this](int done, int total) {
        progress->setMaximum(total);
        progress->setValue(done);
    });
    connect(&reader_, &compare::LogReader::Finished, this, &ComparePage::ReadingFinished);
    // The signal also comes for ticks on runs, which do not touch the baseline list; only a set's
    // change can be a new name.
    connect(setsTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (item->type() == kSetItem) FillBaselineList();
    });
    connect(setsTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A click on empty space has no item, and a run has no menu. The menu is held until exec
        // returns, by which time the chosen action has run.
        if (QTreeWidgetItem* item = setsTree->itemAt(at))
            if (std::unique_ptr<QMenu> menu = MenuFor(item)) menu->exec(setsTree->viewport()->mapToGlobal(at));
    });
    // The shortcut works only while the focus is in the table, so copying elsewhere, such as in a
    // name being edited, keeps its usual meaning.
    auto* copy = new QShortcut(QKeySequence::Copy, figuresTable, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this,
            [this] { QApplication::clipboard()->setText(compare::TableAsTsv(*figuresTable)); });
}

void ComparePage::Report(const std::function<void()>& action) {
    RunReportingFailures(shell_, KorvaleApplication::Title(), action);
}

void ComparePage::ChooseLogs() {
    const QStringList files = shell_.ChooseLogFiles(window());
    if (!files.isEmpty()) AddLogs(files);
}

// An empty path means that there is no log to add, and nothing happens.
void ComparePage::AddOpenLog() {
    const QString file = openLog_();
    if (!file.isEmpty()) AddLogs({file});
}

void ComparePage::AddLogs(const QStringList& files) { Read(files, compare::LogReader::Kind::List, Reading::Adding); }

// Starts the reader and returns at once; the result arrives in ReadingFinished. The caller's
// purpose is kept in reading_, and the buttons that could start another reading stay disabled
// until EndReading, so one reading runs at a time. The tree stays usable meanwhile: logs can be
// moved, removed or unticked, but none can be added.
void ComparePage::Read(const QStringList& files, compare::LogReader::Kind kind, Reading reading) {
    reading_ = reading;
    progress->setRange(0, static_cast<int>(files.size()));
    progress->setValue(0);
    progress->show();
    cancelButton->show();
    for (QPushButton* button : {addLogsButton, addOpenLogButton, compareButton}) button->setEnabled(false);
    // Only an analysis depends on the user's options and the chosen sensor; a listing is given
    // default options and no sensor.
    reader_.Start(files, kind, kind == compare::LogReader::Kind::Analyze ? options_() : korvale::SessionOptions{},
                  kind == compare::LogReader::Kind::Analyze ? comparedSensor_ : std::string());
}

void ComparePage::EndReading() {
    reading_ = Reading::Nothing;
    progress->hide();
    cancelButton->hide();
    for (QPushButton* button : {addLogsButton, addOpenLogButton, compareButton}) button->setEnabled(true);
}

// Adding and comparing treat unreadable files differently. Adding keeps the logs that could be
// read and reports the others afterwards, while a comparison with even one failed file is refused
// whole, since figures without it would mislead.
void ComparePage::ReadingFinished(const std::shared_ptr<std::vector<compare::ReadLog>>& logs) {
    // Copied first, because EndReading resets reading_.
    const Reading reading = reading_;
    EndReading();
    QStringList failures;
    for (const compare::ReadLog& log : *logs)
        if (!log.analysis) failures << log.file + QStringLiteral(": ") + log.error;
    Report([&] {
        if (reading == Reading::Adding) Added(*logs);
        if (reading == Reading::Comparing) {
            if (!failures.isEmpty())
                throw korvale::Exception("Nothing was compared: " + failures.join(QStringLiteral("; ")).toStdString());
            Compared(*logs);
        }
    });
    // Reported in a second step, so that the readable logs are already in the tree when the
    // message comes.
    if (reading == Reading::Adding && !failures.isEmpty())
        Report([&] { throw korvale::Exception("Not added: " + failures.join(QStringLiteral("; ")).toStdString()); });
}

void ComparePage::Added(const std::vector<compare::ReadLog>& logs) {
    // Filling in the items would raise itemChanged again and again, and each new set would refill
    // the baseline list; it is refilled once at the end instead.
    const QSignalBlocker quiet(setsTree);
    for (const compare::ReadLog& read : logs) {
        if (!read.analysis) continue;
        // Each log starts in a set of its own, named after its file. A second "run.hml" gets the
        // set "run.hml (2)", while its log item keeps the plain file name.
        QTreeWidgetItem* set = NewSet(*setsTree, FreeSetName(*setsTree, QFileInfo(read.file).fileName()));
        auto* log = new QTreeWidgetItem(set, QStringList{QFileInfo(read.file).fileName()}, kLogItem);
        log->setData(0, kDataRole, read.file);
        log->setToolTip(0, read.file);
        log->setExpanded(true);
        // Sessions of one log may have different columns, so the names of all of them are
        // gathered, each kept once.
        QStringList columns;
        for (const korvale::SessionResult& session : read.analysis->sessions)
            for (const korvale::LogColumn& column : session.columns)
                if (!column.name.empty()) columns << QString::fromStdString(column.name);
        columns.removeDuplicates();
        log->setData(0, kColumnsRole, columns);
        for (std::size_t i = 0; i < read.analysis->sessions.size(); ++i) {
            auto* run = new QTreeWidgetItem(log, QStringList{RunText(read.analysis->sessions[i])}, kRunItem);
            // The index counts from 0. Compared uses it to find the session in the new analysis,
            // and ShowRunAverages adds 1 to get the session's number.
            run->setData(0, kDataRole, static_cast<int>(i));
            // ShowRunAverages rebuilds the item's text from this copy after each comparison.
            run->setData(0, kListedRole, run->text(0));
            run->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            run->setCheckState(0, Qt::Checked);
        }
        set->setExpanded(true);
    }
    FillBaselineList();
    FillSensorList();
}

// Refills the list from the set names and keeps the choice by name, not by position, as sets may
// have come, gone or changed order.
void ComparePage::FillBaselineList() {
    const QString chosen = baselineList->currentText();
    const QSignalBlocker quiet(baselineList);
    baselineList->clear();
    for (int i = 0; i < setsTree->topLevelItemCount(); ++i) baselineList->addItem(setsTree->topLevelItem(i)->text(0));
    // findText gives -1 for a name that is gone, and the first set is chosen then. If the baseline
    // "B" of the sets "A" and "B" is renamed "C", the baseline becomes "A".
    baselineList->setCurrentIndex(std::max(0, baselineList->findText(chosen)));
}

// Offers each column name found in the logs of the tree once. A chosen sensor whose last log was
// removed falls back to "None".
void ComparePage::FillSensorList() {
    const QString chosen = sensorList->currentText();
    QStringList names;
    for (int i = 0; i < setsTree->topLevelItemCount(); ++i)
        for (int j = 0; j < setsTree->topLevelItem(i)->childCount(); ++j)
            names << setsTree->topLevelItem(i)->child(j)->data(0, kColumnsRole).toStringList();
    names.removeDuplicates();
    sensorList->clear();
    // "None" must stay first: Compare takes index 0 to mean that no sensor is compared.
    sensorList->addItem(QStringLiteral("None"));
    sensorList->addItems(names);
    sensorList->setCurrentIndex(std::max(0, sensorList->findText(chosen)));
}

// Builds the menu for one right-click, or returns null for a run. The actions hold plain item
// pointers, so a menu must not be kept for later: once an item is removed, they would dangle.
std::unique_ptr<QMenu> ComparePage::MenuFor(QTreeWidgetItem* item) {
    if (item->type() == kRunItem) return nullptr;
    auto menu = std::make_unique<QMenu>();
    if (item->type() == kLogItem) {
        QMenu* move = menu->addMenu(QStringLiteral("Move to set"));
        for (int i = 0; i < setsTree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* set = setsTree->topLevelItem(i);
            // The set the log is already in is no target.
            if (set == item->parent()) continue;
            connect(move->addAction(set->text(0)), &QAction::triggered, this,
                    [this, item, set] { MoveLog(item, set); });
        }
        // A null set asks MoveLog to make a new one.
        connect(move->addAction(QStringLiteral("New set")), &QAction::triggered, this,
                [this, item] { MoveLog(item, nullptr); });
    }
    connect(menu->addAction(item->type() == kLogItem ? QStringLiteral("Remove log") : QStringLiteral("Remove set")),
            &QAction::triggered, this, [this, item] {
                // The set is looked up before the item is deleted, because the item cannot be
                // asked for its parent afterwards. Deleting a set deletes its logs and runs with
                // it.
                QTreeWidgetItem* set = item->type() == kSetItem ? item : item->parent();
                delete item;
                // When the item was itself the set, the first test stops here, before childCount
                // would touch freed memory. Otherwise a set that lost its last log goes too.
                if (set != item && set->childCount() == 0) delete set;
                FillBaselineList();
                FillSensorList();
            });
    return menu;
}

// Moves a log with its runs and their ticks to another set, or to a new one when set is null. The
// old set is deleted if this empties it, so a caller must not use it afterwards.
void ComparePage::MoveLog(QTreeWidgetItem* log, QTreeWidgetItem* set) {
    const QSignalBlocker quiet(setsTree);
    QTreeWidgetItem* from = log->parent();
    if (set == nullptr) set = NewSet(*setsTree, FreeSetName(*setsTree, QStringLiteral("Set")));
    // removeChild hands the item over without deleting it, so the same item can be added to the
    // other set. A log has one parent at a time, so it must leave the old set first.
    from->removeChild(log);
    set->addChild(log);
    // The view forgets that an item was expanded when it leaves the tree, so this is set again.
    log->setExpanded(true);
    set->setExpanded(true);
    // A set emptied by the move goes: it holds no run any more.
    if (from->childCount() == 0) delete from;
    // The sensor list needs no refill, as the tree still holds the same logs.
    FillBaselineList();
}

// Starts the analysis of each file in the tree; the comparison itself happens in Compared once
// they are all read. Ticks are not looked at here, so a log whose runs are all unticked is read
// too.
void ComparePage::Compare() {
    QStringList files;
    for (int i = 0; i < setsTree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* set = setsTree->topLevelItem(i);
        for (int j = 0; j < set->childCount(); ++j) {
            const QString file = set->child(j)->data(0, kDataRole).toString();
            // The same file may stand in several sets, or twice in one; it is read once, and
            // Compared gives its analysis to each place.
            if (!files.contains(file)) files << file;
        }
    }
    if (files.isEmpty()) throw korvale::Exception("Add logs to compare first");
    // Fixed now because the list can be changed while the files are read, and the figures must
    // belong to the sensor that the reader was given.
    comparedSensor_ = sensorList->currentIndex() > 0 ? sensorList->currentText().toStdString() : std::string();
    Read(files, compare::LogReader::Kind::Analyze, Reading::Comparing);
}

// Builds the input of CompareSets from the tree and the fresh analyses, then shows the result.
// Each failure thrown before the table is filled, such as a doubled set name, leaves the earlier
// results on the page.
void ComparePage::Compared(const std::vector<compare::ReadLog>& logs) {
    // The pointers lead into logs, which outlives the map.
    std::map<QString, const compare::ReadLog*> byFile;
    for (const compare::ReadLog& log : logs) byFile[log.file] = &log;
    std::vector<korvale::SetOfLogs> sets;
    std::set<QString> names;
    for (int i = 0; i < setsTree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* setItem = setsTree->topLevelItem(i);
        // The baseline is picked by name, so two sets of one name could not be told apart. Free
        // names are made for new sets, but the user can still rename one to match another.
        if (!names.insert(setItem->text(0)).second)
            throw korvale::Exception("Two sets are named \"" + setItem->text(0).toStdString() + "\"");
        korvale::SetOfLogs set{setItem->text(0).toStdString(), {}};
        for (int j = 0; j < setItem->childCount(); ++j) {
            const QTreeWidgetItem* logItem = setItem->child(j);
            // at() throws for a path that was not read. Compare asked for each file in the tree,
            // and none can be added during a reading, so the path is expected to be there.
            const compare::ReadLog& read = *byFile.at(logItem->data(0, kDataRole).toString());
            korvale::AnalysedLog log{read.file.toStdString(), {}, read.sensorSessions};
            for (int k = 0; k < logItem->childCount(); ++k) {
                const QTreeWidgetItem* run = logItem->child(k);
                // With only the first and third runs ticked, log.sessions gets two entries;
                // ShowGraph and ShowRunAverages therefore go by session.number and not by
                // position.
                const auto session = static_cast<std::size_t>(run->data(0, kDataRole).toInt());
                // A log rewritten since it was added may hold fewer sessions.
                if (run->checkState(0) == Qt::Checked && session < read.analysis->sessions.size())
                    log.sessions.push_back(read.analysis->sessions[session]);
            }
            set.logs.push_back(std::move(log));
        }
        sets.push_back(std::move(set));
    }
    const korvale::Comparison comparison =
        korvale::CompareSets(std::move(sets), baselineList->currentText().toStdString(), comparedSensor_);
    // Shown only once the comparison has succeeded whole.
    shownLogs_ = logs;
    // shownLogs_ must already hold the new logs here, because ShowGraph takes its series from
    // there.
    compare::FillComparisonTable(*figuresTable, comparison, korvale::DecimalSeparator());
    ShowGraph(comparison);
    ShowRunAverages(comparison);
}

void ComparePage::ShowRunAverages(const korvale::Comparison& comparison) {
    // "… · average 59.3", and "outlier" where the run's average strays from its set's.
    std::map<std::pair<std::string, int>, const korvale::ComparedRun*> runs;
    // Keyed by file and session number, which a run item can supply from its log's path and its
    // own index. The pointers lead into comparison and are used only within this call.
    for (const korvale::ComparedSet& set : comparison.sets)
        for (const korvale::ComparedRun& run : set.runs) runs[{run.file, run.session.number}] = &run;
    // Setting the texts would raise itemChanged for each run.
    const QSignalBlocker quiet(setsTree);
    for (int i = 0; i < setsTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* set = setsTree->topLevelItem(i);
        for (int j = 0; j < set->childCount(); ++j) {
            QTreeWidgetItem* log = set->child(j);
            const std::string file = log->data(0, kDataRole).toString().toStdString();
            for (int k = 0; k < log->childCount(); ++k) {
                QTreeWidgetItem* item = log->child(k);
                // Starting from the listed text keeps the additions of earlier comparisons from
                // piling up, and a run that is now unticked goes back to its plain text.
                QString text = item->data(0, kListedRole).toString();
                // The item holds an index from 0 and the session a number from 1: the third run
                // has index 2 and is looked up as session 3.
                const auto found = runs.find({file, item->data(0, kDataRole).toInt() + 1});
                if (item->checkState(0) == Qt::Checked && found != runs.end()) {
                    const korvale::ComparedRun& run = *found->second;
                    const std::optional<korvale::Figure>& average = run.session.statistics.average;
                    text += QStringLiteral(" · average ") + (average ? QString::fromStdString(average->text)
                                                                     : QString::fromLatin1(korvale::kNotAvailable));
                    if (!comparison.sensor.empty()) text += QStringLiteral(" · ") + SensorText(comparison.sensor, run);
                    // An outlier flag without a value is shown as no outlier.
                    if (run.outlier.value_or(false)) text += QStringLiteral(" · outlier");
                }
                item->setText(0, text);
            }
        }
    }
}

// Draws one line for each compared run that has a series. Runs are matched to the logs read by
// file path, and then to their series by session number.
void ComparePage::ShowGraph(const korvale::Comparison& comparison) {
    graph::GraphPicture picture;
    for (std::size_t s = 0; s < comparison.sets.size(); ++s) {
        const korvale::ComparedSet& set = comparison.sets[s];
        for (const korvale::ComparedRun& run : set.runs) {
            for (const compare::ReadLog& log : shownLogs_) {
                // A run whose log came without a series gets no line, though the table and the
                // tree still show its figures.
                if (log.file.toStdString() != run.file || !log.series) continue;
                const auto index = static_cast<std::size_t>(run.session.number - 1);
                // The series may hold fewer sessions than the analysis, so the index is checked
                // before it is used.
                if (index >= log.series->SessionCount()) continue;
                // "B · run2.hml · session 1", the file left out where it names the set.
                QString label = QString::fromStdString(set.name);
                // In a set still named after its file the label is "run2.hml · session 1", without
                // the name twice.
                if (QFileInfo(log.file).fileName() != label)
                    label += QStringLiteral(" · ") + QFileInfo(log.file).fileName();
                label += QStringLiteral(" · session %1").arg(run.session.number);
                // The colour goes by the set's position, so all runs of a set look alike and the
                // sets can be told apart.
                picture.lines.push_back({log.series->Session(index), graph::SessionColour(s), label, std::nullopt});
            }
        }
    }
    picture.valueTitle = QStringLiteral("Frame rate (FPS)");
    picture.unit = QStringLiteral("FPS");
    picture.decimalSeparator = korvale::DecimalSeparator();
    compareGraph->Show(std::move(picture));
}

// Hands the table and the graph over as one widget, the splitter that holds both. Without a chosen
// path nothing is saved.
void ComparePage::SaveImage() {
    const std::optional<QString> path = shell_.ChooseImageFile(window(), QStringLiteral("comparison.png"));
    if (!path) return;
    graph::SaveGraphImage(*results_, *path, QStringLiteral("Comparison · baseline ") + baselineList->currentText());
}
