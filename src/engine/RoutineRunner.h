#pragma once
// Runs the routines of one scene: resumes each when its wait is over, once per frame, and stops those
// whose owner stopped them or went away. A routine that throws is logged and dropped.

#include <cstdint>
#include <vector>

#include "engine/Routine.h"
#include "engine/Time.h"

namespace Engine {

class Component;

using RoutineId = uint64_t;

class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time(time) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine at once up to its first wait. Returns 0 when it finished without waiting.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    // Resumes the routines whose wait is over; returns how many were resumed, leaving out the resumes
    // of routines that only redraw until a moment still ahead (they change nothing but the picture).
    size_t Tick();

    // What the routines wait for, for headless time jumps: f(resumeFrame, resumeTime, unscaled, polls)
    // for each waiting routine, where polls says it waits for a condition checked every frame. A routine
    // that only redraws until a moment is reported as waiting for that moment; one waiting for input
    // waits for nothing the frames could bring, unless its condition already holds.
    template <class F>
    void VisitWaits(F&& f) const {
        for (const Entry& e : entries) {
            if (e.stopped) continue;
            const RoutineWait& wait = e.handle.promise().wait;
            if (e.redrawOnlyUntil >= 0) f(e.resumeFrame, e.redrawOnlyUntil, e.unscaled, false);
            else if (wait.conditionAwaitsInput && !wait.condition()) continue;
            else f(e.resumeFrame, e.resumeTime, e.unscaled, static_cast<bool>(wait.condition));
        }
    }

private:
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        double resumeTime;
        bool unscaled;
        int64_t resumeFrame;
        bool stopped;
        double redrawOnlyUntil = -1;
    };
    // Resumes the entry's coroutine; returns false when it is done (finished, failed or stopped).
    bool Resume(size_t index);
    void Arm(Entry& entry);
    void Collect();

    const Time& time;
    std::vector<Entry> entries;
    RoutineId nextId = 1;
    int running = 0;
};

}  // namespace Engine
