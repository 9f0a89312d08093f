/*
 * Analyses one log and packs the outcome into a single JSON text. AnalyzeForPage reads the
 * options, sets the decimal separator the report writers share, runs the analysis and hands the
 * result to Reply; an option that does not read, a log without sessions or a std::exception leads
 * to Failure instead. Both get korvale-cli's own JSON through Printed, which captures what a
 * writer prints. The separator has to be set before Reply runs, because some of the writers it
 * calls are not passed one.
 */
#include "web/native/page_reply.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "analysis/numbers/figure_text.h"
#include "analysis/base/error_text.h"
#include "analysis/numbers/number_format.h"
#include "analysis/report/file_messages.h"
#include "analysis/report/json_text.h"
#include "analysis/report/session_report.h"
#include "analysis/sessions/session_analysis.h"
#include "web/native/page_figures.h"

namespace korvale::web {
namespace {

using cli::JsonObject;
using cli::JsonString;

// What a report writer prints into a FILE*, as a string.
template <class Write>
std::string Printed(Write&& write) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    if (out == nullptr) throw std::bad_alloc();
    write(out);
    // The stream sets buffer and size reliably only when flushed or closed, so the close must come
    // before the copy. The memory then belongs to this function, which frees it.
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

std::string Failure(const std::string& name, const std::string& message) {
    std::string object = Printed([&](std::FILE* out) { cli::PrintJsonFailure(out, name, message); });
    // A line end after the object is dropped, so that the caller gets the bare JSON object.
    if (!object.empty() && object.back() == '\n') object.pop_back();
    return object;
}

// Each line of korvale-cli's messages about the file, without the
// "korvale-cli: FILE: " that the page does not need.
std::string MessagesJson(const std::string& name, const std::string& lines) {
    const std::string about = cli::AboutLine(name, "");
    // With an empty message AboutLine gives just the lead-in; its last character is cut off, and
    // the rest is what gets removed from the front of each line.
    const std::string prefix = about.substr(0, about.size() - 1);
    std::string list = "[";
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        // A last line without a line end runs to the end of the text; start then becomes size + 1,
        // which ends the loop.
        if (end == std::string::npos) end = lines.size();
        std::string line = lines.substr(start, end - start);
        // Searching backwards from position 0 can match only at the very start, so the same words
        // later in a line stay.
        if (line.rfind(prefix, 0) == 0) line.erase(0, prefix.size());
        list += (list.size() > 1 ? "," : "") + JsonString(line);
        start = end + 1;
    }
    return list + "]";
}

// korvale-cli's warning names its option; the page has the field under Options.
std::string ForThePage(std::string warning) {
    constexpr std::string_view kOption = "with --column";
    // Only the ending is exchanged: "... with --column" becomes "... under Options". A warning
    // that ends otherwise, or is empty, comes back unchanged.
    if (warning.ends_with(kOption)) warning.replace(warning.size() - kOption.size(), kOption.size(), "under Options");
    return warning;
}

std::string JsonOptional(const std::optional<std::string>& text) { return text ? JsonString(*text) : "null"; }

std::string SessionJson(const SessionResult& session, char separator) {
    JsonObject json;
    json.Add("number", std::to_string(session.number));
    json.Add("start", JsonOptional(session.start)).Add("end", JsonOptional(session.end));
    // The duration goes out twice, as text to show and as plain seconds; when it is unset both are
    // null.
    json.Add("duration", session.durationSeconds ? JsonString(DurationText(*session.durationSeconds)) : "null");
    json.Add("durationSeconds", session.durationSeconds ? std::to_string(*session.durationSeconds) : "null");
    json.Add("rows", std::to_string(session.rows));
    json.Add("columnLines", JsonString(cli::SessionColumnLines(session)));
    json.Add("figures", FiguresJson(session.statistics, session.smoothness, separator));
    return json.Add("recorded", RecordedJson(session.recorded)).Close();
}

std::string Reply(const std::string& name, const SessionAnalysis& analysis, char separator) {
    cli::SessionSelection selection;
    // The selection holds pointers into `analysis` and copies nothing, so `analysis` has to
    // outlive it, as it does within this call.
    selection.top = &analysis.pooled;
    for (const SessionResult& session : analysis.sessions) selection.sessions.push_back(&session);
    // The report is a whole JSON object, yet it is added below as a quoted string, so the page has
    // to parse it separately from the reply around it.
    std::string report =
        Printed([&](std::FILE* out) { cli::PrintSessionJson(out, name, analysis, selection, nullptr); });
    if (!report.empty() && report.back() == '\n') report.pop_back();

    JsonObject overview;
    overview.Add("figures", FiguresJson(analysis.pooled, analysis.pooledSmoothness, separator));
    overview.Add("columnLines", JsonString(cli::PooledColumnLines(analysis)));
    overview.Add("warning", JsonString(ForThePage(cli::StandInColumnWarning(analysis, nullptr))));
    overview.Add("notices", MessagesJson(name, cli::NoSampleLines(name, analysis, nullptr)));

    std::string sessions = "[";
    // As in the other lists, a length above 1 means more than the opening bracket is there, so a
    // comma is due.
    for (const SessionResult& session : analysis.sessions)
        sessions += (sessions.size() > 1 ? "," : "") + SessionJson(session, separator);
    return JsonObject()
        .Add("file", JsonString(name))
        .Add("report", JsonString(report))
        .Add("overview", overview.Close())
        .Add("sessions", sessions + "]")
        .Close();
}

}  // namespace

std::string AnalyzeForPage(const std::string& path, const std::string& name, const PageOptions& page) {
    std::string error;
    const std::optional<SessionOptions> options = ReadPageOptions(page, error);
    // Options that do not read return before the shared separator is changed and before the file
    // is opened.
    if (!options) return Failure(name, error);
    // The report writers take the separator of the texts from here, as korvale-cli's take the locale's.
    SetDecimalSeparator(page.decimalSeparator);
    try {
        const SessionAnalysis analysis = AnalyzeSessionsOfFile(path, *options);
        // A log that was read but gave no session counts as a failure, so Reply is called with at
        // least one session.
        if (analysis.sessions.empty()) return Failure(name, cli::kNoDataLinesFound);
        // Reply runs inside the try as well, so a std::bad_alloc from Printed is caught like an
        // error of the analysis.
        return Reply(name, analysis, page.decimalSeparator);
    } catch (const std::exception& failure) {
        return Failure(name, ErrorBoxText(failure.what()));
    }
}

}  // namespace korvale::web
