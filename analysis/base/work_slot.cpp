#include "analysis/base/work_slot.h"

#include <exception>
#include <utility>

namespace korvale {

WorkSlot::WorkSlot(Post post, Events events) : post_(std::move(post)), events_(std::move(events)) {}

WorkSlot::~WorkSlot() {
    Cancel();
    if (worker_.joinable()) worker_.join();
}

void WorkSlot::Start(Work work, Finish done) {
    Cancel();
    current_ = std::make_unique<Job>(Job{std::move(work), std::move(done), ++generation_, nullptr});
    if (!busy_) {
        busy_ = true;
        if (events_.busy) events_.busy();
    }
    // A worker still alive was just cancelled: this work begins when it has left.
    if (!worker_.joinable()) Launch();
}

void WorkSlot::Cancel() {
    if (!current_) return;
    if (current_->progress) current_->progress->Cancel();
    current_.reset();
    // Whatever the cancelled work still posts is dropped.
    ++generation_;
}

void WorkSlot::Launch() {
    Job& job = *current_;
    job.progress = std::make_shared<WorkProgress>();
    job.progress->SetReportHookForTest(reportHookForTest_);
    worker_ = std::thread([this, work = job.work, progress = job.progress, generation = job.generation] {
        Delivery delivery;
        bool delivered = true;
        try {
            delivery = work(*progress, [this, generation](Delivery sent) {
                post_([this, generation, sent = std::move(sent)] { Deliver(generation, sent); });
            });
        } catch (const WorkCancelled&) {
            delivered = false;
        } catch (...) {
            delivery = [failure = std::current_exception()] { std::rethrow_exception(failure); };
        }
        // The worker's last act: after this it touches nothing the owner has.
        post_([this, generation, delivered, delivery = std::move(delivery)] { Left(generation, delivered, delivery); });
    });
}

void WorkSlot::Deliver(int generation, Delivery delivery) {
    if (generation == generation_) delivery();
}

void WorkSlot::Left(int generation, bool delivered, Delivery delivery) {
    // The thread has returned from its work, so this waits no longer than its end.
    worker_.join();
    if (current_ && current_->generation == generation) {
        const Finish done = std::move(current_->done);
        current_.reset();
        if (delivered) done(delivery);
    }
    // A work started meanwhile, or by `done`, waits for no one now.
    if (current_ && !current_->progress && !worker_.joinable()) {
        Launch();
        return;
    }
    if (Busy() || !busy_) return;
    busy_ = false;
    if (events_.idle) events_.idle();
}

}  // namespace korvale
