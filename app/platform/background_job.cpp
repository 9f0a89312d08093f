#include "app/platform/background_job.h"

#include <QMetaObject>

BackgroundJob::BackgroundJob()
    : slot_(
          // Queued calls to this object are dropped once it is gone.
          [this](std::function<void()> call) {
              QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
          },
          {[this] { emit Busy(); }, [this] { emit Idle(); }}) {}
