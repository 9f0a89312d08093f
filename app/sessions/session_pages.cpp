#include "app/sessions/session_pages.h"

#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>

#include "app/graph/graph_drawing.h"
#include "analysis/numbers/figure_text.h"
#include "analysis/numbers/number_format.h"
#include "analysis/sessions/no_sample_reason.h"
#include "analysis/sensors/sensor_analysis.h"
#include "analysis/sensors/sensor_roles.h"
#include "analysis/base/errors.h"
#include "analysis/base/work_beside.h"
#include "analysis/sessions/thousandths_list.h"
#include "app/platform/saved_choices.h"
#include "app/sessions/column_notice.h"
#include "app/sessions/session_note.h"
#include "app/widgets/searchable_choice.h"

namespace {

// "3 · Framerate (FPS)": the column's number, name and unit.
QString ColumnEntryText(const korvale::LogColumn& column) {
    QString text = QString::number(column.number);
    if (!column.name.empty()) text += QStringLiteral(" · ") + QString::fromStdString(column.name);
    if (!column.unit.empty()) text += QStringLiteral(" (") + QString::fromStdString(column.unit) + QLatin1Char(')');
    return text;
}

QString SessionEntryText(const korvale::SessionResult& session) {
    QStringList parts{QString::number(session.number)};
    if (session.start) parts << QString::fromStdString(*session.start);
    if (session.durationSeconds) parts << QString::fromStdString(korvale::DurationText(*session.durationSeconds));
    parts << (session.rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(session.rows));
    return parts.join(QStringLiteral(" · "));
}

QString FigureText(const std::optional<korvale::Figure>& figure) {
    return figure ? QString::fromLocal8Bit(figure->text) : QString::fromLatin1(korvale::kNotAvailable);
}

std::optional<double> FigureValue(const std::optional<korvale::Figure>& figure) {
    if (!figure) return std::nullopt;
    return static_cast<double>(figure->value);
}

// The Sensor list keeps each entry's column name here, for the flags' legend.
constexpr int kNameRole = Qt::UserRole + 1;

const QString kBelowKey = QStringLiteral("options/below");
const QString kPercentilesKey = QStringLiteral("options/percentiles");

// The list in an Options field, empty where the field is; refused with the
// wording korvale-cli's options use, and the field's label.
std::vector<std::int64_t> ListOfField(const QLineEdit* field, std::int64_t largest, const char* wanted,
                                      const QString& label) {
    std::vector<std::int64_t> list;
    const std::string text = field->text().toStdString();
    if (field->text().trimmed().isEmpty() || korvale::ReadThousandthsList(text, largest, list)) return list;
    throw korvale::EConvertError("'" + text + "' is not " + wanted + " (" + label.toStdString() + ", Options page)");
}

// The column the pooled results come from: that of the first session that found one.
const korvale::ChosenColumn* FirstChosen(const korvale::SessionAnalysis& analysis) {
    for (const korvale::SessionResult& session : analysis.sessions)
        if (session.column.how != korvale::ColumnHow::Missing) return &session.column;
    return nullptr;
}

// The column an entry of the Column or Sensor list asks for: by its name
// where no other column bears it, otherwise by its number.
korvale::ColumnRequest RequestOfEntry(const QVariant& entry) {
    korvale::ColumnRequest request;
    if (entry.typeId() == QMetaType::Int) {
        request.kind = korvale::ColumnRequest::Kind::Number;
        request.number = entry.toInt();
    } else {
        request.kind = korvale::ColumnRequest::Kind::Name;
        request.name = entry.toString().toStdString();
    }
    return request;
}

}  // namespace

SessionPages::SessionPages(Ui::TForm1& form) : form_(form) {
    sortedTable_.setSourceModel(&table_);
    form_.sessionsTable->setModel(&sortedTable_);
    form_.columnList->addItem(QStringLiteral("Auto"));
    MakeSearchable(form_.columnList);
    form_.sessionList->addItem(QStringLiteral("All sessions"));
    form_.sensorList->addItem(QStringLiteral("None"));
    MakeSearchable(form_.sensorList);
    form_.belowEdit->setText(SavedChoice(kBelowKey, QStringLiteral("30, 60")).toString());
    form_.percentileEdit->setText(SavedChoice(kPercentilesKey).toString());
    connect(form_.classicCheck, &QCheckBox::toggled, this, &SessionPages::ClassicChosen);
    connect(form_.sessionList, &QComboBox::currentIndexChanged, this, [this] {
        if (!showing_) ShowChosen();
    });
    connect(form_.sessionsTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!showing_) TableRowChosen();
    });
}

void SessionPages::LogOpened(const korvale::SessionAnalysis& listed) {
    FillColumnList(listed, false);
    Forget(QString());
    FillSessionList(listed, false);
    // The figures of the log shown before must not stand beside this one's
    // name; the classic analysis keeps them, as the modelled program does.
    if (!form_.classicCheck->isChecked())
        for (QLineEdit* field : {form_.Edit1, form_.Edit2, form_.Edit3}) field->clear();
}

void SessionPages::ClassicChosen(bool classic) {
    const QString why = classic ? QStringLiteral(
                                      "The classic analysis reads the first column of the whole log: clear \"Classic "
                                      "analysis\" to choose a column or a session.")
                                : QString();
    for (QComboBox* list : {form_.columnList, form_.sessionList}) {
        list->setEnabled(!classic);
        list->setToolTip(why);
    }
}

void SessionPages::FillColumnList(const korvale::SessionAnalysis& sessions, bool keepChoice) {
    // Every column any session names, once, in the order of their numbers.
    std::vector<korvale::LogColumn> columns;
    for (const korvale::SessionResult& session : sessions.sessions)
        for (const korvale::LogColumn& column : session.columns)
            if (std::none_of(columns.begin(), columns.end(), [&](const korvale::LogColumn& known) {
                    return known.number == column.number && known.name == column.name;
                }))
                columns.push_back(column);
    std::stable_sort(columns.begin(), columns.end(),
                     [](const korvale::LogColumn& a, const korvale::LogColumn& b) { return a.number < b.number; });
    const QSignalBlocker blockColumns(form_.columnList);
    const QSignalBlocker blockSensors(form_.sensorList);
    const QVariant chosen = keepChoice ? form_.columnList->currentData() : QVariant();
    const QVariant sensor = keepChoice ? form_.sensorList->currentData() : QVariant();
    form_.columnList->clear();
    form_.columnList->addItem(QStringLiteral("Auto"));
    form_.sensorList->clear();
    form_.sensorList->addItem(QStringLiteral("None"));
    for (const korvale::LogColumn& column : columns) {
        // A name that no other column bears finds the column in every session,
        // wherever it stands; a column without one is asked for by number.
        const bool unique = !column.name.empty() && std::count_if(columns.begin(), columns.end(), [&](const auto& c) {
                                                        return c.name == column.name;
                                                    }) == 1;
        const QVariant request = unique ? QVariant(QString::fromStdString(column.name)) : QVariant(column.number);
        form_.columnList->addItem(ColumnEntryText(column), request);
        form_.sensorList->addItem(ColumnEntryText(column), request);
        form_.sensorList->setItemData(form_.sensorList->count() - 1, QString::fromStdString(column.name), kNameRole);
    }
    form_.columnList->setCurrentIndex(chosen.isValid() ? std::max(form_.columnList->findData(chosen), 0) : 0);
    form_.sensorList->setCurrentIndex(sensor.isValid() ? std::max(form_.sensorList->findData(sensor), 0) : 0);
}

korvale::ColumnRequest SessionPages::ChosenColumn() const {
    const QVariant chosen = form_.columnList->currentData();
    if (form_.columnList->currentIndex() <= 0 || !chosen.isValid()) return {};
    return RequestOfEntry(chosen);
}

std::optional<korvale::ColumnRequest> SessionPages::ChosenSensor() const {
    const QVariant chosen = form_.sensorList->currentData();
    if (form_.sensorList->currentIndex() <= 0 || !chosen.isValid()) return std::nullopt;
    return RequestOfEntry(chosen);
}

std::vector<LaneColumn> SessionPages::FlagColumns() const {
    std::vector<LaneColumn> flags;
    for (int i = 1; i < form_.sensorList->count(); ++i) {
        const std::string name = form_.sensorList->itemData(i, kNameRole).toString().toStdString();
        if (korvale::IsLimitName(name)) flags.push_back({RequestOfEntry(form_.sensorList->itemData(i)), name});
    }
    return flags;
}

int SessionPages::ChosenSession() const { return form_.sessionList->currentIndex() - 1; }

void SessionPages::FillSessionList(const korvale::SessionAnalysis& sessions, bool keepChoice) {
    const QSignalBlocker block(form_.sessionList);
    const int chosen = keepChoice ? std::max(ChosenSession(), -1) : -1;
    form_.sessionList->clear();
    // One insertion for all: a log of thousands of sessions fills the list at once.
    QStringList entries{QStringLiteral("All sessions")};
    entries.reserve(static_cast<qsizetype>(sessions.sessions.size()) + 1);
    for (const korvale::SessionResult& session : sessions.sessions) entries.append(SessionEntryText(session));
    form_.sessionList->addItems(entries);
    form_.sessionList->setCurrentIndex(chosen + 1 < form_.sessionList->count() ? chosen + 1 : 0);
}

void SessionPages::Forget(const QString& note) {
    analysis_.reset();
    sensors_.reset();
    emit SensorsChosen(nullptr, QString());
    lanes_ = {};
    log_ = nullptr;
    table_.SetAnalysis(nullptr);
    form_.graphView->Clear();
    series_ = graph::SessionSeries();
    form_.columnList->setItemText(0, QStringLiteral("Auto"));
    form_.sessionsNote->setText(note);
    ShowNotice(QString());
}

void SessionPages::ShowNotice(const QString& notice) {
    // A long column name gives way in the middle; the hint holds the whole notice.
    form_.columnNotice->setToolTip(notice);
    form_.columnNotice->setText(
        form_.columnNotice->fontMetrics().elidedText(notice, Qt::ElideMiddle, form_.columnNotice->width()));
}

korvale::SmoothnessOptions SessionPages::ChosenSmoothness() const {
    korvale::SmoothnessOptions smoothness;
    smoothness.belowMilli = ListOfField(form_.belowEdit, korvale::kLargestFrameRateMilli, korvale::kFrameRateListWanted,
                                        QStringLiteral("Time below"));
    smoothness.percentMilli = ListOfField(form_.percentileEdit, korvale::kWholePercentMilli,
                                          korvale::kPercentListWanted, QStringLiteral("Percentiles of rows"));
    return smoothness;
}

korvale::SessionOptions SessionPages::ChosenOptions(std::int64_t dropFirst, std::int64_t dropLast) const {
    korvale::SessionOptions options{ChosenColumn(), dropFirst, dropLast, korvale::DecimalSeparator()};
    // The fields' label says seconds: the classic analysis alone counts rows.
    options.dropFirstUnit = options.dropLastUnit = korvale::DropUnit::Seconds;
    options.smoothness = ChosenSmoothness();
    return options;
}

SessionPages::Analyzed SessionPages::Analyze(const korvale::LogText& log, const Request& request,
                                             korvale::WorkProgress* progress) {
    Analyzed analyzed;
    analyzed.options = request.options;
    analyzed.textVersion = log.Version();
    analyzed.series.Reserve(static_cast<std::size_t>(log.LineCount()));
    const auto frameRate = [&](korvale::WorkProgress* part) {
        if (request.sensors) {
            // The sensors come in the same pass as the frame rate and its graph rows.
            korvale::AnalysisWithSensors both =
                korvale::AnalyzeWithSensors(log, request.options, &analyzed.series, part);
            analyzed.analysis = std::move(both.sessions);
            analyzed.sensors = std::move(both.sensors);
        } else {
            analyzed.analysis = korvale::AnalyzeSessions(log, request.options, &analyzed.series, part);
        }
        analyzed.series.Finish(analyzed.analysis.sessions);
    };
    const int lanes = (request.sensor ? 1 : 0) + static_cast<int>(request.flags.size());
    if (lanes == 0) {
        frameRate(progress);
        return analyzed;
    }
    // Each lane is a pass of its own over the log, independent of the frame
    // rate's: they are read on the second core meanwhile.
    korvale::RunBeside(progress, korvale::WorkProgress::kWhole / (1 + lanes), frameRate,
                       [&](korvale::WorkProgress* part) {
                           analyzed.lanes = ReadLaneRows(log, request.options, request.sensor, request.flags, part);
                       });
    return analyzed;
}

SessionPages::Request SessionPages::Asked(std::int64_t dropFirst, std::int64_t dropLast, bool sensors) const {
    return {ChosenOptions(dropFirst, dropLast), sensors, ChosenSensor(), FlagColumns()};
}

void SessionPages::ShowAnalyzed(Analyzed analyzed, const korvale::LogText& log) {
    const korvale::SessionOptions& options = analyzed.options;
    // Nothing is shown until the analysis has succeeded whole.
    form_.graphView->Clear();
    series_ = std::move(analyzed.series);
    lanes_ = std::move(analyzed.lanes);
    log_ = &log;
    textVersion_ = analyzed.textVersion;
    options_ = options;
    analysis_ = std::move(analyzed.analysis);
    logNote_ = LogNote(*analysis_);
    sensors_ = std::move(analyzed.sensors);
    drops_ = {options.dropFirst, options.dropLast};
    separator_ = options.decimalSeparator;
    const std::vector<std::int64_t>& below = options.smoothness.belowMilli;
    threshold_.reset();
    if (!below.empty()) threshold_ = static_cast<double>(*std::min_element(below.begin(), below.end())) / 1000;
    // Written back as they were read, and kept for the next run.
    const auto keep = [](QLineEdit* field, const QString& key, const std::vector<std::int64_t>& list) {
        field->setText(QString::fromStdString(korvale::ThousandthsListText(list)));
        SaveChoice(key, field->text());
    };
    keep(form_.belowEdit, kBelowKey, below);
    keep(form_.percentileEdit, kPercentilesKey, options.smoothness.percentMilli);
    table_.SetAnalysis(&*analysis_);
    form_.sessionsTable->ShowColumnsChosen();
    form_.sessionsTable->resizeColumnsToContents();
    // A followed log may have gained sessions with columns of their own.
    FillColumnList(*analysis_, true);
    const korvale::ChosenColumn* chosen = FirstChosen(*analysis_);
    form_.columnList->setItemText(0, chosen && !chosen->column.name.empty()
                                         ? QStringLiteral("Auto: ") + QString::fromStdString(chosen->column.name)
                                         : QStringLiteral("Auto"));
    FillSessionList(*analysis_, true);
    ShowChosen();
}

void SessionPages::ClassicAnalyzed() {
    Forget(
        QStringLiteral("Classic analysis: the first column of every data row of the whole log, without "
                       "sessions. Clear \"Classic analysis\" on the Options page for the sessions."));
}

std::optional<SessionPages::LaneRequest> SessionPages::ChosenLane() const {
    if (!MadeFromShownText()) return std::nullopt;
    return LaneRequest{log_, options_, ChosenSensor()};
}

std::optional<SensorRows> SessionPages::ReadLane(const LaneRequest& request, korvale::WorkProgress* progress) {
    return ReadLaneRows(*request.log, request.options, request.sensor, {}, progress).sensor;
}

void SessionPages::ShowLane(std::optional<SensorRows> sensor, std::uint64_t textVersion) {
    if (!analysis_ || textVersion != textVersion_) return;
    form_.graphView->Clear();
    lanes_.sensor = std::move(sensor);
    ShowGraph(ChosenSession());
}

void SessionPages::ShowChosen() {
    if (!analysis_) return;
    const int session = ChosenSession();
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
    const int session = ChosenSession();
    emit SensorsChosen(
        session < 0 ? &sensors_->pooled : &sensors_->sessions[static_cast<std::size_t>(session)],
        session < 0 ? QStringLiteral("All sessions") : QStringLiteral("Session ") + form_.sessionList->currentText());
}

void SessionPages::TextChanged() {
    if (analysis_) ShowNote(ChosenSession());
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
    sensors_ = std::move(sensors);
    ShowChosenSensors();
}

void SessionPages::ShowGraph(int session) {
    graph::GraphPicture picture;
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
    AddLanes(picture, session);
    form_.graphView->Show(std::move(picture));
}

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
            shading.spans.push_back(graph::FlagTimes(seconds, flag.rows.Runs(index)));
            any = any || !shading.spans.back().empty();
        }
        if (any) picture.flags.push_back(std::move(shading));
    }
}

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

QString SessionPages::GraphTitle() const {
    if (!analysis_) return {};
    const int session = ChosenSession();
    QStringList parts{session < 0 ? QStringLiteral("All sessions")
                                  : QStringLiteral("Session ") + form_.sessionList->itemText(session + 1)};
    if (const QString column = form_.graphView->Picture().valueTitle; !column.isEmpty()) parts << column;
    if (const auto& lane = form_.graphView->Picture().sensor) parts << QStringLiteral("with ") + lane->valueTitle;
    QString drops = QStringLiteral("Drop First %1 s, Drop Last %2 s").arg(drops_.first).arg(drops_.last);
    if (session < 0) {
        drops += QStringLiteral(" of each session");
    } else {
        const korvale::SessionResult& result = analysis_->sessions[static_cast<std::size_t>(session)];
        drops += QStringLiteral(" (%1 and %2 rows)").arg(result.droppedFirst).arg(result.droppedLast);
    }
    parts << drops;
    return parts.join(QStringLiteral(" · "));
}

void SessionPages::SelectTableRow(int session) {
    const QModelIndex row = sortedTable_.mapFromSource(table_.index(table_.RowOfSession(session), 0));
    if (form_.sessionsTable->currentIndex().row() == row.row()) return;
    showing_ = true;
    form_.sessionsTable->setCurrentIndex(row);
    form_.sessionsTable->selectRow(row.row());
    showing_ = false;
}

void SessionPages::TableRowChosen() {
    const QModelIndex current = sortedTable_.mapToSource(form_.sessionsTable->currentIndex());
    if (!current.isValid()) return;
    form_.sessionList->setCurrentIndex(table_.SessionOfRow(current.row()) + 1);
}
