/*
 * Keeps a log view in step with a growing file: a one-second timer and a file watcher both lead to
 * Look. Look asks the tail what changed, loads the whole file again or appends the complete lines,
 * and tells the outcome by signals. Start has to come first, since without a tail Look and Stop
 * return at once. During a hold, looks are skipped and a Stop waits for the release.
 */
#include "app/window/log_follower.h"

#include <QFileInfo>
#include <QScopeGuard>

#include "app/platform/failure_report.h"
#include "app/platform/korvale_application.h"
#include "analysis/files/log_file.h"

using Change = korvale::LogTail::Change;

LogFollower::LogFollower(Shell& shell) : shell_(shell) {
    poll_.setInterval(1000);
    connect(&poll_, &QTimer::timeout, this, &LogFollower::Look);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &LogFollower::Look);
}

void LogFollower::Start(LogView* view, const QString& fileName) {
    Forget();
    view_ = view;
    fileName_ = fileName;
    // UTF-8 on every system, as LogView::LoadLogFile hands names to the analysis.
    tail_.emplace(fileName.toUtf8().toStdString());
    RestartTail();
    KeepWatching();
    poll_.start();
    Look();
}

void LogFollower::Stop() {
    if (!tail_) return;
    if (held_) {
        stopWaits_ = true;
        return;
    }
    // Fetched before Forget, which destroys the tail that holds it.
    const std::string unfinished = tail_->Unfinished();
    Forget();
    // Nothing waits for its break any more: show the line as the file has it.
    RunReportingFailures(shell_, KorvaleApplication::Title(), [&] { view_->AppendLogText(unfinished); });
}

void LogFollower::Forget() {
    poll_.stop();
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    tail_.reset();
    vanishReported_ = false;
    // A Stop still waiting for the release is dropped too, so it cannot end a following started
    // after it.
    stopWaits_ = false;
}

void LogFollower::Hold(bool hold) {
    held_ = hold;
    if (hold) return;
    if (stopWaits_)
        Stop();
    else
        Look();
}

void LogFollower::Look() {
    // looking_ turns away a call that arrives while an earlier one is still running, as a timer
    // tick could during an error box.
    if (!tail_ || looking_ || held_) return;
    looking_ = true;
    const auto done = qScopeGuard([this] { looking_ = false; });
    const Change change = tail_->Look();
    if (change == Change::kNone) return;
    if (change == Change::kVanished) {
        if (!vanishReported_) {
            vanishReported_ = true;
            // Opening it is what fails, with the reason in the open error's words.
            RunReportingFailures(shell_, KorvaleApplication::Title(), [this] { korvale::LogFile(tail_->FileName()); });
        }
        emit Looked();
        return;
    }
    // The file is there again, so its next disappearance will be reported anew.
    vanishReported_ = false;
    bool changed = false;
    const bool read = RunReportingFailures(shell_, KorvaleApplication::Title(), [&] {
        changed = change == Change::kRewritten ? ReadWholeAgain() : TakeAppendedLines();
    });
    if (!read) {
        // The text stays as it was; what the tail had read past it is not shown.
        Forget();
        emit StoppedOnFailure();
    } else {
        KeepWatching();
        if (changed) emit TextChanged();
    }
    emit Looked();
}

bool LogFollower::ReadWholeAgain() {
    // Asked before the load, which replaces the text that the answer depends on.
    const bool showedEnd = view_->ShowsEnd();
    view_->LoadLogFile(fileName_);
    RestartTail();
    if (showedEnd) view_->ScrollToEnd();
    return true;
}

bool LogFollower::TakeAppendedLines() { return view_->AppendLogText(tail_->TakeCompleteLines()); }

void LogFollower::RestartTail() {
    std::string unfinished = view_->TakeUnfinishedLastLine();
    // With a SourceLength of 100 and 20 unfinished bytes the tail restarts at 120; the sum is
    // taken before the move gives the string away.
    const size_t read = view_->Log().SourceLength() + unfinished.size();
    tail_->Restart(read, std::move(unfinished));
}

void LogFollower::KeepWatching() {
    // The watcher drops a path whose file was removed or replaced, so it is added again once the
    // file exists.
    if (!watcher_.files().contains(fileName_) && QFileInfo::exists(fileName_)) watcher_.addPath(fileName_);
}
