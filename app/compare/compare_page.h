#pragma once
// The Compare page: logs gathered into named sets, their runs (a session
// each) checked or left out, and on Compare the table of figures of each
// set against the baseline set and the checked runs overlaid on a graph,
// coloured by set. Logs are read off the window's thread with progress and
// a Cancel button; the Options page's settings apply at each Compare.

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/compare/run_comparison.h"
#include "app/compare/log_reader.h"
#include "app/graph/graph_view.h"
#include "app/platform/shell.h"

class ComparePage : public QWidget {
    Q_OBJECT
public:
    // `options` gives the analysis settings at each Compare, `openLog` the
    // log the window shows (empty for none).
    ComparePage(Shell& shell, std::function<korvale::SessionOptions()> options, std::function<QString()> openLog,
                QWidget* parent = nullptr);

    // Each log a set of its own, named by its file name, with every run checked.
    void AddLogs(const QStringList& files);
    // Moves the log item `log` into the set item `set`, or a new set for null.
    void MoveLog(QTreeWidgetItem* log, QTreeWidgetItem* set);
    // The context menu of an item of the sets.
    std::unique_ptr<QMenu> MenuFor(QTreeWidgetItem* item);

    QPushButton* addLogsButton;
    QPushButton* addOpenLogButton;
    QComboBox* baselineList;
    // None, then each column name of the logs added: the sensor whose average
    // joins the figures at the next Compare.
    QComboBox* sensorList;
    QPushButton* compareButton;
    QPushButton* saveImageButton;
    QProgressBar* progress;
    QPushButton* cancelButton;
    QTreeWidget* setsTree;
    QTableWidget* figuresTable;
    graph::GraphView* compareGraph;

private:
    enum class Reading { Nothing, Adding, Comparing };

    void ChooseLogs();
    void AddOpenLog();
    void Compare();
    void SaveImage();
    void Read(const QStringList& files, compare::LogReader::Kind kind, Reading reading);
    void ReadingFinished(const std::shared_ptr<std::vector<compare::ReadLog>>& logs);
    // The page as it is when nothing is read.
    void EndReading();
    void Added(const std::vector<compare::ReadLog>& logs);
    void Compared(const std::vector<compare::ReadLog>& logs);
    void ShowGraph(const korvale::Comparison& comparison);
    // Each checked run's average beside it in the tree, and whether it is an outlier.
    void ShowRunAverages(const korvale::Comparison& comparison);
    void FillBaselineList();
    void FillSensorList();
    // Reports a failure in the error box, as the window's commands do.
    void Report(const std::function<void()>& action);

    Shell& shell_;
    std::function<korvale::SessionOptions()> options_;
    std::function<QString()> openLog_;
    compare::LogReader reader_;
    Reading reading_ = Reading::Nothing;
    std::string comparedSensor_;  // the sensor of the Compare under way, empty for none
    QSplitter* results_;
    // The logs of the comparison shown, whose rows the graph draws.
    std::vector<compare::ReadLog> shownLogs_;
};
