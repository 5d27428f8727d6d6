/*
 * Drives coroutines from start to destruction. Start takes over the handle and runs the routine to
 * its first wait, which Arm turns into a due frame and due time. Tick later resumes the entries
 * that are due through the same Resume step. Stopping only marks an entry; Collect destroys the
 * marked coroutines, and only while none is executing, which the running counter tracks.
 */
#include "engine/RoutineRunner.h"

#include <algorithm>

#include "engine/Log.h"

namespace Engine {
namespace {
constexpr double kTimeEpsilon = 1e-9;
}

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries)
        if (e.handle) e.handle.destroy();
}

void RoutineRunner::Arm(Entry& entry) {
    auto& wait = entry.handle.promise().wait;
    entry.unscaled = wait.unscaled;
    entry.resumeTime = (wait.unscaled ? time.unscaledTime : time.time) + wait.seconds;
    // At least one frame ahead, so a wait of zero seconds cannot resume in the same frame. Armed
    // in frame 10, WaitFrames{2} is due in frame 12.
    entry.resumeFrame = time.frameCount + std::max<int64_t>(1, wait.frames);
    entry.redrawOnlyUntil = wait.redrawOnlyUntil;
}

RoutineId RoutineRunner::Start(Component* owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return 0;
    const RoutineId id = nextId++;
    entries.push_back(Entry{id, owner, handle, 0, false, 0, false});
    if (!Resume(entries.size() - 1)) {
        Collect();
        return 0;
    }
    return id;
}

bool RoutineRunner::Resume(size_t index) {
    Routine::Handle handle = entries[index].handle;
    handle.promise().wait = RoutineWait{};
    // While this is above zero Collect does nothing, so a routine that stops itself or its owner
    // is not destroyed in the middle of its own execution.
    ++running;
    handle.resume();
    --running;
    // The vector may have grown while the routine ran; look the entry up again.
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.handle == handle; });
    if (it == entries.end()) return false;
    if (auto error = handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("[Routine] stopped by an error: ") + e.what());
        } catch (...) {
            Log::Error("[Routine] stopped by an unknown error");
        }
        it->stopped = true;
        return false;
    }
    if (handle.done() || it->stopped) {
        it->stopped = true;
        return false;
    }
    Arm(*it);
    return true;
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& e : entries)
        if (e.id == id) e.stopped = true;
    if (running == 0) Collect();
}

void RoutineRunner::StopAll(const Component* owner) {
    for (auto& e : entries)
        if (e.owner == owner) e.stopped = true;
    if (running == 0) Collect();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == id && !e.stopped; });
}

size_t RoutineRunner::Count() const {
    return std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped; });
}

size_t RoutineRunner::Tick() {
    size_t resumed = 0;
    // Routines started during this pass are appended past the count. They have already run to
    // their first wait, so they are left for a later tick.
    const size_t count = entries.size();
    for (size_t i = 0; i < count && i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (e.stopped) continue;
        if (time.frameCount < e.resumeFrame) continue;
        const double now = e.unscaled ? time.unscaledTime : time.time;
        // The tolerance keeps rounding from costing a frame: 2.9999999999 counts as having reached
        // 3.
        if (now + kTimeEpsilon < e.resumeTime) continue;
        auto& condition = e.handle.promise().wait.condition;
        if (condition && !condition()) continue;
        // A frame of a routine that only redraws until a moment is no activity of the game's.
        if (e.redrawOnlyUntil < 0 || now + kTimeEpsilon >= e.redrawOnlyUntil) ++resumed;
        Resume(i);
    }
    Collect();
    return resumed;
}

void RoutineRunner::Collect() {
    if (running > 0) return;
    // A partition rather than a remove, because the stopped entries must stay intact at the tail
    // for their handles to be destroyed. Stable, so the rest keep resuming in the order they were
    // started.
    auto done = std::stable_partition(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped; });
    for (auto it = done; it != entries.end(); ++it)
        if (it->handle) it->handle.destroy();
    entries.erase(done, entries.end());
}

}  // namespace Engine
