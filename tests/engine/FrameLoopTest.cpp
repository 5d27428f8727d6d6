/*
 * Tests how the frame loop treats work still running on other threads. A loop told to await work
 * holds each frame until the work has ended and throws if that takes too long, while a loop
 * without that setting runs on regardless. The work is a thread the test releases by hand, and its
 * completion notes the frame it ran in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

using namespace std::chrono_literals;

// Work on another thread that ends only when the test lets it, the way a save on a busy machine ends
// whenever the writer thread gets the processor.
class HeldWork {
public:
    // BeginWork is called here and not on the new thread, so the work already counts when the
    // constructor returns. The thread keeps references to the scene and the counter, so both must
    // be declared before this object.
    HeldWork(Engine::Dispatcher& dispatcher, bool withCompletion, int64_t& ranInFrame, const Engine::Scene& scene)
        : dispatcher(dispatcher) {
        dispatcher.BeginWork();
        worker = std::thread([this, withCompletion, &ranInFrame, &scene] {
            release.get_future().wait();
            // The pause makes it likely that Step starts while the work is still going on, even
            // though the test has released it already.
            std::this_thread::sleep_for(20ms);
            if (withCompletion)
                this->dispatcher.PostCompletion([&ranInFrame, &scene] { ranInFrame = scene.time().frameCount; });
            else
                this->dispatcher.EndWork();
        });
    }
    // Without the release, join would wait for ever on a thread that is itself still waiting.
    ~HeldWork() {
        Release();
        worker.join();
    }
    void Release() {
        // Setting a promise twice throws, and the destructor releases again after a test already
        // has, hence the flag.
        if (!released) release.set_value();
        released = true;
    }

private:
    Engine::Dispatcher& dispatcher;
    std::promise<void> release;
    bool released = false;
    std::thread worker;
};

TEST(FrameLoopTest, AHeadlessFrameWaitsForTheWorkUnderWay) {
    struct Case {
        const char* name;
        bool withCompletion;
    } cases[] = {{"a completion to run", true}, {"nothing to post", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Scene scene;
        Engine::FrameLoop loop(scene);
        loop.AwaitWorkBeforeEachFrame(30s);
        int64_t ranInFrame = -1;
        HeldWork work(scene.dispatcher(), c.withCompletion, ranInFrame, scene);
        work.Release();
        loop.Step();
        EXPECT_EQ(scene.dispatcher().WorkUnderWay(), 0u);
        // A completion runs in frame 1, the frame that waited for it; without one the initial -1
        // stays.
        EXPECT_EQ(ranInFrame, c.withCompletion ? 1 : -1) << "the completion runs in the first frame after the work";
    }
}

TEST(FrameLoopTest, AWindowFrameDoesNotWait) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    int64_t ranInFrame = -1;
    HeldWork work(scene.dispatcher(), true, ranInFrame, scene);
    loop.StepFrames(3);
    EXPECT_EQ(scene.time().frameCount, 3);
    // The work is still held after three frames, which shows that none of them waited.
    EXPECT_EQ(scene.dispatcher().WorkUnderWay(), 1u);
    EXPECT_EQ(ranInFrame, -1);
    work.Release();
    ASSERT_TRUE(scene.dispatcher().WaitForWork(30s));
    loop.Step();
    // Three frames had already run, so the completion is drained in the fourth.
    EXPECT_EQ(ranInFrame, 4);
}

TEST(FrameLoopTest, WorkPastTheDeadlineStopsTheRunLoudly) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    loop.AwaitWorkBeforeEachFrame(50ms);
    int64_t ranInFrame = -1;
    // Not released until it is destroyed, so the 50 ms deadline is sure to pass during Step.
    HeldWork work(scene.dispatcher(), true, ranInFrame, scene);
    Engine::LogCapture log;
    EXPECT_THROW(loop.Step(), std::runtime_error);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "1 operations on other threads did not finish"));
    EXPECT_EQ(scene.time().frameCount, 0) << "the frame did not go on without the work";
}

}  // namespace
