// Two parts of a work side by side: both run to their end, the progress
// shows the second part once the first has ended, a cancel stops both, and
// the first failure is the one handed back.

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "analysis/base/second_thread.h"
#include "analysis/base/work_beside.h"

namespace korvale {
namespace {

// Reports `steps` times, a millisecond apart, or until cancelled.
void Steps(WorkProgress* progress, int steps) {
    // The loop has no cancel check of its own: it ends early only when the report throws
    // WorkCancelled. The last report is steps - 1 of steps, for instance 59 of 60, so the bar
    // stays short of the end.
    for (int i = 0; i < steps; ++i) {
        ReportTo(progress, i, steps);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(RunBeside, BothPartsRunAndTheBarEndsWithTheSecond) {
    WorkProgress progress;
    std::atomic<bool> here = false;
    std::atomic<bool> beside = false;
    RunBeside(
        &progress, 400,
        [&](WorkProgress* p) {
            Steps(p, 5);
            here = true;
        },
        [&](WorkProgress* p) {
            Steps(p, 60);
            // Steps stopped at 59 of 60, and this report fills the rest of the second part.
            ReportTo(p, 1, 1);
            beside = true;
        });
    EXPECT_TRUE(here);
    EXPECT_TRUE(beside);
    // A lower bound only: the bar must have got at least as far as the 400 handed to RunBeside.
    EXPECT_GE(progress.Done(), 400);
    // Without a progress both parts must still run and return without a throw.
    RunBeside(
        nullptr, 400, [](WorkProgress*) {}, [&](WorkProgress* p) { Steps(p, 3); });
}

TEST(RunBeside, ACancelStopsBothParts) {
    if (!kHasSecondThread) GTEST_SKIP() << "the cancel comes from a thread of its own, which this build cannot start";
    // A million steps take over 16 minutes, so in the first round the cancel at 20 ms falls into
    // the first part. In the second round that part ends after one step, and the cancel finds only
    // the other still running.
    for (const bool whileHere : {true, false}) {
        WorkProgress progress;
        std::atomic<bool> besideStopped = false;
        auto cancelSoon = std::thread([&progress] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            progress.Cancel();
        });
        EXPECT_THROW(RunBeside(
                         &progress, 500, [&](WorkProgress* p) { Steps(p, whileHere ? 1'000'000 : 1); },
                         [&](WorkProgress* p) {
                             try {
                                 Steps(p, 1'000'000);
                             } catch (const WorkCancelled&) {
                                 besideStopped = true;
                                 // Thrown on, so that RunBeside sees a cancelled part and not one
                                 // that ended well.
                                 throw;
                             }
                         }),
                     WorkCancelled)
            << (whileHere ? "cancelled while the first part runs" : "cancelled while waiting for the second");
        // The thread holds a reference to this round's progress and has to end before it goes.
        // Destroying a thread not yet joined would also terminate the program.
        cancelSoon.join();
        EXPECT_TRUE(besideStopped);
    }
}

TEST(RunBeside, TheFirstFailureIsHandedBack) {
    // The second part alone would take over 16 minutes, so this returns soon only if the first
    // part's failure keeps it from running on.
    EXPECT_THROW(RunBeside(
                     nullptr, 500, [](WorkProgress*) { throw std::invalid_argument("here"); },
                     [](WorkProgress* p) { Steps(p, 1'000'000); }),
                 std::invalid_argument);
    EXPECT_THROW(RunBeside(
                     nullptr, 500, [](WorkProgress* p) { Steps(p, 5); },
                     [](WorkProgress*) { throw std::out_of_range("beside"); }),
                 std::out_of_range);
}

}  // namespace
}  // namespace korvale
