#include "rx/Scheduler.h"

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

Disposable Scheduler::AtFrame(int64_t dueFrame, std::function<void()> action) {
    auto cancelled = std::make_shared<bool>(false);
    tasks.push_back(Task{dueFrame, 0, false, std::move(action), cancelled});
    return Disposable([cancelled] { *cancelled = true; });
}

Disposable Scheduler::AtTime(double dueTime, std::function<void()> action, bool unscaled) {
    auto cancelled = std::make_shared<bool>(false);
    tasks.push_back(Task{0, dueTime, unscaled, std::move(action), cancelled});
    return Disposable([cancelled] { *cancelled = true; });
}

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
    if (!anyDue) return 0;

    std::vector<Task> due;
    std::vector<Task> waiting;
    waiting.reserve(tasks.size());
    for (auto& task : tasks) {
        if (*task.cancelled) continue;
        (IsDue(task) ? due : waiting).push_back(std::move(task));
    }
    tasks = std::move(waiting);
    size_t ran = 0;
    for (auto& task : due) {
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
    return ran;
}

}  // namespace Rx
