#pragma once
// Runs one piece of work at a time on a thread of its own, so that the window
// keeps answering: starting another cancels the one before, a cancelled one
// never comes back, and what a finished one hands back is run on the window's
// thread.

#include <QObject>
#include <functional>
#include <memory>
#include <thread>

#include "analysis/base/work_progress.h"

class BackgroundJob : public QObject {
    Q_OBJECT
public:
    // What the work hands back, run on the window's thread: it shows the
    // work's results there, or throws the work's failure.
    using Delivery = std::function<void()>;
    // Gets the progress to report to and to stop at (korvale::WorkCancelled),
    // and a way to send a delivery before the last, such as a step done.
    using Send = std::function<void(Delivery)>;
    using Work = std::function<Delivery(korvale::WorkProgress&, const Send&)>;

    ~BackgroundJob() override;

    // Starts `work`, cancelling first whatever still runs. `done` gets what
    // the work handed back, or a delivery that throws its failure; neither
    // `done` nor anything sent is called once the work was cancelled.
    void Start(Work work, std::function<void(const Delivery&)> done);
    // Stops the work soon, and drops what it would still hand back.
    void Cancel();
    bool Running() const { return running_; }
    // How much of the running work is done, 0 to korvale::WorkProgress::kWhole.
    int Done() const { return progress_ ? progress_->Done() : 0; }

private:
    void Join();
    // Runs `delivery` here, if the work of `generation` is still the current one.
    void Post(int generation, Delivery delivery);

    std::thread worker_;
    std::shared_ptr<korvale::WorkProgress> progress_;
    int generation_ = 0;  // of the work started last
    bool running_ = false;
};
