/*
 * Checks how coroutines started on a component run: up to their first wait inside StartRoutine,
 * then onwards from the frames that the loop steps. The tests write to a shared journal or counter
 * and compare it between steps, which shows the exact frame of each resumption. They also cover
 * the ways a routine ends: by finishing, being stopped, losing its active owner or throwing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

class Host : public Engine::Component {};

class RoutineTest : public ::testing::Test {
protected:
    // The order of these members matters, as they are initialised from top to bottom: the loop
    // needs the scene, and the object and host are made from it.
    std::vector<std::string> journal;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    Engine::GameObject& object = scene.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenWaitsInGameTime) {
    // The lambda stays a named local because its coroutine reads the captures through it after
    // each wait; a temporary would be gone by then.
    auto routine = [this]() -> Engine::Routine {
        journal.push_back("begin");
        co_await Engine::WaitSeconds{1.0};
        journal.push_back("after 1s at " + std::to_string(scene.time().frameCount));
        co_await Engine::WaitFrames{2};
        journal.push_back("after 2 frames at " + std::to_string(scene.time().frameCount));
    };
    host.StartRoutine(routine());
    EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
    loop.StepFrames(59, 1.0 / 60);
    EXPECT_EQ(journal.size(), 1u);
    loop.Step(1.0 / 60);
    EXPECT_EQ(journal.back(), "after 1s at 60");
    loop.StepFrames(2);
    EXPECT_EQ(journal.back(), "after 2 frames at 62");
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, TimeScaleSpeedsGameTimeWaitsButNotRealOnes) {
    // Two routines rather than one with a wait in each branch: clang 14 crashes splitting that coroutine at -O3.
    auto gameWait = [this]() -> Engine::Routine {
        co_await Engine::WaitSeconds{1.0};
        journal.push_back("game");
    };
    auto realWait = [this]() -> Engine::Routine {
        co_await Engine::WaitRealSeconds{1.0};
        journal.push_back("real");
    };
    scene.time().timeScale = 2;
    host.StartRoutine(gameWait());
    host.StartRoutine(realWait());
    loop.RunFor(1.0, 0.1);  // one second of game time is half a real second
    EXPECT_EQ(journal, (std::vector<std::string>{"game"}));
    // Game time now stands at 2.2 s, which at double speed is 1.1 s of real time, so the real wait
    // of 1 s is over.
    loop.RunFor(1.2, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"game", "real"}));
}

TEST_F(RoutineTest, ZeroWaitStillYieldsAFrame) {
    int counter = 0;
    auto routine = [&]() -> Engine::Routine {
        ++counter;
        co_await Engine::WaitSeconds{0};
        ++counter;
    };
    host.StartRoutine(routine());
    EXPECT_EQ(counter, 1);
    loop.Step();
    EXPECT_EQ(counter, 2);
}

TEST_F(RoutineTest, StopsWhenOwnerIsDisabledOrStopped) {
    int ticks = 0;
    auto forever = [&]() -> Engine::Routine {
        while (true) {
            ++ticks;
            co_await Engine::WaitFrames{1};
        }
    };
    auto id = host.StartRoutine(forever());
    loop.StepFrames(3);
    // One tick comes from StartRoutine itself and one from each of the three frames. The restart
    // below adds the fifth at once, before the object goes inactive.
    EXPECT_EQ(ticks, 4);
    host.StopRoutine(id);
    loop.StepFrames(3);
    EXPECT_EQ(ticks, 4);
    host.StartRoutine(forever());
    object.SetActive(false);
    loop.StepFrames(3);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(host.StartRoutine(forever()), 0u);  // inactive components start nothing
}

TEST_F(RoutineTest, WaitUntilAndFailures) {
    bool open = false;
    auto gate = [&]() -> Engine::Routine {
        co_await Engine::WaitUntil{[&] { return open; }};
        journal.push_back("through");
        throw std::runtime_error("broken step");
    };
    Engine::LogCapture capture;
    host.StartRoutine(gate());
    loop.StepFrames(3);
    EXPECT_TRUE(journal.empty());
    open = true;
    // The gate looks at its condition again in this frame. The exception thrown after it ends up
    // in the log instead of leaving Step, and the routine is dropped.
    loop.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"through"}));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::ERROR, "broken step"));
    EXPECT_EQ(scene.routines().Count(), 0u);
}

}  // namespace
