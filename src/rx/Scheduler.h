#pragma once
// The frame clock the reactive operators run on: the frame loop ticks it once per frame with the frame
// number and the game time, and due frame tasks and timers run then. Single-threaded.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "rx/Disposable.h"

namespace Rx {

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of the running scene; a process-wide fallback when no scene has installed one.
    static Scheduler& Current();
    static void SetCurrent(Scheduler* scheduler);

    int64_t FrameCount() const { return frame; }
    double Time() const { return time; }
    double UnscaledTime() const { return unscaledTime; }

    // Runs the action at the tick of the given frame (or the first tick after it).
    Disposable AtFrame(int64_t dueFrame, std::function<void()> action);
    // Runs the action at the first tick whose game time (or unscaled time) is at or past the given one.
    Disposable AtTime(double dueTime, std::function<void()> action, bool unscaled = false);

    // Called by the frame loop at the start of each frame.
    void SetClock(int64_t frameCount, double gameTime, double unscaledGameTime);
    // Called by the frame loop after the frame's updates: runs every due task, in the order they were
    // scheduled. Tasks scheduled while running wait for a later frame. Returns how many ran.
    size_t RunDue();
    // f(dueFrame, dueTime, unscaled) for each task still waiting (headless time jumps look ahead).
    template <class F>
    void VisitWaiting(F&& f) const {
        for (const Task& task : tasks)
            if (!*task.cancelled) f(task.dueFrame, task.dueTime, task.unscaled);
    }
    void Tick(int64_t frameCount, double gameTime, double unscaledGameTime) {
        SetClock(frameCount, gameTime, unscaledGameTime);
        RunDue();
    }

    size_t PendingCount() const { return tasks.size(); }

    // Receives the message of a task that threw; without a handler the error propagates.
    void SetErrorHandler(std::function<void(const char*)> handler) { onError = std::move(handler); }

private:
    struct Task {
        int64_t dueFrame;
        double dueTime;
        bool unscaled;
        std::function<void()> action;
        std::shared_ptr<const bool> cancelled;  // the flag of the handle AtFrame/AtTime returned
    };
    bool IsDue(const Task& task) const;
    Disposable Schedule(int64_t dueFrame, double dueTime, bool unscaled, std::function<void()> action);

    int64_t frame = 0;
    double time = 0;
    double unscaledTime = 0;
    std::vector<Task> tasks;
    std::vector<Task> running;  // the due tasks of the RunDue under way, kept for its storage
    std::function<void(const char*)> onError;
};

}  // namespace Rx
