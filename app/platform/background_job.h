#pragma once
// The window's side of korvale::WorkSlot: one work at a time on a thread of
// its own, whose deliveries and events are run on the window's thread.

#include <QObject>
#include <functional>

#include "analysis/base/work_slot.h"

class BackgroundJob : public QObject {
    Q_OBJECT
public:
    using Delivery = korvale::WorkSlot::Delivery;
    using Send = korvale::WorkSlot::Send;
    using Work = korvale::WorkSlot::Work;

    BackgroundJob();

    // Starts `work` once the work before, cancelled now, has left. `done`
    // gets what the work handed back, or a delivery that throws its failure;
    // neither `done` nor anything sent is called once the work was cancelled.
    void Start(Work work, std::function<void(const Delivery&)> done) { slot_.Start(std::move(work), std::move(done)); }
    // Stops the work soon, and drops what it would still hand back.
    void Cancel() { slot_.Cancel(); }
    bool Running() const { return slot_.Running(); }
    // A cancelled work is still winding down.
    bool Stopping() const { return slot_.Stopping(); }
    // How much of the running work is done, 0 to korvale::WorkProgress::kWhole.
    int Done() const { return slot_.Done(); }
    korvale::WorkSlot& Slot() { return slot_; }

signals:
    // A worker took up a work: what the works read must stay as it is.
    void Busy();
    // Every worker has left and none waits: what they read may change.
    void Idle();

private:
    korvale::WorkSlot slot_;
};
