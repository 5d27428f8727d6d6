/*
 * Checks two duties of the FrameLoop: calling Update in the order of the object tree, and passing
 * over quiet frames without changing any result. For the first, recorders write their names into a
 * log that is compared with the tree after objects are moved, added, put to sleep or destroyed.
 * For the second, the same case is run once frame by frame and once with SkipQuietFrames after
 * each Step, and both runs must agree on the frame and the clocks of an event. The last tests
 * check what holds a frame back and how that is counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <limits>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "rx/Scheduler.h"
#include "tween/Tweener.h"

namespace {

// --- Which components the frame loop calls ---

class Recorder : public Engine::Component {
public:
    Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    // Runs inside this component's Update, after its name is logged, so a test can change the
    // scene in the middle of a frame. An empty function means that the recorder only logs.
    std::function<void()> onUpdate;
    // Lets a test put the recorder to sleep from outside; it then gets no Update until WakeUpdates
    // is called on it.
    void Sleep() { SleepUpdates(); }

protected:
    void Update() override {
        log.push_back(name);
        if (onUpdate) onUpdate();
    }

private:
    std::vector<std::string>& log;
    std::string name;
};

// Has no Update of its own, so the loop has nothing to call on it. The tests put it between
// recorders to show that it does not disturb their order.
class NoUpdate : public Engine::Component {};

TEST(UpdateDispatchTest, UpdatesFollowTheTreeOrderAsItChanges) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    std::vector<std::string> log;
    auto& a = scene.CreateObject("A");
    auto& b = scene.CreateObject("B");
    a.AddComponent<NoUpdate>();
    a.AddComponent<Recorder>(log, "a");
    auto& child = b.CreateChild("Child");
    child.AddComponent<Recorder>(log, "child");
    // Added after the child's recorder, yet expected before it: the place in the tree decides, not
    // the order of adding.
    b.AddComponent<Recorder>(log, "b");
    loop.StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "child", "a", "b", "child"}));

    log.clear();
    b.SetSiblingIndex(0);  // B and its child now come first
    child.SetParent(a);    // the child goes under A, after A's components
    loop.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "child"}));
}

// The names of the recorders below the object, in the tree's order (an object's components, then its
// children's): the order the frame must call them in.
void TreeOrder(const Engine::GameObject& object, const std::vector<std::pair<Engine::Component*, std::string>>& names,
               std::vector<std::string>& out) {
    // Component pointers are only compared here. Those that are not in the list of names, such as
    // a NoUpdate, add nothing to the result.
    for (const auto& c : object.components())
        for (const auto& [component, name] : names)
            if (component == c.get()) out.push_back(name);
    for (const auto& child : object.children()) TreeOrder(*child, names, out);
}

TEST(UpdateDispatchTest, ObjectsMovedAroundKeepTheTreeOrder) {
    // A die raised and put back moves one object a frame; a page rebuilt moves many at once, one inside
    // another, or moves an object and destroys it in the same frame.
    struct Case {
        const char* name;
        int movesPerFrame;
        bool destroyOne;
    };
    const Case cases[] = {
        {"one move a frame", 1, false},
        {"a few moves a frame", 3, false},
        {"more moves than are followed one by one", 12, false},
        {"a moved object destroyed in the same frame", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Scene scene;
        Engine::FrameLoop loop(scene);
        std::vector<std::string> log;
        std::vector<std::pair<Engine::Component*, std::string>> names;
        std::vector<Engine::GameObject*> objects;
        // The fixed seed makes a failure repeatable, and as each case starts a fresh engine, all
        // of them begin with the same tree.
        std::mt19937 random(7);
        for (int i = 0; i < 24; ++i) {
            // Every third object goes under the root and the others under a random earlier one,
            // which gives chains of different depth. As a parent is always older than its child,
            // no cycle can arise.
            Engine::GameObject& parent = objects.empty() || i % 3 == 0 ? scene.Root() : *objects[random() % objects.size()];
            auto& object = parent.CreateChild("O" + std::to_string(i));
            // The remainders mix the kinds of object: number 5 gets no component at all, number 20
            // only a NoUpdate, and number 21 two recorders, whose order within one object is then
            // checked as well.
            if (i % 4 == 0) object.AddComponent<NoUpdate>();
            if (i % 5 != 0) names.emplace_back(&object.AddComponent<Recorder>(log, "r" + std::to_string(i)), "r" + std::to_string(i));
            if (i % 7 == 0) names.emplace_back(&object.AddComponent<Recorder>(log, "s" + std::to_string(i)), "s" + std::to_string(i));
            objects.push_back(&object);
        }
        loop.StepFrames(2);
        for (int frame = 0; frame < 60; ++frame) {
            for (int m = 0; m < c.movesPerFrame; ++m) {
                Engine::GameObject& object = *objects[random() % objects.size()];
                Engine::GameObject& target = *objects[random() % objects.size()];
                bool below = false;
                // Walks from the target up to the root. The flag is set when the object is the
                // target itself or one of its ancestors, since hanging it below itself would close
                // a loop in the tree. Such a pair gets a new sibling index instead.
                for (const Engine::GameObject* p = &target; p; p = p->parent()) below = below || p == &object;
                if (random() % 2 == 0 && !below)
                    object.SetParent(target);
                else
                    object.SetSiblingIndex(static_cast<int>(random() % 4));
            }
            // Happens in frames 5, 15 and so on up to 55, after that frame's random moves.
            if (c.destroyOne && frame % 10 == 5) {
                Engine::GameObject* gone = objects[random() % objects.size()];
                // Moving it first makes sure that the destroyed object is also among those moved
                // in this frame.
                gone->SetSiblingIndex(0);
                // Drops the object and everything below it from the list. This follows parent
                // pointers, so it has to happen while the subtree is still alive.
                std::erase_if(objects, [&](Engine::GameObject* o) {
                    for (const Engine::GameObject* p = o; p; p = p->parent())
                        if (p == gone) return true;
                    return false;
                });
                // A recorder goes when its object is no longer listed. It reads gameObject() of
                // components about to be freed, so it must come after the objects are filtered and
                // before DestroyImmediate.
                std::erase_if(names, [&](const auto& entry) {
                    return std::none_of(objects.begin(), objects.end(),
                                        [&](Engine::GameObject* o) { return &entry.first->gameObject() == o; });
                });
                scene.DestroyImmediate(*gone);
                // An empty list would make the next random pick divide by zero.
                if (objects.empty()) break;
            }
            log.clear();
            loop.Step();
            std::vector<std::string> expected;
            // Read from the tree as it stands after the step; the recorders change nothing in it,
            // so it is the order that the step had to follow.
            TreeOrder(scene.Root(), names, expected);
            ASSERT_EQ(log, expected) << "frame " << frame;
        }
    }
}

TEST(UpdateDispatchTest, ComponentsAddedLaterTakeTheirPlaceInTheTree) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    std::vector<std::string> log;
    scene.CreateObject("A").AddComponent<NoUpdate>();
    auto& b = scene.CreateObject("B");
    b.AddComponent<Recorder>(log, "b");
    loop.Step();  // from now on the scene knows NoUpdate has no Update
    auto& plain = scene.CreateObject("Plain");
    plain.AddComponent<NoUpdate>();
    plain.SetSiblingIndex(0);                     // nothing that updates moved
    plain.AddComponent<Recorder>(log, "plain");   // an update arrives, first in the tree
    b.CreateChild("Late").AddComponent<Recorder>(log, "late");
    // The frame in which the new components start is left out of the comparison; the order is
    // checked on the one after it.
    loop.Step();
    log.clear();
    loop.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"plain", "b", "late"}));
}

TEST(UpdateDispatchTest, SleepingAndDestroyedComponentsAreLeftOut) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    std::vector<std::string> log;
    auto& first = scene.CreateObject("First").AddComponent<Recorder>(log, "first");
    auto& doomed = scene.CreateObject("Doomed");
    doomed.AddComponent<Recorder>(log, "doomed");
    auto& sleeper = scene.CreateObject("Sleeper").AddComponent<Recorder>(log, "sleeper");
    loop.Step();
    log.clear();

    // The cases share one scene and build on each other, so their order counts: the second relies
    // on the sleep begun in the first, and the last on the destruction before it.
    struct Case {
        const char* name;
        std::function<void()> duringFirst;
        std::vector<std::string> expected;
    } cases[] = {
        {"asleep", [&] { sleeper.Sleep(); }, {"first", "doomed"}},
        {"still asleep", {}, {"first", "doomed"}},
        // Woken by an update that comes before it: it updates in the same frame.
        {"woken earlier in the frame", [&] { sleeper.WakeUpdates(); }, {"first", "doomed", "sleeper"}},
        // Destroyed at once by an earlier update: freed, never called again.
        {"destroyed in the frame", [&] { scene.DestroyImmediate(doomed); }, {"first", "sleeper"}},
        {"after the destruction", {}, {"first", "sleeper"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // First comes before the other two in the tree, so whatever it does in its Update takes
        // effect before their turn in the same frame. The empty function of two cases leaves the
        // frame undisturbed.
        first.onUpdate = c.duringFirst;
        log.clear();
        loop.Step();
        EXPECT_EQ(log, c.expected);
    }
}

TEST(UpdateDispatchTest, AnAnimatorWakesTheMotionsFollowingIt) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    std::vector<std::string> log;
    auto& object = scene.CreateObject("View");
    auto& animator = object.AddComponent<Engine::Animator>();
    auto& follower = object.AddComponent<Recorder>(log, "follower");
    animator.AddFollower(&follower);
    loop.Step();
    // The follower has to sleep first, or it would be called anyway and the wake-up could not be
    // told apart from an ordinary frame.
    follower.Sleep();
    log.clear();
    loop.StepFrames(3);
    EXPECT_TRUE(log.empty());
    animator.SetBool("isOpened", true);
    loop.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"follower"}));
    animator.RemoveFollower(&follower);
    // The change above left the follower awake, so it is put to sleep again. With the link
    // removed, the next change of the flag must not wake it.
    follower.Sleep();
    animator.SetBool("isOpened", false);
    log.clear();
    loop.Step();
    EXPECT_TRUE(log.empty());
}

// --- Time jumps ---

class Waiter : public Engine::Component {
public:
    explicit Waiter(std::function<Engine::Routine()> make) : make(std::move(make)) {}
    void Begin() { StartRoutine(make()); }

private:
    std::function<Engine::Routine()> make;
};

// A component that must see every frame while it is awake, and says so.
class Counter : public Engine::Component {
public:
    int frames = 0;

protected:
    // UpdateNeedsEveryFrame is not overridden here, and with the inherited answer an awake Counter
    // keeps the loop from passing over any frame.
    void Update() override { ++frames; }
};

// Applies its rule in Update once the clock reaches the due time; quiet frames before it leave it idle.
class DueWatcher : public Engine::Component {
public:
    DueWatcher(double due, std::function<void()> mark) : due(due), mark(std::move(mark)) {}
    // Answering false lets a jump pass over this component's updates. The due time must then reach
    // the loop in another way, here through AddDueSource, or a jump could go past it.
    bool UpdateNeedsEveryFrame() const override { return false; }

protected:
    void Update() override {
        // Stays true on each frame after the due time, so mark is called again and again; RunCase
        // keeps the first call only.
        if (scene().time().unscaledTime >= due) mark();
    }

private:
    double due;
    std::function<void()> mark;
};

// The frame (and clock) at which something happened, in one scene run stepped or jumped.
struct Seen {
    // A value of -1 means that the event has not happened.
    int64_t frame = -1;
    double time = 0;
    double unscaledTime = 0;
    // The clocks are compared exactly, without a tolerance: a jump has to leave the very same sums
    // behind as the single steps would.
    bool operator==(const Seen&) const = default;
};

// Sets up the case in a scene, then steps 200 frames (jumping over quiet ones when asked); returns when
// the case's event happened and how many frames were passed over.
struct CaseRun {
    // The first two are compared between the stepped and the jumped run; the skipped count shows
    // whether the run jumped at all.
    Seen seen;
    Seen end;
    int64_t skipped = 0;
};

using Arrange = std::function<void(Engine::Scene&, Engine::FrameLoop&, Waiter&, std::function<void()> mark)>;

CaseRun RunCase(const Arrange& arrange, bool jump) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    CaseRun run;
    auto mark = [&] {
        // Only the first call counts, as the frame is no longer negative after it.
        if (run.seen.frame < 0) run.seen = {scene.time().frameCount, scene.time().time, scene.time().unscaledTime};
    };
    auto& waiter = scene.CreateObject("Waiter").AddComponent<Waiter>([] { return Engine::Routine(); });
    // Lets the waiter start and the scene settle before the case is set up, so each case begins at
    // frame 3.
    loop.StepFrames(3);
    arrange(scene, loop, waiter, mark);
    int64_t frames = 0;
    while (frames < 200) {
        loop.Step();
        ++frames;
        // Passed-over frames count like stepped ones, and the limit keeps the sum from exceeding
        // 200. Both runs therefore end at frame 203, whatever was jumped.
        if (jump) frames += loop.SkipQuietFrames(200 - frames);
    }
    run.end = {scene.time().frameCount, scene.time().time, scene.time().unscaledTime};
    run.skipped = loop.SkippedFrames();
    return run;
}

// One routine per kind of wait: clang 14 crashes splitting a coroutine with a wait in each branch at -O3.
Engine::Routine WaitGameTimeThenMark(std::function<void()> mark, double seconds) {
    // The parameters are taken by value and so live in the coroutine itself, which lets callers
    // pass temporaries although the routine resumes many frames later.
    co_await Engine::WaitSeconds{seconds};
    mark();
}

Engine::Routine WaitRealTimeThenMark(std::function<void()> mark, double seconds) {
    co_await Engine::WaitRealSeconds{seconds};
    mark();
}

TEST(TimeJumpTest, AJumpStopsOnTheFrameOfTheNextDueThing) {
    struct Case {
        const char* name;
        double timeScale;
        Arrange arrange;
    } cases[] = {
        {"a routine waiting game time", 1,
         [](Engine::Scene&, Engine::FrameLoop&, Waiter& w, std::function<void()> mark) {
             w.StartRoutine(WaitGameTimeThenMark(mark, 1.0));
         }},
        {"a routine waiting game time at half speed", 0.5,
         [](Engine::Scene&, Engine::FrameLoop&, Waiter& w, std::function<void()> mark) {
             // At half speed, 0.7 s of game time takes 1.4 s on the unscaled clock, about 84
             // frames at 60 a second; the next case waits on the unscaled clock and needs only
             // about 42.
             w.StartRoutine(WaitGameTimeThenMark(mark, 0.7));
         }},
        {"a routine waiting unscaled time at half speed", 0.5,
         [](Engine::Scene&, Engine::FrameLoop&, Waiter& w, std::function<void()> mark) {
             w.StartRoutine(WaitRealTimeThenMark(mark, 0.7));
         }},
        {"a stream timer", 1,
         [](Engine::Scene& scene, Engine::FrameLoop&, Waiter&, std::function<void()> mark) {
             scene.scheduler().AtTime(scene.time().time + 1.25, mark);
         }},
        {"a frame timer", 1,
         [](Engine::Scene& scene, Engine::FrameLoop&, Waiter&, std::function<void()> mark) {
             // Due at frame 3 + 77 = 80, counted in frames and independent of either clock.
             scene.scheduler().AtFrame(scene.time().frameCount + 77, mark);
         }},
        // Far beyond the first batch of frames a jump looks at.
        {"a routine waiting long", 1,
         [](Engine::Scene&, Engine::FrameLoop&, Waiter& w, std::function<void()> mark) {
             // About 174 frames at 60 a second, which still fits into the 200 frames of a run.
             w.StartRoutine(WaitGameTimeThenMark(mark, 2.9));
         }},
        {"a tween's end", 1,
         [](Engine::Scene&, Engine::FrameLoop&, Waiter& w, std::function<void()> mark) {
             w.StartRoutine(Tween::Tweener::To(0.9, Tween::Ease::OUT_QUAD, [mark](float k) {
                 // The tween reports its progress many times, and only the final value of exactly
                 // 1 counts as its end.
                 if (k == 1) mark();
             }));
         }},
        {"a due source", 1,
         [](Engine::Scene& scene, Engine::FrameLoop& loop, Waiter&, std::function<void()> mark) {
             const double due = scene.time().unscaledTime + 1.5;
             // The source keeps naming the same moment after it has passed. From then on it counts
             // as already due and holds each frame, so the frames passed over in this case lie
             // before the event.
             loop.AddDueSource([due] { return due; });
             // What a source stands for: a rule that an update applies once the clock is there.
             scene.CreateObject("Watcher").AddComponent<DueWatcher>(due, mark);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto arrange = [&](Engine::Scene& scene, Engine::FrameLoop& loop, Waiter& w, std::function<void()> mark) {
            // Set after the three opening frames, which therefore run at normal speed in each
            // case.
            scene.time().timeScale = c.timeScale;
            c.arrange(scene, loop, w, mark);
        };
        const CaseRun stepped = RunCase(arrange, false);
        const CaseRun jumped = RunCase(arrange, true);
        // Without this check, two runs in which nothing happened would both hold -1 and count as
        // equal.
        ASSERT_GE(stepped.seen.frame, 0) << "the event never happened";
        EXPECT_EQ(jumped.seen, stepped.seen);
        EXPECT_EQ(jumped.end, stepped.end);
        EXPECT_EQ(stepped.skipped, 0);
        // Asks only that some frame of the run was passed over; otherwise the jumped run would
        // prove no more than the stepped one.
        EXPECT_GT(jumped.skipped, 0);
    }
}

TEST(TimeJumpTest, NoFrameIsPassedOverWhileSomethingNeedsIt) {
    struct Case {
        const char* name;
        std::function<void(Engine::Scene&, Engine::FrameLoop&, Waiter&)> arrange;
    } cases[] = {
        {"an awake update that needs every frame",
         [](Engine::Scene& scene, Engine::FrameLoop&, Waiter&) { scene.CreateObject("Counter").AddComponent<Counter>(); }},
        {"a routine polling a condition",
         [](Engine::Scene&, Engine::FrameLoop&, Waiter& w) {
             // The lambda is a temporary, called on the spot. That is fine here because it
             // captures nothing that the coroutine could miss after its first wait.
             w.StartRoutine([]() -> Engine::Routine { co_await Engine::WaitUntil([] { return false; }); }());
         }},
        {"a routine waiting frame by frame",
         [](Engine::Scene&, Engine::FrameLoop&, Waiter& w) {
             w.StartRoutine([]() -> Engine::Routine {
                 for (;;) co_await Engine::WaitFrames{1};
             }());
         }},
        {"a due source already due",
         [](Engine::Scene& scene, Engine::FrameLoop& loop, Waiter&) {
             const double due = scene.time().unscaledTime;
             loop.AddDueSource([due] { return due; });
         }},
        {"work under way on another thread",
         [](Engine::Scene& scene, Engine::FrameLoop&, Waiter&) { scene.dispatcher().BeginWork(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Scene scene;
        Engine::FrameLoop loop(scene);
        auto& waiter = scene.CreateObject("Waiter").AddComponent<Waiter>([] { return Engine::Routine(); });
        c.arrange(scene, loop, waiter);
        int64_t skipped = 0;
        for (int i = 0; i < 30; ++i) {
            loop.Step();
            // A jump is asked for after each frame, so a single round that lets one through makes
            // the sum differ from 0.
            skipped += loop.SkipQuietFrames(100);
        }
        EXPECT_EQ(skipped, 0);
    }
}

TEST(TimeJumpTest, InputAndActivityNeedTwoCalmFramesBeforeAJump) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    scene.CreateObject("Starting").AddComponent<NoUpdate>();
    loop.Step();
    EXPECT_EQ(loop.SkipQuietFrames(10), 0) << "the first frame started a component";
    loop.Step();
    EXPECT_EQ(loop.SkipQuietFrames(10), 0) << "one calm frame";
    loop.Step();
    EXPECT_EQ(loop.SkipQuietFrames(10), 10) << "two calm frames, nothing due";
    // Noted between two frames, the click rules out a jump after the next frame only; the frame
    // after that allows one again.
    loop.NoteInput();
    loop.Step();
    EXPECT_EQ(loop.SkipQuietFrames(10), 0) << "a click came before the frame";
    loop.Step();
    EXPECT_EQ(loop.SkipQuietFrames(10), 10);
    // Five single steps and two jumps of 10 frames make 25, so passed-over frames advance the
    // frame count too.
    EXPECT_EQ(scene.time().frameCount, 25);
}

// A tap counted by a click handler, and a routine that waits for it.
class TapCounter : public Engine::Component {
public:
    int taps = 0;
    std::function<void()> mark;
    void Begin() { StartRoutine(Await()); }

private:
    Engine::Routine Await() {
        // Unlike WaitUntil, this wait does not hold each frame for its condition. Whatever raises
        // the count must therefore also call NoteInput, as the test below does, so that the loop
        // steps the frame in which the routine looks again.
        co_await Engine::WaitForInput([this] { return taps > 0; });
        mark();
    }
};

TEST(TimeJumpTest, ARoutineWaitingForATapHoldsNoFrameAndResumesAfterItAsStepped) {
    // Runs the same 200 frames with or without jumps and returns when the routine resumed and how
    // many frames were passed over.
    auto run = [](bool jump) {
        Engine::Scene scene;
        Engine::FrameLoop loop(scene);
        auto& counter = scene.CreateObject("Counter").AddComponent<TapCounter>();
        Seen seen;
        counter.mark = [&] { seen = {scene.time().frameCount, scene.time().time, scene.time().unscaledTime}; };
        loop.StepFrames(3);
        counter.Begin();
        int64_t frames = 0;
        while (frames < 200) {
            // Reached in both runs only because the jump below is limited to 90 until then. A jump
            // beyond that number would leave the tap out altogether.
            if (frames == 90) {
                ++counter.taps;  // the click, between two frames
                loop.NoteInput();
            }
            loop.Step();
            ++frames;
            // Up to the tap, as a bot that looks then would.
            if (jump) frames += loop.SkipQuietFrames((frames < 90 ? 90 : 200) - frames);
        }
        return std::make_pair(seen, loop.SkippedFrames());
    };
    const auto [stepped, steppedSkips] = run(false);
    const auto [jumped, jumpedSkips] = run(true);
    // Three opening frames and 90 before the tap make 93, and the routine resumes in the next one,
    // frame 94.
    EXPECT_EQ(stepped.frame, 3 + 91);
    EXPECT_EQ(jumped, stepped);
    // There are at most 90 frames to pass over before the tap and 110 after it, so more than 150
    // can only come from both sides together.
    EXPECT_GT(jumpedSkips, 150) << "the frames before and after the tap were passed over";
}

TEST(TimeJumpTest, AJumpToAMomentEndsWithTheFirstFrameAfterItPassedOverToo) {
    // As RunFor's wait: the frames up to the one after which the moment has come, that one included,
    // unless something is due before it.
    struct Case {
        const char* name;
        double moment;            // from now, game time
        double routineDue;        // from now; negative: none
        int64_t expectedSkipped;  // at 60 frames a second
    } cases[] = {
        {"the moment on a frame's clock", 0.5, -1, 30},
        {"between two frames", 0.51, -1, 31},
        {"a routine due before it", 0.5, 0.2, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Scene scene;
        Engine::FrameLoop loop(scene);
        auto& waiter = scene.CreateObject("Waiter").AddComponent<Waiter>([] { return Engine::Routine(); });
        loop.StepFrames(3);
        if (c.routineDue >= 0) waiter.StartRoutine(WaitGameTimeThenMark([] {}, c.routineDue));
        // The jump needs two calm frames before it, and they also use up part of the routine's
        // wait.
        loop.StepFrames(2);
        // The small allowance covers rounding in the summed frame times, which could otherwise
        // leave the clock just under the moment and cost one frame more.
        const double end = scene.time().time + c.moment - 1e-9;
        const int64_t skipped = loop.SkipQuietFrames(1000, [end](double time, double) { return time >= end; });
        EXPECT_EQ(skipped, c.expectedSkipped);
    }
}

TEST(TimeJumpTest, WhatHoldsAFrameIsCountedByItsReason) {
    using Hold = Engine::FrameLoop::Hold;
    struct Case {
        const char* name;
        std::function<void(Engine::Scene&, Engine::FrameLoop&, Waiter&)> arrange;
        Hold expected;
    } cases[] = {
        {"a click just before", [](Engine::Scene&, Engine::FrameLoop& loop, Waiter&) { loop.NoteInput(); }, Hold::INPUT},
        {"a stream timer that fired",
         [](Engine::Scene& scene, Engine::FrameLoop&, Waiter&) { scene.scheduler().AtFrame(scene.time().frameCount + 1, [] {}); },
         Hold::TIMERS},
        {"a component that started",
         [](Engine::Scene& scene, Engine::FrameLoop&, Waiter&) { scene.CreateObject("Plain").AddComponent<NoUpdate>(); },
         Hold::STARTS},
        {"an update that needs every frame",
         [](Engine::Scene& scene, Engine::FrameLoop& loop, Waiter&) {
             scene.CreateObject("Counter").AddComponent<Counter>();
             // Lets the Counter get over its own start; otherwise that start could be the reason
             // counted instead of its need for every frame.
             loop.StepFrames(3);
         },
         Hold::EVERY_FRAME_UPDATE},
        {"a routine polling a condition",
         [](Engine::Scene&, Engine::FrameLoop&, Waiter& w) {
             w.StartRoutine([]() -> Engine::Routine { co_await Engine::WaitUntil([] { return false; }); }());
         },
         Hold::POLLING_ROUTINE},
        {"work under way on another thread",
         [](Engine::Scene& scene, Engine::FrameLoop&, Waiter&) { scene.dispatcher().BeginWork(); }, Hold::WORK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Scene scene;
        Engine::FrameLoop loop(scene);
        auto& waiter = scene.CreateObject("Waiter").AddComponent<Waiter>([] { return Engine::Routine(); });
        loop.StepFrames(3);
        c.arrange(scene, loop, waiter);
        loop.Step();
        // Only the growth from here on is compared, so counts from earlier frames do not matter.
        const auto before = loop.Holds();
        EXPECT_EQ(loop.SkipQuietFrames(10), 0);
        // The index of a count is the value of its Hold. The expected reason must grow by exactly
        // one and the others not at all, so a refused jump is put down to a single reason.
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(loop.Holds()[i] - before[i], static_cast<Hold>(i) == c.expected ? 1 : 0)
                << Engine::FrameLoop::ToString(static_cast<Hold>(i));
    }
}

TEST(TimeJumpTest, TheComponentsThatHoldFramesAreNamedByType) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    scene.CreateObject("Counter").AddComponent<Counter>();
    // Due at 0.5 s, long after the three frames stepped here, and not in need of every frame, so
    // it must not appear among the holders.
    scene.CreateObject("Watcher").AddComponent<DueWatcher>(0.5, [] {});
    loop.StepFrames(3);
    loop.SkipQuietFrames(10);
    // Asked twice without a step in between: each refused jump counts once for the component,
    // which gives the 2 below.
    loop.SkipQuietFrames(10);
    const auto held = loop.HeldBy();
    ASSERT_EQ(held.size(), 1u);
    // Looks for the class name inside the reported one, so anything that stands around it, such as
    // a namespace, does not matter.
    EXPECT_NE(held.front().first.find("Counter"), std::string::npos) << held.front().first;
    EXPECT_EQ(held.front().second, 2);
}

}  // namespace
