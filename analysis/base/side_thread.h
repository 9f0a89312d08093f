#pragma once
// A second thread that runs one job at a time beside the caller's: for work
// cut in two parts that both must end before the caller goes on, such as
// the columns of a batch of rows, half on each core. Where the build has no
// second thread (second_thread.h), Start runs the job at once on the
// caller's.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace korvale {

class SideThread {
public:
    SideThread();
    // Waits for the job running, if any, and ends the thread.
    ~SideThread();
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;

    // Runs `job` on the thread. The job before it must have been waited for.
    // Without a second thread the job has ended on return, and what it threw
    // waits for Wait or Settle.
    void Start(std::function<void()> job);
    // Whether the job started last is still running.
    bool Busy();
    // Waits for the job started last; rethrows what it threw.
    void Wait();
    // Waits for it the same way, where a failure must not be thrown (while
    // another unwinds, say), and gives back what it threw, if anything.
    std::exception_ptr Settle() noexcept;

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool running_ = false;  // a job is started and not yet done
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace korvale
