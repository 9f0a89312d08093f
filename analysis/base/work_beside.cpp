#include "analysis/base/work_beside.h"

#include <chrono>
#include <thread>

#include "analysis/base/side_thread.h"

namespace korvale {

void RunBeside(WorkProgress* progress, int hereShare, const std::function<void(WorkProgress*)>& here,
               const std::function<void(WorkProgress*)>& beside) {
    WorkProgress besideProgress;
    SideThread side;
    side.Start([&beside, &besideProgress] { beside(&besideProgress); });
    try {
        if (progress != nullptr) progress->Part(0, hereShare);
        here(progress);
        if (progress != nullptr) {
            progress->Part(hereShare, WorkProgress::kWhole);
            // Polled: the second part reports to its own progress, and a
            // cancel of this one must reach it.
            while (side.Busy()) {
                progress->Report(besideProgress.Done(), WorkProgress::kWhole);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    } catch (...) {
        besideProgress.Cancel();
        // The first failure is the one to report.
        side.Settle();
        throw;
    }
    side.Wait();
}

}  // namespace korvale
