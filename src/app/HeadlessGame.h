#pragma once
// The whole game without a window: the real scene with chosen services, stepped frame by frame with a
// fixed step, driven by clicks and drags on views found by their path in the scene
// ("BoardPage/DiceTable/Dice2"), and read back through labels and animator parameters. Before each
// frame it waits for the saves and HTTP requests under way, so a run gives the same frames on any
// machine at any load. Its device clock and advert timing follow game time; with a seed the clock
// starts at REPLAY_START, so the same seed and the same clicks replay the same run, saves included.
// Scenario tests and the --headless command line use it.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/LaunchOptions.h"
#include "app/SceneDescription.h"
#include "engine/FrameLoop.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "rx/Disposable.h"

namespace App {

class GlobalModelPresenter;

class HeadlessGame {
public:
    struct Setup {
        LaunchOptions options;
        std::filesystem::path dataDir;     // empty: preferences in memory only
        std::filesystem::path contentDir;  // empty: the bundled content
        // Runs after the default services are installed, to replace some (a fixed clock, a fake store).
        std::function<void(Engine::Scene&)> configureServices;
        // Whether the start-up driver begins by itself on the first frame, as in the shipped game. Off,
        // a run brings up only what it asks for (LoadConfiguration, StartUp).
        bool runStartUp = false;
        // Each frame first waits for the saves and HTTP requests under way; a wait this long is a fault.
        std::chrono::seconds workDeadline{60};
        // Time jumps: StepJumping and RunFor pass over the frames in which nothing would happen (no
        // input, nothing pending, no routine, timer, motion or tween end, advert load, heart refill or
        // day turn due), moving the clock as stepping them would. The run is the same, frame count
        // included.
        bool timeJumps = false;
    };

    // Where a seeded run's device clock starts: 2026-01-01 00:00 UTC.
    static constexpr int64_t REPLAY_START = 1767225600;

    explicit HeadlessGame(Setup setup);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
    ~HeadlessGame();

    Engine::Scene& scene() { return *gameScene; }
    const CoreObjects& core() const { return objects; }

    // --- Stepping ---
    void Step(int frames = 1);
    // Frames of another length than the fixed step (a simulator lets a slow frame carry a wait).
    void Step(int frames, double frameSeconds);
    void RunFor(double seconds);
    // Steps until the condition holds; false when it did not within maxFrames of game time.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);
    // One frame, then (with time jumps) the quiet frames after it, at most maxFrames in all; returns
    // how many frames went by.
    int64_t StepJumping(int64_t maxFrames);
    // With time jumps: passes over at most maxFrames quiet frames; returns how many. With a stop, the
    // jump also ends with the first frame after which it holds (see FrameLoop::SkipQuietFrames).
    int64_t SkipQuietFrames(int64_t maxFrames);
    int64_t SkipQuietFrames(int64_t maxFrames, const Engine::FrameLoop::StopAfter& stopAfter);
    // The frame loop, for what keeps frames from being passed over (FrameLoop::Holds).
    const Engine::FrameLoop& frameLoop() const { return *loop; }
    bool TimeJumps() const { return setup.timeJumps; }
    // Frames passed over by time jumps so far.
    int64_t SkippedFrames() const { return loop->SkippedFrames(); }
    // The game was changed from outside the frames other than by Click or Drag (a button clicked
    // directly, a model set): the next frames are not passed over as quiet.
    void NoteInput() { loop->NoteInput(); }

    // --- Start-up ---
    // Fetches and loads the remote configuration; false when it did not finish within maxFrames. When
    // the start-up driver runs, this only waits for its configuration step.
    bool LoadConfiguration(int maxFrames = 600);
    // Runs the real start-up (beginning the driver when it has not begun) until the splash takes the
    // tap, signing in as a guest whenever the login panel asks; false when start-up stopped or did not
    // get there within maxFrames.
    bool StartUp(int maxFrames = 1200);
    // The start-up driver of the scene.
    GlobalModelPresenter* startUpDriver() const { return driver; }

    // --- Views ---
    Engine::GameObject* Find(const std::string& path) const;
    // Clicks the button (or toggle) at the path; false when there is none, it takes no click now, or a
    // page or popup motion hides it from the player.
    bool Click(const std::string& path);
    // A drag on the DragInput at the path, from one point to another, in reference pixels.
    bool Drag(const std::string& path, Engine::Vec2 from, Engine::Vec2 to);
    // The plain text of the label at the path (or of the first label below it); empty when none.
    std::string Text(const std::string& path) const;

    // Whether a player could touch the object: no page or popup around it is hidden.
    static bool IsReachable(const Engine::GameObject& object);

private:
    void InstallGameTime();
    // What the game waits for on the clock alone, for time jumps.
    void AddClockDueTimes();
    // --lang: the texts switch to that table once the configuration has brought the tables.
    void ChooseLanguageOnceLoaded(const std::string& language);

    Setup setup;
    std::unique_ptr<Engine::Scene> gameScene;
    std::unique_ptr<Engine::FrameLoop> loop;
    CoreObjects objects;
    GlobalModelPresenter* driver = nullptr;
    bool configurationLoaded = false;
    Rx::Disposable languageChoice;
};

}  // namespace App
