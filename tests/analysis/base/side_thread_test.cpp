// The side thread runs each job to its end before Wait returns, hands back
// what a job threw, and goes on taking jobs after a failure.

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/base/second_thread.h"
#include "analysis/base/side_thread.h"

namespace korvale {
namespace {

TEST(SideThread, RunsJobsInTurnAndHandsBackFailures) {
    SideThread side;
    std::vector<int> done;
    for (int job = 0; job < 50; ++job) {
        side.Start([&done, job] { done.push_back(job); });
        side.Wait();
        ASSERT_EQ(done.size(), static_cast<size_t>(job + 1));
    }
    side.Start([] { throw std::runtime_error("job failed"); });
    EXPECT_THROW(side.Wait(), std::runtime_error);
    side.Start([&done] { done.push_back(-1); });
    EXPECT_NO_THROW(side.Wait());
    EXPECT_EQ(done.back(), -1);
    EXPECT_FALSE(side.Busy());
}

TEST(SideThread, RefusesAJobBeforeTheOneRunningWasWaitedFor) {
    if (!kHasSecondThread) GTEST_SKIP() << "each job runs to its end within Start here";
    SideThread side;
    std::atomic<bool> release{false};
    side.Start([&release] {
        while (!release) std::this_thread::yield();
    });
    EXPECT_THROW(side.Start([] {}), std::logic_error);
    release = true;
    EXPECT_NO_THROW(side.Wait());
}

TEST(SideThread, EndsWhileAJobRuns) {
    bool ran = false;
    {
        SideThread side;
        side.Start([&ran] { ran = true; });
    }
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace korvale
