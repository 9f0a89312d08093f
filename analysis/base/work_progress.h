#pragma once
// How far a long piece of work has got, read from another thread for a
// progress bar, and whether it is to stop. The work reports only now and
// then (a chunk read, some thousands of lines), so passing none, as
// korvale-cli does, costs nothing.

#include <atomic>
#include <cstdint>
#include <functional>

namespace korvale {

// Thrown out of a piece of work whose progress was cancelled. Not an
// Exception: it is no failure that a user reads.
struct WorkCancelled {};

class WorkProgress {
public:
    static constexpr int kWhole = 1000;

    // The reports that follow fill the part of the whole from `from` to `to`
    // (each 0 to kWhole), so that a work of several steps moves on steadily.
    void Part(int from, int to);
    // `done` of `total` of the current part; throws WorkCancelled once
    // Cancel() was called.
    void Report(std::int64_t done, std::int64_t total);
    // From any thread: the work stops at its next report.
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    // From any thread: how much of the whole is done, 0 to kWhole.
    int Done() const { return done_.load(std::memory_order_relaxed); }
    // A test seam: runs on the work's thread after each report that did not
    // stop it, so that a test can hold a work in the midst of its reading.
    void SetReportHookForTest(std::function<void()> hook) { reportHookForTest_ = std::move(hook); }

private:
    std::atomic<bool> cancelled_{false};
    std::atomic<int> done_{0};
    int from_ = 0;
    int to_ = kWhole;
    std::function<void()> reportHookForTest_;
};

// Reports to `progress` where there is one.
inline void ReportTo(WorkProgress* progress, std::int64_t done, std::int64_t total) {
    if (progress != nullptr) progress->Report(done, total);
}

}  // namespace korvale
