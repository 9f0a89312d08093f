#pragma once
// Two independent parts of one long work run side by side, one on this
// thread and one on a second: the progress shows the first part, then what
// is left of the second, and cancelling it stops both.

#include <functional>

#include "analysis/base/work_progress.h"

namespace korvale {

// Runs `here` on this thread with `progress` (which may be null) over its
// first `hereShare` of kWhole, and `beside` on a second thread with a
// progress of its own, shown in the rest once `here` has ended. Rethrows
// `here`'s failure before `beside`'s. A failure of `here` (a cancel too)
// cancels `beside` and waits for it; a failure of `beside` does not stop
// `here`, and is thrown once `here` has ended.
void RunBeside(WorkProgress* progress, int hereShare, const std::function<void(WorkProgress*)>& here,
               const std::function<void(WorkProgress*)>& beside);

}  // namespace korvale
