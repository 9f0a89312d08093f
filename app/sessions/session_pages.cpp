/*
 * Holds the results of the last analysis and shows one session of them, or all pooled, in the
 * result fields, note, table, graph and sensors signal. A finished run enters through
 * ShowAnalyzed, which stores its parts and refills the lists; ShowChosen then draws from what is
 * stored, and draws again when another session is chosen. The Session list is where the choice
 * lives: a row chosen in the table changes the list, and the list's signal does the drawing.
 * Sensors and lanes read later are accepted just when their text version equals that of the stored
 * analysis.
 */
#include "app/sessions/session_pages.h"

#include <QItemSelectionModel>
#include <QStringList>
#include <algorithm>

#include "analysis/numbers/figure_text.h"
#include "analysis/sessions/no_sample_reason.h"
#include "app/graph/graph_drawing.h"
#include "app/sessions/column_notice.h"
#include "app/sessions/session_note.h"

namespace {

QString FigureText(const std::optional<korvale::Figure>& figure) {
    return figure ? QString::fromLocal8Bit(figure->text) : QString::fromLatin1(korvale::kNotAvailable);
}

std::optional<double> FigureValue(const std::optional<korvale::Figure>& figure) {
    if (!figure) return std::nullopt;
    return static_cast<double>(figure->value);
}

// The column the pooled results come from: that of the first session that found one.
const korvale::ChosenColumn* FirstChosen(const korvale::SessionAnalysis& analysis) {
    // The pointer leads into `analysis`, so it may be used only while that object stays in place.
    // Null means that no session found a column, or that there are no sessions.
    for (const korvale::SessionResult& session : analysis.sessions)
        if (session.column.how != korvale::ColumnHow::Missing) return &session.column;
    return nullptr;
}

}  // namespace

// The Options lists get their first entries while `lists_` is constructed, before anything is
// connected, so that filling does not reach ShowChosen.
SessionPages::SessionPages(Ui::TForm1& form) : form_(form), lists_(form) {
    sortedTable_.setSourceModel(&table_);
    form_.sessionsTable->setModel(&sortedTable_);
    connect(form_.classicCheck, &QCheckBox::toggled, this, [this](bool classic) { lists_.ClassicChosen(classic); });
    connect(form_.sessionList, &QComboBox::currentIndexChanged, this, [this] {
        if (!showing_) ShowChosen();
    });
    // The view makes a new selection model when it is given a model, so this connection has to
    // come after setModel or it would listen to one no longer in use.
    connect(form_.sessionsTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!showing_) TableRowChosen();
    });
}

void SessionPages::LogOpened(const korvale::SessionAnalysis& listed) {
    lists_.FillColumnList(listed, false);
    // Forgets the old analysis before the Session list is refilled: an index in the new list must
    // not be looked up among the old sessions.
    Forget(QString());
    lists_.FillSessionList(listed, false);
    // The figures of the log shown before must not stand beside this one's
    // name; the classic analysis keeps them, as the modelled program does.
    if (!form_.classicCheck->isChecked())
        for (QLineEdit* field : {form_.Edit1, form_.Edit2, form_.Edit3}) field->clear();
}

void SessionPages::Forget(const QString& note) {
    analysis_.reset();
    sensors_.reset();
    // The report last sent lies inside `sensors_`, so its receiver is told that there is none any
    // more.
    emit SensorsChosen(nullptr, QString());
    lanes_ = {};
    log_ = nullptr;
    table_.SetAnalysis(nullptr);
    // The graph's lines come from `series_`, so the graph lets go of them before the rows are
    // replaced.
    form_.graphView->Clear();
    series_ = graph::SessionSeries();
    lists_.ShowAutoColumn(nullptr);
    form_.sessionsNote->setText(note);
    ShowNotice(QString());
}

void SessionPages::ShowNotice(const QString& notice) {
    // A long column name gives way in the middle; the hint holds the whole notice.
    form_.columnNotice->setToolTip(notice);
    form_.columnNotice->setText(
        form_.columnNotice->fontMetrics().elidedText(notice, Qt::ElideMiddle, form_.columnNotice->width()));
}

void SessionPages::ShowAnalyzed(AnalysisRun analyzed, const korvale::LogText& log) {
    // Refers into `analyzed`, whose other parts are moved out below; the options are copied and
    // not moved, so this stays good to the end of the method.
    const korvale::SessionOptions& options = analyzed.options;
    // Nothing is shown until the analysis has succeeded whole.
    form_.graphView->Clear();
    series_ = std::move(analyzed.series);
    lanes_ = std::move(analyzed.lanes);
    // Only the address is kept, so the log has to outlive these pages or be forgotten first.
    // ChosenLane and LogLackingSensors hand it on for further reading.
    log_ = &log;
    // The version recorded when the run began, not the log's version now: if the text changed
    // during the run, the two differ and ShowNote says that the results are from an earlier text.
    textVersion_ = analyzed.textVersion;
    options_ = options;
    analysis_ = std::move(analyzed.analysis);
    logNote_ = LogNote(*analysis_);
    sensors_ = std::move(analyzed.sensors);
    drops_ = {options.dropFirst, options.dropLast};
    separator_ = options.decimalSeparator;
    const std::vector<std::int64_t>& below = options.smoothness.belowMilli;
    threshold_.reset();
    // The smallest limit, wherever it stands in the list: 60000 and 30000 thousandths give a
    // threshold of 30. With an empty list the reset above leaves no threshold.
    if (!below.empty()) threshold_ = static_cast<double>(*std::min_element(below.begin(), below.end())) / 1000;
    lists_.KeepSmoothness(options.smoothness);
    // The table model gets a pointer to the analysis held here, so it has to be set again whenever
    // `analysis_` is replaced or reset.
    table_.SetAnalysis(&*analysis_);
    form_.sessionsTable->ShowColumnsChosen();
    form_.sessionsTable->resizeColumnsToContents();
    // A followed log may have gained sessions with columns of their own.
    lists_.FillColumnList(*analysis_, true);
    // Comes after FillColumnList, which has just written the first entry anew as plain "Auto".
    lists_.ShowAutoColumn(FirstChosen(*analysis_));
    lists_.FillSessionList(*analysis_, true);
    // Refilling the Session list sent no signal, so the new results have to be drawn by this call.
    ShowChosen();
}

void SessionPages::ClassicAnalyzed() {
    Forget(
        QStringLiteral("Classic analysis: the first column of every data row of the whole log, without "
                       "sessions. Clear \"Classic analysis\" on the Options page for the sessions."));
}

// Passes on the options of the last run, not those in the fields now, so that the lane's rows are
// read as the sessions shown were; only the sensor is taken from the list as it stands.
std::optional<LaneRequest> SessionPages::ChosenLane() const {
    if (!MadeFromShownText()) return std::nullopt;
    return LaneRequest{log_, options_, lists_.ChosenSensor()};
}

void SessionPages::ShowLane(std::optional<SensorRows> sensor, std::uint64_t textVersion) {
    if (!analysis_ || textVersion != textVersion_) return;
    // The lane being drawn takes its lines from `lanes_.sensor`, so the graph is emptied before
    // that is replaced.
    form_.graphView->Clear();
    lanes_.sensor = std::move(sensor);
    ShowGraph(lists_.ChosenSession());
}

void SessionPages::ShowChosen() {
    if (!analysis_) return;
    const int session = lists_.ChosenSession();
    // A negative index means all sessions. Any other is used unchecked, which relies on the
    // Session list having been filled from this same analysis.
    const korvale::Statistics& statistics =
        session < 0 ? analysis_->pooled : analysis_->sessions[static_cast<std::size_t>(session)].statistics;
    form_.Edit1->setText(FigureText(statistics.minimum));
    form_.Edit2->setText(FigureText(statistics.average));
    form_.Edit3->setText(FigureText(statistics.maximum));
    ShowNote(session);
    ShowNotice(ColumnNotice(*analysis_, session));
    SelectTableRow(session);
    ShowGraph(session);
    ShowChosenSensors();
}

void SessionPages::ShowChosenSensors() {
    if (!sensors_) return emit SensorsChosen(nullptr, QString());
    const int session = lists_.ChosenSession();
    // Sends a pointer into `sensors_`, good until the sensors are replaced or reset; both are
    // followed by another signal.
    emit SensorsChosen(
        session < 0 ? &sensors_->pooled : &sensors_->sessions[static_cast<std::size_t>(session)],
        session < 0 ? QStringLiteral("All sessions") : QStringLiteral("Session ") + form_.sessionList->currentText());
}

void SessionPages::TextChanged() {
    if (analysis_) ShowNote(lists_.ChosenSession());
}

void SessionPages::ShowNote(int session) {
    QString note = SessionNote(*analysis_, logNote_, session, drops_.first, drops_.last);
    if (!MadeFromShownText())
        note.prepend(QStringLiteral("Made from an earlier text of the log: Analyze for the text shown. "));
    form_.sessionsNote->setText(note);
}

void SessionPages::ShowSensors(korvale::SensorAnalysis sensors, std::uint64_t textVersion) {
    // Sensors of another text would not match the sessions shown.
    if (!analysis_ || textVersion != textVersion_) return;
    // Just the sensors are sent out again; the fields, table and graph do not depend on them.
    sensors_ = std::move(sensors);
    ShowChosenSensors();
}

void SessionPages::ShowGraph(int session) {
    graph::GraphPicture picture;
    // A session without rows in `series_` still gets a line, an empty one, so that the line at
    // position i belongs to the i-th session shown.
    const auto line = [this](std::size_t index, QColor colour, QString label) {
        if (index < series_.SessionCount())
            return graph::GraphLine{series_.Session(index), colour, label, std::nullopt};
        return graph::GraphLine{{}, colour, label, std::nullopt};
    };
    const korvale::ChosenColumn* chosen = nullptr;
    if (session < 0) {
        for (std::size_t i = 0; i < analysis_->sessions.size(); ++i) {
            const korvale::SessionResult& result = analysis_->sessions[i];
            picture.lines.push_back(line(i, graph::SessionColour(i),
                                         QString::number(result.number) + QStringLiteral(" · ") +
                                             QString::fromStdString(result.start.value_or(std::string()))));
            // With all sessions shown each line carries its own average; for a single session the
            // average and the 1% low value below belong to the picture as a whole.
            picture.lines.back().average = FigureValue(result.statistics.average);
        }
        chosen = FirstChosen(*analysis_);
    } else {
        const korvale::SessionResult& result = analysis_->sessions[static_cast<std::size_t>(session)];
        picture.lines.push_back(line(static_cast<std::size_t>(session), graph::SessionColour(0), QString()));
        picture.average = FigureValue(result.statistics.average);
        picture.low1 = FigureValue(result.statistics.low1);
        chosen = &result.column;
    }
    if (chosen != nullptr) {
        picture.valueTitle = ColumnTitle(chosen->column);
        picture.unit = QString::fromStdString(chosen->column.unit);
    }
    picture.decimalSeparator = separator_;
    picture.threshold = threshold_;
    const korvale::Statistics& statistics =
        session < 0 ? analysis_->pooled : analysis_->sessions[static_cast<std::size_t>(session)].statistics;
    if (statistics.samples == 0) picture.message = QStringLiteral("No frame-rate samples: ") + NoSamplesWhy(session);
    // Has to come after the lines are in place, since the lanes take their colours and labels from
    // them by position, and before the picture is moved away.
    AddLanes(picture, session);
    form_.graphView->Show(std::move(picture));
}

// Adds the sensor's lines and the flags' spans in the order of the sessions shown, for all of them
// or for the one chosen.
void SessionPages::AddLanes(graph::GraphPicture& picture, int session) const {
    // The picture's lines are the sessions shown, in order.
    std::vector<std::size_t> shown;
    if (session < 0)
        for (std::size_t i = 0; i < analysis_->sessions.size(); ++i) shown.push_back(i);
    else
        shown.push_back(static_cast<std::size_t>(session));
    if (lanes_.sensor) {
        graph::SensorLane lane;
        const graph::SessionSeries& rows = lanes_.sensor->series;
        for (std::size_t line = 0; line < shown.size(); ++line) {
            const std::size_t index = shown[line];
            // A session that the sensor's rows do not reach gets an empty line, which keeps the
            // lane in step with the graph above it.
            lane.lines.push_back({index < rows.SessionCount() ? rows.Session(index) : graph::SeriesView{},
                                  picture.lines[line].colour, picture.lines[line].label, std::nullopt});
        }
        lane.valueTitle = ColumnTitle(lanes_.sensor->column);
        lane.unit = QString::fromStdString(lanes_.sensor->column.unit);
        picture.sensor = std::move(lane);
    }
    for (const NamedFlagRows& flag : lanes_.flags) {
        graph::FlagShading shading{QString::fromStdString(flag.name), {}};
        bool any = false;
        for (const std::size_t index : shown) {
            const std::span<const float> seconds =
                index < series_.SessionCount() ? series_.Session(index).seconds : std::span<const float>();
            // The flag's runs are given in rows, and the frame-rate rows' seconds turn them into
            // times. Each session adds an entry even if it is empty, so with three sessions and
            // the flag set in the second, the spans are empty, filled, empty.
            shading.spans.push_back(graph::FlagTimes(seconds, flag.rows.Runs(index)));
            any = any || !shading.spans.back().empty();
        }
        // A flag that was never set in the sessions shown is left out, so it takes no place in the
        // picture.
        if (any) picture.flags.push_back(std::move(shading));
    }
}

// Names each different reason once: if two of three sessions fail for the same reason, the text
// holds two reasons, joined by a semicolon, in the order of the sessions.
QString SessionPages::NoSamplesWhy(int session) const {
    if (analysis_->sessions.empty()) return QStringLiteral("the log holds no data rows");
    QStringList reasons;
    for (std::size_t i = 0; i < analysis_->sessions.size(); ++i) {
        if (session >= 0 && static_cast<std::size_t>(session) != i) continue;
        const QString reason = QString::fromStdString(korvale::NoSampleReason(analysis_->sessions[i]));
        if (!reasons.contains(reason)) reasons << reason;
    }
    return reasons.join(QStringLiteral("; "));
}

// Takes the column and the sensor from the picture on show, so the title names what is drawn even
// if the lists have been changed since the analysis.
QString SessionPages::GraphTitle() const {
    if (!analysis_) return {};
    const int session = lists_.ChosenSession();
    QStringList parts{session < 0 ? QStringLiteral("All sessions")
                                  : QStringLiteral("Session ") + form_.sessionList->itemText(session + 1)};
    if (const QString column = form_.graphView->Picture().valueTitle; !column.isEmpty()) parts << column;
    if (const auto& lane = form_.graphView->Picture().sensor) parts << QStringLiteral("with ") + lane->valueTitle;
    QString drops = QStringLiteral("Drop First %1 s, Drop Last %2 s").arg(drops_.first).arg(drops_.last);
    if (session < 0) {
        drops += QStringLiteral(" of each session");
    } else {
        // The rows dropped can differ from session to session for the same seconds, so the counts
        // are given for a single session only.
        const korvale::SessionResult& result = analysis_->sessions[static_cast<std::size_t>(session)];
        drops += QStringLiteral(" (%1 and %2 rows)").arg(result.droppedFirst).arg(result.droppedLast);
    }
    parts << drops;
    return parts.join(QStringLiteral(" · "));
}

void SessionPages::SelectTableRow(int session) {
    // The table may be sorted, so the model's row is translated into the row on screen.
    const QModelIndex row = sortedTable_.mapFromSource(table_.index(table_.RowOfSession(session), 0));
    if (form_.sessionsTable->currentIndex().row() == row.row()) return;
    // Moving the current row signals at once, and without the flag TableRowChosen would set the
    // Session list in answer to a change that came from there.
    showing_ = true;
    form_.sessionsTable->setCurrentIndex(row);
    form_.sessionsTable->selectRow(row.row());
    showing_ = false;
}

// Sets the Session list and leaves the drawing to its signal. That ends in SelectTableRow, which
// finds the row already current and returns, so the two do not go round in circles.
void SessionPages::TableRowChosen() {
    const QModelIndex current = sortedTable_.mapToSource(form_.sessionsTable->currentIndex());
    if (!current.isValid()) return;
    // The list's first entry is "All sessions", so session index 0 is entry 1.
    form_.sessionList->setCurrentIndex(table_.SessionOfRow(current.row()) + 1);
}
