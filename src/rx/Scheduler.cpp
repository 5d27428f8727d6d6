/*
 * Keeps frame tasks and timers in one list in scheduling order and runs those whose frame and time
 * have both come. AtFrame and AtTime go through Schedule, which shares a disposed flag between the
 * task and the returned handle, so disposing the handle is enough to skip the task. SetClock has
 * to precede RunDue, because due checks read the stored clock.
 */
#include "rx/Scheduler.h"

#include <cstddef>
#include <exception>

namespace Rx {
namespace {
Scheduler*& CurrentSlot() {
    static Scheduler* current = nullptr;
    return current;
}
}  // namespace

Scheduler& Scheduler::Current() {
    if (CurrentSlot()) return *CurrentSlot();
    static Scheduler fallback;
    return fallback;
}

void Scheduler::SetCurrent(Scheduler* scheduler) { CurrentSlot() = scheduler; }

Disposable Scheduler::Schedule(int64_t dueFrame, double dueTime, bool unscaled, std::function<void()> action) {
    Disposable handle = Disposable::Flag();
    tasks.push_back(Task{dueFrame, dueTime, unscaled, std::move(action), handle.DisposedFlag()});
    return handle;
}

Disposable Scheduler::AtFrame(int64_t dueFrame, std::function<void()> action) {
    return Schedule(dueFrame, 0, false, std::move(action));
}

Disposable Scheduler::AtTime(double dueTime, std::function<void()> action, bool unscaled) {
    return Schedule(0, dueTime, unscaled, std::move(action));
}

// Both limits must pass; the unused one is 0. AtTime(2.5) stores dueFrame 0, so from frame 0 on
// only the clock holds it back.
bool Scheduler::IsDue(const Task& task) const {
    if (task.dueFrame > frame) return false;
    return (task.unscaled ? unscaledTime : time) >= task.dueTime;
}

void Scheduler::SetClock(int64_t frameCount, double gameTime, double unscaledGameTime) {
    frame = frameCount;
    time = gameTime;
    unscaledTime = unscaledGameTime;
}

size_t Scheduler::RunDue() {
    if (tasks.empty()) return 0;
    bool anyDue = false;
    for (const auto& task : tasks)
        if (!*task.cancelled && IsDue(task)) {
            anyDue = true;
            break;
        }
    // Cancelled tasks stay listed, and counted by PendingCount, until a pass that finds something
    // due.
    if (!anyDue) return 0;

    // The due tasks move out in order; the waiting ones close up in place, keeping their order.
    std::vector<Task> due = std::move(running);
    due.clear();
    size_t kept = 0;
    // For waiting, due, waiting, the third task moves to slot 1 and kept ends at 2.
    for (size_t i = 0; i < tasks.size(); ++i) {
        Task& task = tasks[i];
        if (*task.cancelled) continue;
        if (IsDue(task)) due.push_back(std::move(task));
        else if (kept++ != i) tasks[kept - 1] = std::move(task);
    }
    tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(kept), tasks.end());
    size_t ran = 0;
    for (auto& task : due) {
        // An earlier action in this batch may have disposed this task's handle.
        if (*task.cancelled) continue;
        ++ran;
        if (!onError) {
            task.action();
            continue;
        }
        try {
            task.action();
        } catch (const std::exception& e) {
            onError(e.what());
        }
    }
    due.clear();
    running = std::move(due);
    return ran;
}

}  // namespace Rx
