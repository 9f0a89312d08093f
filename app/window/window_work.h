#pragma once
// The window's long works, opening a log and analysing it, run off its
// thread one at a time. Once one has run longer than a moment, a progress
// bar and a Cancel button (also Esc) show beside the page tabs; a log that
// opens at once never flashes them.

#include <QObject>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <functional>

#include "app/platform/background_job.h"
#include "app/platform/shell.h"

class WindowWork : public QObject {
    Q_OBJECT
public:
    // What a work that ends otherwise than with its results does beside the
    // error box: after it failed, or after the user cancelled it.
    struct Endings {
        std::function<void()> failed;
        std::function<void()> cancelled;
    };

    WindowWork(Shell& shell, QProgressBar* bar, QPushButton* cancelButton);

    // Starts `work`, cancelling first whatever still runs (without its
    // `cancelled`), once that one has left; what it hands back is run on the
    // window's thread, and its failure goes to the error box.
    void Start(BackgroundJob::Work work, Endings endings = {});
    // The user's Cancel: the work stops, and the window stays as it was;
    // "Stopping..." shows until the work has left.
    void Cancel();
    bool Running() const { return job_.Running(); }
    bool Stopping() const { return job_.Stopping(); }
    // A test seam: runs on the worker's thread after each progress report.
    void SetReportHookForTest(std::function<void()> hook) { job_.Slot().SetReportHookForTest(std::move(hook)); }

    // How long a work runs before the bar shows.
    int showAfterMs = 300;

signals:
    // A work began to read what the window shows, which must stay as it is
    // until Idle.
    void Busy();
    // After the work's results or failure were shown, or it was cancelled.
    void Ended();
    // Every work has left the text: the follower may change it again.
    void Idle();

private:
    void ShowProgress();
    void HideProgress();

    Shell& shell_;
    QProgressBar* bar_;
    QPushButton* cancelButton_;
    BackgroundJob job_;
    Endings endings_;
    QTimer showTimer_;
    QTimer pollTimer_;
    QShortcut escape_;  // Esc anywhere in the window while a work runs, even before the bar shows
};
