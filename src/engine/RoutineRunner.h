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

    void Tick();

private:
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        double resumeTime;
        bool unscaled;
        int64_t resumeFrame;
        bool stopped;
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
