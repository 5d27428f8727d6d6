#pragma once
// Steps a scene one frame at a time: the clock advances, posted completions run, new components start,
// every active component with an Update updates, due stream timers fire, routines resume, and objects
// destroyed during the frame go away. The window steps it with real time; tests and the headless runner
// with a fixed step. A component or routine that throws is logged and the frame carries on.
//
// Headless runs can also pass over quiet frames (SkipQuietFrames): when nothing is pending and nothing
// is due, the frames up to the next due routine, stream timer, tween end or component due time would do
// nothing, so only their clock is advanced, exactly as stepping them would have advanced it.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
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
    void NoteInput() {
        calmFrames = 0;
        unrest = Hold::INPUT;
    }
    // A due time the scene cannot see by itself, in unscaled game time (an advert that finishes loading,
    // a heart that refills): frames are never passed over beyond it. Infinity when nothing is due.
    void AddDueSource(std::function<double()> dueUnscaled) { dueSources.push_back(std::move(dueUnscaled)); }
    // Passes over at most `limit` frames that would do nothing, advancing the clock as stepping them
    // would; returns how many were passed over. Frames are quiet when the last two frames did nothing
    // but updates, no work is pending or under way, and every awake update only follows the game's
    // state; the next due routine, timer, tween end or due source ends the jump.
    int64_t SkipQuietFrames(int64_t limit);
    // The same, also ending the jump with the first frame after which `stopAfter(time, unscaledTime)`
    // holds (that frame is passed over too when it is quiet). The condition must stay true once it
    // holds as the clock moves on: a run waiting until a moment (RunFor, a bot's next look).
    using StopAfter = std::function<bool(double time, double unscaledTime)>;
    int64_t SkipQuietFrames(int64_t limit, const StopAfter& stopAfter);
    // Frames passed over so far.
    int64_t SkippedFrames() const { return skippedFrames; }
    // The unscaled time of the frame before the last one run or passed over (where a wait that ends
    // with a frame tells whether that frame was the first past a boundary).
    double PreviousUnscaledTime() const { return previousUnscaledTime; }

    // Why the frame after a run frame could not be passed over, counted at each SkipQuietFrames that
    // passed over none: what keeps a headless run from jumping.
    enum class Hold : int {
        // Within the last two frames (the frame after must let the updates follow it):
        INPUT,               // a click, a drag, a change made from outside the frames
        COMPLETIONS,         // posted completions ran
        STARTS,              // components started
        TIMERS,              // stream timers fired
        ROUTINES,            // routines resumed
        DESTROYS,            // objects were destroyed
        // Ahead:
        WORK,                // completions posted or work under way on other threads
        STARTING_OR_DESTROYING,
        EVERY_FRAME_UPDATE,  // an awake update that needs every frame (counted by type below)
        POLLING_ROUTINE,     // a routine waiting for a condition
        ROUTINE_DUE,         // a routine resumes in the next frame
        TIMER_DUE,           // a stream timer fires in the next frame
        DUE_TIME,            // a component's or a due source's moment is the next frame
        LIMIT,               // the caller allowed no frame (a bot about to look, the end of a wait)
        COUNT,
    };
    static const char* ToString(Hold hold);
    const std::array<int64_t, static_cast<size_t>(Hold::COUNT)>& Holds() const { return holds; }
    // The EVERY_FRAME_UPDATE and DUE_TIME holds by the type of the component behind them ("due source"
    // for a due source), most first.
    std::vector<std::pair<std::string, int64_t>> HeldBy() const;

private:
    // Whether the queued component's start will run: one that went inactive again before its turn or
    // has started already is passed over (it is queued anew when it is next enabled).
    static bool WillStart(const Component* c);
    void AwaitWork();
    void UpdateComponents();
    // Frames from now that may be passed over: those before the first one with something due, at most
    // `limit`, and up to the first after which stopAfter holds; 0 when the next frame must run (`why`).
    int64_t QuietFramesAhead(int64_t limit, const StopAfter* stopAfter, Hold& why);
    // Extends `ahead` to `count` frames, advanced exactly as Step advances the clock.
    void LookAhead(size_t count);

    Scene& scene;
    std::optional<std::chrono::steady_clock::duration> workDeadline;
    std::vector<std::function<double()>> dueSources;
    int calmFrames = 0;
    // What made the last frame that was not calm so.
    Hold unrest = Hold::INPUT;
    double lastDelta = kDefaultStep;
    double previousUnscaledTime = 0;
    int64_t skippedFrames = 0;
    std::array<int64_t, static_cast<size_t>(Hold::COUNT)> holds{};
    std::unordered_map<std::type_index, int64_t> heldBy;
    // The clock of the frames ahead, for QuietFramesAhead.
    struct Ahead {
        int64_t frame;
        double time;
        double unscaledTime;
    };
    std::vector<Ahead> ahead;
};

}  // namespace Engine
