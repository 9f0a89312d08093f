/*
 * Hands one job at a time to a worker thread through job_, running_ and failure_, which mutex_
 * guards, while changed_ signals in both directions. Start fills the slot; Loop empties it, runs
 * the job unlocked and clears running_; Wait or Settle then collects the failure. Without a second
 * thread Start does the whole round itself, so running_ stays false and neither wait blocks.
 */
#include "analysis/base/side_thread.h"

#include <stdexcept>
#include <utility>

#include "analysis/base/second_thread.h"

namespace korvale {

SideThread::SideThread() {
    if constexpr (kHasSecondThread) thread_ = std::thread([this] { Loop(); });
}

SideThread::~SideThread() {
    if (!thread_.joinable()) return;
    {
        std::unique_lock lock(mutex_);
        // Loop tests stopping_ before it takes a job, so setting it while running_ is true could
        // drop a job not yet picked up.
        changed_.wait(lock, [this] { return !running_; });
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SideThread::Start(std::function<void()> job) {
    if constexpr (!kHasSecondThread) {
        failure_ = nullptr;
        try {
            job();
        } catch (...) {
            failure_ = std::current_exception();
        }
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        // A second job would take the place of one that still runs, and its failure with it.
        if (running_) throw std::logic_error("SideThread::Start before the job before was waited for");
        job_ = std::move(job);
        failure_ = nullptr;
        running_ = true;
    }
    changed_.notify_all();
}

bool SideThread::Busy() {
    const std::lock_guard lock(mutex_);
    return running_;
}

void SideThread::Wait() {
    if (const std::exception_ptr failure = Settle()) std::rethrow_exception(failure);
}

std::exception_ptr SideThread::Settle() noexcept {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !running_; });
    // Taking the failure out also clears it, so a second Wait does not throw it again.
    return std::exchange(failure_, nullptr);
}

void SideThread::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || (running_ && job_); });
            if (stopping_) return;
            job = std::move(job_);
            // A moved-from std::function has an unspecified value, so it is emptied outright for
            // the test of job_ above.
            job_ = nullptr;
        }
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            // Both change under one lock, so a waiter that finds running_ false also finds this
            // job's failure.
            failure_ = failure;
            running_ = false;
        }
        changed_.notify_all();
    }
}

}  // namespace korvale
