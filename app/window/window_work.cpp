/*
 * Runs the window's work through `job_` and ties its course to a bar, a Cancel button and Esc.
 * `Start` hands the work over, enables Esc at once and arms `showTimer_`; when that fires, the bar
 * appears and `pollTimer_` keeps copying the job's progress into it. A work ends either in the
 * delivery, which reports a failure, or in `Cancel`; both hide the progress and move `endings_`
 * out before calling one of them.
 */
#include "app/window/window_work.h"

#include "app/platform/failure_report.h"
#include "app/platform/korvale_application.h"

WindowWork::WindowWork(Shell& shell, QProgressBar* bar, QPushButton* cancelButton)
    : shell_(shell), bar_(bar), cancelButton_(cancelButton), escape_(QKeySequence(Qt::Key_Escape), bar->window()) {
    bar_->setRange(0, korvale::WorkProgress::kWhole);
    HideProgress();
    showTimer_.setSingleShot(true);
    connect(&showTimer_, &QTimer::timeout, this, &WindowWork::ShowProgress);
    // Often enough for the bar to move smoothly, seldom enough to cost nothing.
    pollTimer_.setInterval(100);
    connect(&pollTimer_, &QTimer::timeout, this, [this] { bar_->setValue(job_.Done()); });
    connect(cancelButton_, &QPushButton::clicked, this, &WindowWork::Cancel);
    escape_.setEnabled(false);
    connect(&escape_, &QShortcut::activated, this, &WindowWork::Cancel);
    connect(&job_, &BackgroundJob::Busy, this, &WindowWork::Busy);
    connect(&job_, &BackgroundJob::Idle, this, [this] {
        // Idle can come while a newer work runs, and the progress on show is then that one's;
        // otherwise this clears a leftover "Stopping...".
        if (!Running()) HideProgress();
        emit Idle();
    });
}

void WindowWork::Start(BackgroundJob::Work work, Endings endings) {
    endings_ = std::move(endings);
    job_.Start(std::move(work), [this](const BackgroundJob::Delivery& delivery) {
        HideProgress();
        // The endings of a work are its own, even where the delivery starts another.
        const Endings own = std::move(endings_);
        if (!RunReportingFailures(shell_, KorvaleApplication::Title(), delivery) && own.failed) own.failed();
        // If the delivery started another work, `Ended` is left to that one.
        if (!Running()) emit Ended();
    });
    escape_.setEnabled(true);
    // Drops the "Stopping..." text that a cancelled work may have left on the bar.
    bar_->setTextVisible(false);
    if (showAfterMs <= 0)
        ShowProgress();
    else
        showTimer_.start(showAfterMs);
}

void WindowWork::Cancel() {
    if (!Running()) return;
    job_.Cancel();
    HideProgress();
    // The work ends at its next report: until then the window says so, and answers.
    if (job_.Stopping()) {
        bar_->setFormat(QStringLiteral("Stopping..."));
        bar_->setTextVisible(true);
        bar_->show();
    }
    // Taken out first, so that `cancelled` may call `Start`, which fills `endings_` anew.
    const Endings endings = std::move(endings_);
    if (endings.cancelled) endings.cancelled();
    emit Ended();
}

void WindowWork::ShowProgress() {
    bar_->setValue(job_.Done());
    bar_->show();
    cancelButton_->show();
    pollTimer_.start();
}

void WindowWork::HideProgress() {
    escape_.setEnabled(false);
    showTimer_.stop();
    pollTimer_.stop();
    bar_->hide();
    cancelButton_->hide();
}
