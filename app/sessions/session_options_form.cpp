/*
 * Turns what the window's lists and fields hold into the request an analysis is run with, and
 * refills the lists from the sessions a log turned out to have. In the Column and Sensor lists an
 * entry's item data says what it asks for, a name or a number, while the first entry carries no
 * data and means no choice; the Session list goes by position alone. Refilling blocks the lists'
 * signals, so whoever refills has to redraw what depends on the choice. The smoothness fields are
 * parsed when a request is made and saved when a run hands its lists back.
 */
#include "app/sessions/session_options_form.h"

#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>

#include "analysis/base/errors.h"
#include "analysis/numbers/figure_text.h"
#include "analysis/numbers/number_format.h"
#include "analysis/sensors/sensor_roles.h"
#include "analysis/sessions/thousandths_list.h"
#include "app/platform/saved_choices.h"
#include "app/widgets/searchable_choice.h"

namespace {

// "3 · Framerate (FPS)": the column's number, name and unit.
QString ColumnEntryText(const korvale::LogColumn& column) {
    // The number is there whatever else is missing: a column without a name reads "3 (FPS)", one
    // without a unit "3 · Framerate".
    QString text = QString::number(column.number);
    if (!column.name.empty()) text += QStringLiteral(" · ") + QString::fromStdString(column.name);
    if (!column.unit.empty()) text += QStringLiteral(" (") + QString::fromStdString(column.unit) + QLatin1Char(')');
    return text;
}

// Joins the parts that the session has, so an absent start or duration leaves no empty place
// between the dots: "2 · 202 rows" rather than "2 ·  ·  · 202 rows".
QString SessionEntryText(const korvale::SessionResult& session) {
    QStringList parts{QString::number(session.number)};
    if (session.start) parts << QString::fromStdString(*session.start);
    if (session.durationSeconds) parts << QString::fromStdString(korvale::DurationText(*session.durationSeconds));
    parts << (session.rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(session.rows));
    return parts.join(QStringLiteral(" · "));
}

// The Sensor list keeps each entry's column name here, for the flags' legend.
constexpr int kNameRole = Qt::UserRole + 1;

// The constructor reads these keys and KeepSmoothness writes them, so both have to use the same
// ones for a list to come back at the next start.
const QString kBelowKey = QStringLiteral("options/below");
const QString kPercentilesKey = QStringLiteral("options/percentiles");

// The list in an Options field, empty where the field is; refused with the
// wording korvale-cli's options use, and the field's label.
std::vector<std::int64_t> ListOfField(const QLineEdit* field, std::int64_t largest, const char* wanted,
                                      const QString& label) {
    std::vector<std::int64_t> list;
    const std::string text = field->text().toStdString();
    // A field of blanks returns before the parser is asked, so it means an empty list and not an
    // error. Any other text has to be read whole by ReadThousandthsList within `largest`, or the
    // throw below quotes it as it was typed.
    if (field->text().trimmed().isEmpty() || korvale::ReadThousandthsList(text, largest, list)) return list;
    throw korvale::EConvertError("'" + text + "' is not " + wanted + " (" + label.toStdString() + ", Options page)");
}

// The column an entry of the Column or Sensor list asks for: by its name
// where no other column bears it, otherwise by its number.
korvale::ColumnRequest RequestOfEntry(const QVariant& entry) {
    korvale::ColumnRequest request;
    // The type stored by FillColumnList decides, not the look of the value: a column whose name is
    // the text "3" is stored as a string and still asked for by name.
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

SessionOptionsForm::SessionOptionsForm(Ui::TForm1& form) : form_(form) {
    form_.columnList->addItem(QStringLiteral("Auto"));
    MakeSearchable(form_.columnList);
    form_.sessionList->addItem(QStringLiteral("All sessions"));
    form_.sensorList->addItem(QStringLiteral("None"));
    MakeSearchable(form_.sensorList);
    // The default applies while nothing has been saved under the key; the percentile field has no
    // default and starts blank then, which ListOfField reads as no percentiles.
    form_.belowEdit->setText(SavedChoice(kBelowKey, QStringLiteral("30, 60")).toString());
    form_.percentileEdit->setText(SavedChoice(kPercentilesKey).toString());
}

// Called with each change of the check box. The hint is set to an empty string when the classic
// analysis is cleared, otherwise the lists would keep explaining why they are disabled after they
// work again.
void SessionOptionsForm::ClassicChosen(bool classic) {
    const QString why = classic ? QStringLiteral(
                                      "The classic analysis reads the first column of the whole log: clear \"Classic "
                                      "analysis\" to choose a column or a session.")
                                : QString();
    for (QComboBox* list : {form_.columnList, form_.sessionList}) {
        list->setEnabled(!classic);
        list->setToolTip(why);
    }
}

void SessionOptionsForm::FillColumnList(const korvale::SessionAnalysis& sessions, bool keepChoice) {
    // Every column any session names, once, in the order of their numbers.
    std::vector<korvale::LogColumn> columns;
    // Two columns count as the same when number and name agree; the unit is not compared, so the
    // entry shows the unit of the first session that names the column.
    for (const korvale::SessionResult& session : sessions.sessions)
        for (const korvale::LogColumn& column : session.columns)
            if (std::none_of(columns.begin(), columns.end(), [&](const korvale::LogColumn& known) {
                    return known.number == column.number && known.name == column.name;
                }))
                columns.push_back(column);
    // Columns with the same number but different names stay in the order in which the sessions
    // brought them, because the sort is stable.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const korvale::LogColumn& a, const korvale::LogColumn& b) { return a.number < b.number; });
    // Clearing and adding entries moves the current index, which would signal choices nobody made
    // while the lists are half filled.
    const QSignalBlocker blockColumns(form_.columnList);
    const QSignalBlocker blockSensors(form_.sensorList);
    // Both choices have to be read before the lists are cleared. An invalid value stands for the
    // first entry, and also for a choice that is not to be kept.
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
                                                        // Counts over the merged columns: if "Framerate" is
                                                        // column 3 in one session and column 4 in another,
                                                        // there are two entries with that name, the count is
                                                        // 2, and each is asked for by its number.
                                                        return c.name == column.name;
                                                    }) == 1;
        const QVariant request = unique ? QVariant(QString::fromStdString(column.name)) : QVariant(column.number);
        form_.columnList->addItem(ColumnEntryText(column), request);
        form_.sensorList->addItem(ColumnEntryText(column), request);
        form_.sensorList->setItemData(form_.sensorList->count() - 1, QString::fromStdString(column.name), kNameRole);
    }
    // findData gives -1 for an entry that has gone, and the maximum with 0 turns that into the
    // first entry. A column whose name has stopped being unique is now stored by number, so a
    // choice made by name falls back too.
    form_.columnList->setCurrentIndex(chosen.isValid() ? std::max(form_.columnList->findData(chosen), 0) : 0);
    form_.sensorList->setCurrentIndex(sensor.isValid() ? std::max(form_.sensorList->findData(sensor), 0) : 0);
}

// Gives a default ColumnRequest for the first entry, and also when the list has no current entry,
// where the index is -1.
korvale::ColumnRequest SessionOptionsForm::ChosenColumn() const {
    const QVariant chosen = form_.columnList->currentData();
    if (form_.columnList->currentIndex() <= 0 || !chosen.isValid()) return {};
    return RequestOfEntry(chosen);
}

std::optional<korvale::ColumnRequest> SessionOptionsForm::ChosenSensor() const {
    const QVariant chosen = form_.sensorList->currentData();
    if (form_.sensorList->currentIndex() <= 0 || !chosen.isValid()) return std::nullopt;
    return RequestOfEntry(chosen);
}

std::vector<LaneColumn> SessionOptionsForm::FlagColumns() const {
    std::vector<LaneColumn> flags;
    // Starts at 1 to pass over "None". All the entries are looked at, not just the chosen one, so
    // the flags are asked for even when no sensor is.
    for (int i = 1; i < form_.sensorList->count(); ++i) {
        const std::string name = form_.sensorList->itemData(i, kNameRole).toString().toStdString();
        if (korvale::IsLimitName(name)) flags.push_back({RequestOfEntry(form_.sensorList->itemData(i)), name});
    }
    return flags;
}

// The first entry is "All sessions", so entry 1 is session index 0. A list without a current entry
// would give -2, which FillSessionList raises to -1.
int SessionOptionsForm::ChosenSession() const { return form_.sessionList->currentIndex() - 1; }

void SessionOptionsForm::FillSessionList(const korvale::SessionAnalysis& sessions, bool keepChoice) {
    const QSignalBlocker block(form_.sessionList);
    const int chosen = keepChoice ? std::max(ChosenSession(), -1) : -1;
    form_.sessionList->clear();
    // One insertion for all: a log of thousands of sessions fills the list at once.
    QStringList entries{QStringLiteral("All sessions")};
    entries.reserve(static_cast<qsizetype>(sessions.sessions.size()) + 1);
    for (const korvale::SessionResult& session : sessions.sessions) entries.append(SessionEntryText(session));
    form_.sessionList->addItems(entries);
    // The choice is kept by position. Session index 4 sits at entry 5: with six entries or more it
    // is chosen again, while a log that now has four sessions gives five entries, 0 to 4, and
    // falls back to "All sessions".
    form_.sessionList->setCurrentIndex(chosen + 1 < form_.sessionList->count() ? chosen + 1 : 0);
}

// Both lists are in thousandths, so "30, 60" becomes 30000 and 60000. The fields are read in turn,
// and if both are wrong the error names "Time below".
korvale::SmoothnessOptions SessionOptionsForm::ChosenSmoothness() const {
    korvale::SmoothnessOptions smoothness;
    smoothness.belowMilli = ListOfField(form_.belowEdit, korvale::kLargestFrameRateMilli, korvale::kFrameRateListWanted,
                                        QStringLiteral("Time below"));
    smoothness.percentMilli = ListOfField(form_.percentileEdit, korvale::kWholePercentMilli,
                                          korvale::kPercentListWanted, QStringLiteral("Percentiles of rows"));
    return smoothness;
}

korvale::SessionOptions SessionOptionsForm::ChosenOptions(std::int64_t dropFirst, std::int64_t dropLast) const {
    korvale::SessionOptions options{ChosenColumn(), dropFirst, dropLast, korvale::DecimalSeparator()};
    // The fields' label says seconds: the classic analysis alone counts rows.
    options.dropFirstUnit = options.dropLastUnit = korvale::DropUnit::Seconds;
    options.smoothness = ChosenSmoothness();
    return options;
}

AnalysisRequest SessionOptionsForm::Asked(std::int64_t dropFirst, std::int64_t dropLast, bool sensors) const {
    return {ChosenOptions(dropFirst, dropLast), sensors, ChosenSensor(), FlagColumns()};
}

// Changes just the text of the first entry, which still has no data and so still asks for no
// particular column. FillColumnList writes a plain "Auto" again, so this has to be called after
// it.
void SessionOptionsForm::ShowAutoColumn(const korvale::ChosenColumn* chosen) {
    form_.columnList->setItemText(0, chosen && !chosen->column.name.empty()
                                         ? QStringLiteral("Auto: ") + QString::fromStdString(chosen->column.name)
                                         : QStringLiteral("Auto"));
}

// Takes the lists from the options of a finished run, so text that could not be read is never
// saved. What is saved is the field's rewritten text, which the constructor puts back unchanged.
void SessionOptionsForm::KeepSmoothness(const korvale::SmoothnessOptions& smoothness) {
    const auto keep = [](QLineEdit* field, const QString& key, const std::vector<std::int64_t>& list) {
        field->setText(QString::fromStdString(korvale::ThousandthsListText(list)));
        SaveChoice(key, field->text());
    };
    keep(form_.belowEdit, kBelowKey, smoothness.belowMilli);
    keep(form_.percentileEdit, kPercentilesKey, smoothness.percentMilli);
}
