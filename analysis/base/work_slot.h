#pragma once
// One long work at a time on a thread of its own, for an owner that lives on
// one thread (the window's). A cancelled work winds down in the background:
// the owner never waits for it, and a work started meanwhile begins only once
// it has left, so that whatever the old one still reads stays as it is until
// then. "Left" is an event of its own, apart from a work's result: only then
// may the owner change what the works read.

#include <functional>
#include <memory>
#include <thread>

#include "analysis/base/work_progress.h"

namespace korvale {

class WorkSlot {
public:
    // What a work hands back, run on the owner's thread: it shows the work's
    // results there, or throws the work's failure.
    using Delivery = std::function<void()>;
    // Sends a delivery before the last, such as a step done.
    using Send = std::function<void(Delivery)>;
    using Work = std::function<Delivery(WorkProgress&, const Send&)>;
    using Finish = std::function<void(const Delivery&)>;
    // Runs a function on the owner's thread later, from any thread. What it
    // would run once the slot is gone must be dropped (a QObject's queued
    // call is).
    using Post = std::function<void(std::function<void()>)>;

    struct Events {
        // A worker took up a work: from now on it reads what the works share.
        std::function<void()> busy;
        // No worker is left, and none waits to start: what they read is free.
        std::function<void()> idle;
    };

    WorkSlot(Post post, Events events);
    // Cancels, and waits for the worker to leave.
    ~WorkSlot();
    WorkSlot(const WorkSlot&) = delete;
    WorkSlot& operator=(const WorkSlot&) = delete;

    // Cancels the work under way, if any, and starts `work` once that one has
    // left. `done` gets what the work handed back, or a delivery that throws
    // its failure; neither `done` nor anything sent is called once the work
    // was cancelled.
    void Start(Work work, Finish done);
    // Stops the current work soon, and drops what it would still hand back.
    void Cancel();
    // A work that was not cancelled is under way or waits to start.
    bool Running() const { return current_ != nullptr; }
    // A cancelled work has not left yet.
    // The worker alive runs no current work: it was cancelled.
    bool Stopping() const { return worker_.joinable() && (!current_ || !current_->progress); }
    // A worker thread is alive, or a work waits to start.
    bool Busy() const { return worker_.joinable() || current_ != nullptr; }
    // How much of the current work is done, 0 to WorkProgress::kWhole.
    int Done() const { return current_ && current_->progress ? current_->progress->Done() : 0; }

    // A test seam: runs on the worker's thread after each report the work
    // passed, so that a test can hold a worker where it reads.
    void SetReportHookForTest(std::function<void()> hook) { reportHookForTest_ = std::move(hook); }

private:
    struct Job {
        Work work;
        Finish done;
        int generation = 0;
        std::shared_ptr<WorkProgress> progress;
    };

    void Launch();
    // On the owner's thread, once the worker of `generation` has run its last.
    void Left(int generation, bool delivered, Delivery delivery);
    void Deliver(int generation, Delivery delivery);

    Post post_;
    Events events_;
    std::unique_ptr<Job> current_;  // not cancelled: under way, or waiting for the worker before to leave
    std::thread worker_;
    bool busy_ = false;   // as last told by the events
    int generation_ = 0;  // of the work started last
    std::function<void()> reportHookForTest_;
};

}  // namespace korvale
