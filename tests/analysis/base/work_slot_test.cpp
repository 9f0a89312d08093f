// The life of a work in its slot: delivered, failed, cancelled, replaced,
// and the busy and idle events that tell the owner when what the works read
// may change. The owner's thread is the test's: what the slot posts waits in
// a queue that the test runs, as the window's event loop would.

#include "analysis/base/work_slot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace korvale {
namespace {

using namespace std::chrono_literals;

// The owner's event loop: calls posted from any thread, run on the test's.
class PostQueue {
public:
    WorkSlot::Post Poster() {
        return [this](std::function<void()> call) {
            const std::lock_guard lock(mutex_);
            calls_.push_back(std::move(call));
            posted_.notify_all();
        };
    }
    // Runs what was posted until `done` holds; false if it did not by `deadline`.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + 30s) {
        while (!done()) {
            std::unique_lock lock(mutex_);
            if (!posted_.wait_until(lock, deadline, [this] { return !calls_.empty(); })) return false;
            std::function<void()> call = std::move(calls_.front());
            calls_.pop_front();
            lock.unlock();
            call();
        }
        return true;
    }
    // Runs what was posted within `wait`, to see that nothing more happens.
    void RunFor(std::chrono::milliseconds wait) {
        const auto end = std::chrono::steady_clock::now() + wait;
        RunUntil([&] { return std::chrono::steady_clock::now() >= end; }, end);
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> calls_;
};

// A door a work waits at until the test opens it.
class Gate {
public:
    void Open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void Pass() {
        std::unique_lock lock(mutex_);
        reached_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    bool WaitReached() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 30s, [this] { return reached_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool reached_ = false;
};

class WorkSlotTest : public ::testing::Test {
protected:
    // A work that reports once, waits at `gate`, reports again and hands back `name`.
    WorkSlot::Work GatedWork(Gate& gate, std::string name) {
        return [this, &gate, name](WorkProgress& progress, const WorkSlot::Send&) -> WorkSlot::Delivery {
            progress.Report(0, 2);
            gate.Pass();
            progress.Report(1, 2);
            return [this, name] { delivered_.push_back(name); };
        };
    }
    WorkSlot::Finish Run() {
        return [](const WorkSlot::Delivery& delivery) { delivery(); };
    }

    PostQueue queue_;
    std::vector<std::string> events_;
    std::vector<std::string> delivered_;
    WorkSlot slot_{queue_.Poster(), {[this] { events_.push_back("busy"); }, [this] { events_.push_back("idle"); }}};
};

TEST_F(WorkSlotTest, AFinishedWorkIsDeliveredAndTheSlotTurnsIdleAfterIt) {
    Gate gate;
    gate.Open();
    slot_.Start(GatedWork(gate, "first"), Run());
    EXPECT_TRUE(slot_.Running());
    ASSERT_TRUE(queue_.RunUntil([&] { return !slot_.Busy(); }));
    EXPECT_EQ(delivered_, std::vector<std::string>{"first"});
    EXPECT_EQ(events_, (std::vector<std::string>{"busy", "idle"}));
}

TEST_F(WorkSlotTest, AFailureIsHandedBackAsADeliveryThatThrowsIt) {
    slot_.Start([](WorkProgress&, const WorkSlot::Send&) -> WorkSlot::Delivery { throw std::runtime_error("bad"); },
                [this](const WorkSlot::Delivery& delivery) {
                    try {
                        delivery();
                    } catch (const std::runtime_error& failure) {
                        delivered_.push_back(failure.what());
                    }
                });
    ASSERT_TRUE(queue_.RunUntil([&] { return !slot_.Busy(); }));
    EXPECT_EQ(delivered_, std::vector<std::string>{"bad"});
}

// The owner never waits for a cancelled work, and nothing the works read may
// change until it has really left: it reads on until its next report.
TEST_F(WorkSlotTest, ACancelledWorkStaysBusyUntilItHasLeftAndIsNeverDelivered) {
    Gate gate;
    slot_.Start(GatedWork(gate, "cancelled"), Run());
    ASSERT_TRUE(gate.WaitReached());
    slot_.Cancel();
    EXPECT_FALSE(slot_.Running());
    EXPECT_TRUE(slot_.Stopping());
    queue_.RunFor(50ms);
    EXPECT_EQ(events_, std::vector<std::string>{"busy"});
    gate.Open();
    ASSERT_TRUE(queue_.RunUntil([&] { return !slot_.Busy(); }));
    EXPECT_FALSE(slot_.Stopping());
    EXPECT_TRUE(delivered_.empty());
    EXPECT_EQ(events_, (std::vector<std::string>{"busy", "idle"}));
}

TEST_F(WorkSlotTest, AWorkStartedWhileAnotherWindsDownBeginsOnceItHasLeft) {
    Gate first;
    Gate second;
    std::atomic<bool> secondBegan{false};
    slot_.Start(GatedWork(first, "first"), Run());
    ASSERT_TRUE(first.WaitReached());
    // Returns at once, though the first work still reads.
    slot_.Start(
        [&](WorkProgress& progress, const WorkSlot::Send& send) {
            secondBegan = true;
            return GatedWork(second, "second")(progress, send);
        },
        Run());
    EXPECT_TRUE(slot_.Running());
    EXPECT_TRUE(slot_.Stopping());
    queue_.RunFor(50ms);
    EXPECT_FALSE(secondBegan);
    first.Open();
    second.Open();
    ASSERT_TRUE(queue_.RunUntil([&] { return !slot_.Busy(); }));
    EXPECT_TRUE(secondBegan);
    EXPECT_EQ(delivered_, std::vector<std::string>{"second"});
    // Busy from the first start to the second's end, without a gap between.
    EXPECT_EQ(events_, (std::vector<std::string>{"busy", "idle"}));
}

TEST_F(WorkSlotTest, WhatACancelledWorkSendsIsDropped) {
    Gate gate;
    slot_.Start(
        [&](WorkProgress& progress, const WorkSlot::Send& send) -> WorkSlot::Delivery {
            send([this] { delivered_.push_back("sent before"); });
            gate.Pass();
            send([this] { delivered_.push_back("sent after"); });
            progress.Report(1, 1);
            return {};
        },
        Run());
    ASSERT_TRUE(gate.WaitReached());
    ASSERT_TRUE(queue_.RunUntil([&] { return !delivered_.empty(); }));
    slot_.Cancel();
    gate.Open();
    ASSERT_TRUE(queue_.RunUntil([&] { return !slot_.Busy(); }));
    EXPECT_EQ(delivered_, std::vector<std::string>{"sent before"});
}

// A delivery may start the next work, as the window's Analyze starts the
// sensors' read: the slot stays busy throughout.
TEST_F(WorkSlotTest, ADeliveryThatStartsAnotherWorkKeepsTheSlotBusy) {
    Gate gate;
    gate.Open();
    slot_.Start(GatedWork(gate, "first"), [&](const WorkSlot::Delivery& delivery) {
        delivery();
        slot_.Start(GatedWork(gate, "next"), Run());
    });
    ASSERT_TRUE(queue_.RunUntil([&] { return !slot_.Busy(); }));
    EXPECT_EQ(delivered_, (std::vector<std::string>{"first", "next"}));
    EXPECT_EQ(events_, (std::vector<std::string>{"busy", "idle"}));
}

TEST(WorkSlot, DestroyedWhileAWorkRunsWaitsForItAndRunsNothingAfter) {
    PostQueue queue;
    Gate gate;
    std::atomic<bool> left{false};
    std::thread opener;
    {
        WorkSlot slot(queue.Poster(), {});
        slot.Start(
            [&](WorkProgress& progress, const WorkSlot::Send&) -> WorkSlot::Delivery {
                gate.Pass();
                progress.Report(1, 1);
                left = true;
                return {};
            },
            [](const WorkSlot::Delivery&) { ADD_FAILURE() << "a cancelled work was delivered"; });
        ASSERT_TRUE(gate.WaitReached());
        opener = std::thread([&] {
            std::this_thread::sleep_for(20ms);
            gate.Open();
        });
    }
    opener.join();
    // The slot waited for its worker; the calls it posted are the owner's to drop.
    EXPECT_FALSE(left);
}

// Many works started and cancelled at random moments: never two at once, each
// delivery the last one started, and busy and idle in turn.
TEST(WorkSlot, StartsAndCancelsAtRandomNeverRunTwoWorksAtOnce) {
    PostQueue queue;
    std::vector<std::string> events;
    WorkSlot slot(queue.Poster(), {[&] { events.push_back("busy"); }, [&] { events.push_back("idle"); }});
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    int shared = 0;  // written by every work: a race here is what ThreadSanitizer looks for
    std::vector<int> delivered;
    std::mt19937 random(7);
    int lastStarted = -1;
    for (int round = 0; round < 300; ++round) {
        const int id = round;
        slot.Start(
            [&, id](WorkProgress& progress, const WorkSlot::Send&) -> WorkSlot::Delivery {
                if (running.fetch_add(1) != 0) overlapped = true;
                for (int step = 0; step < 50; ++step) {
                    ++shared;
                    try {
                        progress.Report(step, 50);
                    } catch (const WorkCancelled&) {
                        running.fetch_sub(1);
                        throw;
                    }
                }
                running.fetch_sub(1);
                return [&delivered, id] { delivered.push_back(id); };
            },
            [](const WorkSlot::Delivery& delivery) { delivery(); });
        lastStarted = id;
        switch (random() % 4) {
            case 0:
                slot.Cancel();
                lastStarted = -1;
                break;
            case 1: queue.RunFor(std::chrono::milliseconds(random() % 3)); break;
            default: break;
        }
        if (random() % 10 == 0) {
            ASSERT_TRUE(queue.RunUntil([&] { return !slot.Busy(); }));
            if (lastStarted >= 0) {
                ASSERT_FALSE(delivered.empty());
                EXPECT_EQ(delivered.back(), lastStarted);
            }
            EXPECT_EQ(events.back(), "idle");
        }
    }
    ASSERT_TRUE(queue.RunUntil([&] { return !slot.Busy(); }));
    EXPECT_FALSE(overlapped);
    EXPECT_GT(shared, 0);
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i], i % 2 == 0 ? "busy" : "idle") << i;
}

}  // namespace
}  // namespace korvale
