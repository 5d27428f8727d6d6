#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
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

// A pooled object taken and given back within one click (a sound that is over as it starts) leaves
// its component queued for a start that will not run: the frames after the click are as quiet as after
// any other click. Taken for good, it starts in the next frame, which then counts as activity.
class CountsStarts : public Engine::Component {
public:
    int starts = 0;
    int64_t startedInFrame = -1;

protected:
    void Start() override {
        ++starts;
        startedInFrame = scene().time().frameCount;
    }
};

TEST(FrameLoopTest, AComponentGoneInactiveBeforeItsStartHoldsNoFrame) {
    struct Case {
        const char* name;
        bool givenBack;
        // What SkipQuietFrames(10) passes over after each of the three frames following the click.
        int64_t skips[3];
    } cases[] = {
        {"taken and given back", true, {0, 10, 10}},
        {"taken for good", false, {0, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Scene scene;
        Engine::FrameLoop loop(scene);
        Engine::GameObject& pooled = scene.CreateObject("Pooled");
        auto& counter = pooled.AddComponent<CountsStarts>();
        pooled.SetActive(false);
        loop.StepFrames(3);
        EXPECT_EQ(loop.SkipQuietFrames(10), 10) << "an inactive object's queued start holds no frame";
        // The click, between two frames.
        pooled.SetActive(true);
        if (c.givenBack) pooled.SetActive(false);
        loop.NoteInput();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            loop.Step();
            EXPECT_EQ(loop.SkipQuietFrames(10), c.skips[i]);
        }
        const int64_t clickFrame = 3 + 10 + 1;
        EXPECT_EQ(counter.starts, c.givenBack ? 0 : 1);
        if (!c.givenBack) EXPECT_EQ(counter.startedInFrame, clickFrame);
        // Taken again later, it starts then, once.
        pooled.SetActive(true);
        const int64_t frame = scene.time().frameCount + 1;
        loop.StepFrames(2);
        EXPECT_EQ(counter.starts, 1);
        EXPECT_EQ(counter.startedInFrame, c.givenBack ? frame : clickFrame);
    }
}
