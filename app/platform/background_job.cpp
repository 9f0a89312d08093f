#include "app/platform/background_job.h"

#include <QMetaObject>
#include <exception>

BackgroundJob::~BackgroundJob() {
    Cancel();
    Join();
}

void BackgroundJob::Cancel() {
    if (progress_) progress_->Cancel();
    // Whatever the work posts from now on is dropped: a cancelled work never
    // comes back, however far it got.
    ++generation_;
    running_ = false;
}

void BackgroundJob::Join() {
    if (worker_.joinable()) worker_.join();
}

void BackgroundJob::Post(int generation, Delivery delivery) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, delivery = std::move(delivery)] {
            if (generation == generation_) delivery();
        },
        Qt::QueuedConnection);
}

void BackgroundJob::Start(Work work, std::function<void(const Delivery&)> done) {
    Cancel();
    // The work before looks at its progress often: it ends within a moment.
    Join();
    progress_ = std::make_shared<korvale::WorkProgress>();
    // What an earlier work posted, and the window had not yet seen, is dropped.
    const int generation = ++generation_;
    running_ = true;
    worker_ = std::thread([this, work = std::move(work), done = std::move(done), progress = progress_, generation] {
        Delivery delivery;
        try {
            delivery = work(*progress, [this, generation](Delivery sent) { Post(generation, std::move(sent)); });
        } catch (const korvale::WorkCancelled&) {
            return;
        } catch (...) {
            delivery = [failure = std::current_exception()] { std::rethrow_exception(failure); };
        }
        Post(generation, [this, done, delivery = std::move(delivery)] {
            Join();
            running_ = false;
            done(delivery);
        });
    });
}
