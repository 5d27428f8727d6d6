#pragma once
// Steps a scene one frame at a time: the clock advances, posted completions run, new components start,
// every active component with an Update updates, due stream timers fire, routines resume, and objects
// destroyed during the frame go away. The window steps it with real time; tests and the headless runner
// with a fixed step. A component or routine that throws is logged and the frame carries on.
//
// Headless runs can also pass over quiet frames (SkipQuietFrames): when nothing is pending and nothing
// is due, the frames up to the next due routine, stream timer, tween end or component due time would do
// nothing, so only their clock is advanced, exactly as stepping them would have advanced it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Scene.h"

namespace Engine {

class FrameLoop {
public:
    explicit FrameLoop(Scene& scene) : scene(scene) {}

    static constexpr double kDefaultStep = 1.0 / 60.0;

    void Step(double deltaSeconds = kDefaultStep);
    void StepFrames(int count, double deltaSeconds = kDefaultStep);
    // Steps until the game time has advanced by at least the given seconds.
    void RunFor(double seconds, double deltaSeconds = kDefaultStep);

    // Headless runs: each frame first waits for the work under way on other threads (saves, HTTP) to
    // post its completions, so what a frame sees depends on the game alone and never on the machine's
    // load. A wait longer than the deadline throws std::runtime_error: a stuck worker is a fault to
    // report, not a reason to step on.
    void AwaitWorkBeforeEachFrame(std::chrono::steady_clock::duration deadline) { workDeadline = deadline; }

    // --- Time jumps (headless) ---
    // Something outside the frames changed the game (a click, a drag): the next frame is not quiet.
    void NoteInput() { calmFrames = 0; }
    // A due time the scene cannot see by itself, in unscaled game time (an advert that finishes loading,
    // a heart that refills): frames are never passed over beyond it. Infinity when nothing is due.
    void AddDueSource(std::function<double()> dueUnscaled) { dueSources.push_back(std::move(dueUnscaled)); }
    // Passes over at most `limit` frames that would do nothing, advancing the clock as stepping them
    // would; returns how many were passed over. Frames are quiet when the last two frames did nothing
    // but updates, no work is pending or under way, and every awake update only follows the game's
    // state; the next due routine, timer, tween end or due source ends the jump.
    int64_t SkipQuietFrames(int64_t limit);
    // Frames passed over so far.
    int64_t SkippedFrames() const { return skippedFrames; }

private:
    void AwaitWork();
    void UpdateComponents();
    // Frames from now until the first one with something due, at most `limit` + 1; 0 when the next
    // frame must run.
    int64_t FramesUntilDue(int64_t limit);

    Scene& scene;
    std::optional<std::chrono::steady_clock::duration> workDeadline;
    std::vector<std::function<double()>> dueSources;
    int calmFrames = 0;
    double lastDelta = kDefaultStep;
    int64_t skippedFrames = 0;
    // The clock of the frames ahead, for FramesUntilDue.
    struct Ahead {
        int64_t frame;
        double time;
        double unscaledTime;
    };
    std::vector<Ahead> ahead;
};

}  // namespace Engine
