/*
 * Pushes values through subjects, operators, a reactive property and the scheduler, then checks
 * what observers received, in which order, and when they were released. Deliveries that wait for
 * frames or seconds arrive as a FrameLoop is stepped or a Scheduler is ticked, so those tests send
 * values, advance time and then compare the recorded lists. The coalescing tests share a fixture
 * around a store that emits itself after a frame without changes. Several lifetime tests capture a
 * counted token in an observer, so that the count shows when the observer is let go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "rx/ReactiveProperty.h"
#include "rx/Scheduler.h"
#include "rx/Subject.h"

namespace {

using Rx::Subject;

// The stores' change stream: coalesced per frame and starting with the current state.
struct Store {
    int value = 0;
    Subject<Rx::Unit> subject;
    Rx::Observable<const Store*> AsObservable() const {
        const Store* self = this;
        // The order of operators matters: StartWith comes after ThrottleFrame, so the current
        // state arrives at once instead of waiting a frame. What travels is a pointer to the
        // store, not a copy of its value, so an observer reads the value as it is at delivery, and
        // the store has to outlive its subscriptions.
        return subject.AsObservable().Select([self](const Rx::Unit&) { return self; }).ThrottleFrame(1).StartWith(self);
    }
    void Set(int v) {
        value = v;
        subject.OnNext({});
    }
};

class CoalescingTest : public ::testing::Test {
protected:
    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    Store store;
    std::vector<int> seen;
    Rx::CompositeDisposable subs;

    void Observe() {
        subs.Add(store.AsObservable().Subscribe([this](const Store* s) { seen.push_back(s->value); }));
    }
};

TEST_F(CoalescingTest, CurrentStateArrivesAtSubscription) {
    // Nobody is subscribed yet, so this change reaches no one; the 4 seen below comes from
    // StartWith alone.
    store.Set(4);
    Observe();
    EXPECT_EQ(seen, (std::vector<int>{4}));
}

TEST_F(CoalescingTest, ChangesOfOneFrameArriveOnceNextFrameWithLatestState) {
    Observe();
    store.Set(1);
    store.Set(2);
    store.Set(3);
    EXPECT_EQ(seen, (std::vector<int>{0}));
    // The three changes collapse into one delivery of 3. The further frames below bring no repeat,
    // because nothing changed again.
    loop.Step();
    EXPECT_EQ(seen, (std::vector<int>{0, 3}));
    loop.StepFrames(3);
    EXPECT_EQ(seen, (std::vector<int>{0, 3}));
}

TEST_F(CoalescingTest, ChangeEveryFrameKeepsRestartingTheWait) {
    class Changer : public Engine::Component {
    public:
        Store* store = nullptr;
        int frames = 0;

    protected:
        void Update() override {
            // The countdown gives exactly one change in each of the first five updates, taking the
            // value from 0 to 5, and none afterwards.
            if (frames-- > 0) store->Set(store->value + 1);
        }
    };
    Observe();
    auto& changer = scene.CreateObject("Changer").AddComponent<Changer>();
    changer.store = &store;
    changer.frames = 5;
    loop.StepFrames(5);
    EXPECT_EQ(seen, (std::vector<int>{0}));  // still waiting: each frame brought a change
    // The sixth frame is the first without a change, so the wait finally runs out and 5 is
    // delivered; 1 to 4 are never seen.
    loop.Step();
    EXPECT_EQ(seen, (std::vector<int>{0, 5}));
}

TEST_F(CoalescingTest, DisposedObserverReceivesNothingPending) {
    Observe();
    store.Set(1);
    // Ending the subscription also calls off the delivery already waiting for the next frame.
    subs.Clear();
    loop.Step();
    EXPECT_EQ(seen, (std::vector<int>{0}));
}

TEST(SubjectTest, ObserversAddedOrRemovedWhileDeliveringAreSafe) {
    Subject<int> subject;
    std::vector<std::string> log;
    // Declared before the first observer because that observer captures it by reference; it
    // receives its real handle below, before any value is sent.
    Rx::Disposable second;
    Rx::Disposable first = subject.Subscribe([&](const int& v) {
        log.push_back("first " + std::to_string(v));
        second.Dispose();
        subject.Subscribe([&](const int& w) { log.push_back("late " + std::to_string(w)); });
    });
    second = subject.Subscribe([&](const int& v) { log.push_back("second " + std::to_string(v)); });
    subject.OnNext(1);
    // An observer removed during a delivery misses the value being delivered even if its turn had
    // not come, and one added during it waits for the next value.
    EXPECT_EQ(log, (std::vector<std::string>{"first 1"}));
    // Without this, the first observer would run again for 2 and subscribe yet another late one.
    first.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(log.back(), "late 2");
}

TEST(OperatorTest, ShapingOperators) {
    Subject<int> subject;
    std::vector<int> mapped, filtered, distinct, taken, skipped;
    std::vector<std::pair<int, int>> pairs;
    Rx::CompositeDisposable subs;
    auto source = subject.AsObservable();
    subs.Add(source.Select([](const int& v) { return v * 10; }).Subscribe([&](const int& v) { mapped.push_back(v); }));
    subs.Add(source.Where([](const int& v) { return v % 2 == 0; }).Subscribe([&](const int& v) { filtered.push_back(v); }));
    subs.Add(source.DistinctUntilChanged().Subscribe([&](const int& v) { distinct.push_back(v); }));
    subs.Add(source.Take(2).Subscribe([&](const int& v) { taken.push_back(v); }));
    subs.Add(source.Skip(3).Subscribe([&](const int& v) { skipped.push_back(v); }));
    subs.Add(source.Pairwise().Subscribe([&](const std::pair<int, int>& p) { pairs.push_back(p); }));
    for (int v : {1, 1, 2, 3}) subject.OnNext(v);
    EXPECT_EQ(mapped, (std::vector<int>{10, 10, 20, 30}));
    EXPECT_EQ(filtered, (std::vector<int>{2}));
    // Only neighbouring repeats are dropped: the second 1 equals the value just before it.
    EXPECT_EQ(distinct, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(taken, (std::vector<int>{1, 1}));
    EXPECT_EQ(skipped, (std::vector<int>{3}));
    // Pairwise needs a previous value, so the first 1 gives no pair and four values make three
    // pairs.
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 3}}));
    // Six subscriptions were made; Take(2) detached itself after its second value, leaving five.
    EXPECT_EQ(subject.ObserverCount(), 5u);  // Take let go of its source
}

TEST(OperatorTest, TimeOperatorsRunOnGameTime) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    Subject<int> clicks;
    std::vector<int> throttled, delayed;
    int timerFired = 0, framesFired = 0;
    Rx::CompositeDisposable subs;
    subs.Add(clicks.AsObservable().ThrottleFirst(0.2).Subscribe([&](const int& v) { throttled.push_back(v); }));
    subs.Add(clicks.AsObservable().Delay(0.5).Subscribe([&](const int& v) { delayed.push_back(v); }));
    subs.Add(Rx::Timer(1.0).Subscribe([&](const Rx::Unit&) { ++timerFired; }));
    subs.Add(Rx::TimerFrame(2).Subscribe([&](const Rx::Unit&) { ++framesFired; }));

    clicks.OnNext(1);
    loop.RunFor(0.1, 0.05);
    clicks.OnNext(2);  // 0.1 s after an accepted click: ignored
    loop.RunFor(0.15, 0.05);
    // This is 0.25 s after the first click, past the 0.2 s window. The ignored click did not
    // restart that window, or this one would be dropped too.
    clicks.OnNext(3);
    EXPECT_EQ(throttled, (std::vector<int>{1, 3}));
    EXPECT_EQ(framesFired, 1);
    EXPECT_EQ(timerFired, 0);
    // The clock reaches 0.65 s: the clicks made at 0 and 0.1 s are due at 0.5 and 0.6 s, while the
    // third is due at 0.75 s. Delay keeps the click that ThrottleFirst ignored, as each has its
    // own subscription.
    loop.RunFor(0.4, 0.05);
    EXPECT_EQ(delayed, (std::vector<int>{1, 2}));
    loop.RunFor(0.4, 0.05);
    EXPECT_EQ(timerFired, 1);
    EXPECT_EQ(delayed, (std::vector<int>{1, 2, 3}));
}

TEST(OperatorTest, MergeAndReactiveProperty) {
    Subject<int> a, b;
    std::vector<int> merged, prop;
    Rx::CompositeDisposable subs;
    subs.Add(Rx::Observable<int>::Merge({a.AsObservable(), b.AsObservable()}).Subscribe([&](const int& v) {
        merged.push_back(v);
    }));
    Rx::ReactiveProperty<int> property(7);
    subs.Add(property.Subscribe([&](const int& v) { prop.push_back(v); }));
    a.OnNext(1);
    b.OnNext(2);
    // Setting an equal value notifies nobody, so the 7 recorded is the current value sent at
    // subscription.
    property.SetValue(7);
    property.SetValue(8);
    EXPECT_EQ(merged, (std::vector<int>{1, 2}));
    EXPECT_EQ(prop, (std::vector<int>{7, 8}));
}

}  // namespace

namespace {

TEST(CoalescingLifetimeTest, DroppedHandleKeepsDelivering) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    Rx::Subject<int> subject;
    std::vector<int> seen;
    {
        // Destroying a handle does not end its subscription; that takes an explicit Dispose. The
        // block makes the handle go before the value is sent.
        auto dropped = subject.AsObservable().ThrottleFrame(1).Subscribe([&](const int& v) { seen.push_back(v); });
    }
    subject.OnNext(7);
    loop.Step();
    EXPECT_EQ(seen, (std::vector<int>{7}));
}

}  // namespace

namespace {

// A resource an observer holds: counts how many observers still hold it.
struct Held {
    std::shared_ptr<int> token = std::make_shared<int>(0);
    // One reference belongs to this struct itself and is taken off, leaving the copies captured by
    // observers.
    long Holders() const { return token.use_count() - 1; }
};

TEST(SchedulerTest, DueTasksRunInOrderPassingOverCancelledOnesAndLaterOnesWait) {
    Rx::Scheduler scheduler;
    std::vector<std::string> ran;
    std::vector<Rx::Disposable> handles;
    handles.push_back(scheduler.AtFrame(1, [&] {
        ran.push_back("a");
        // Scheduled while running: waits for a later tick even though it is due.
        scheduler.AtFrame(1, [&] { ran.push_back("g"); });
        // The handles vector is captured by reference and read only when the task runs. By then
        // the loop below has filled it, and index 3 is d.
        handles[3].Dispose();  // due in this tick but not run yet: it does not run
    }));
    // Handles 1 to 4 become b, c, d and e; c is due at frame 3, the others at frame 1.
    for (const char* name : {"b", "c", "d", "e"})
        handles.push_back(scheduler.AtFrame(name[0] == 'c' ? 3 : 1, [&ran, name] { ran.push_back(name); }));
    handles[1].Dispose();
    scheduler.Tick(1, 0, 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "e"}));
    // Cancelled tasks do not count as pending, though b and d were never run.
    EXPECT_EQ(scheduler.PendingCount(), 2u);  // c and g
    scheduler.Tick(2, 0, 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "e", "g"}));
    scheduler.Tick(3, 0, 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "e", "g", "c"}));
    EXPECT_EQ(scheduler.PendingCount(), 0u);
    EXPECT_FALSE(handles[0].IsDisposed());  // running a task does not dispose its handle
}

TEST(SubjectLifetimeTest, AnObserverIsReleasedWhenEndedOrWithItsSubjectWhileTheHandleLives) {
    Held held;
    // Declared outside the block so that both handles outlive the subject.
    Rx::Disposable ended, orphaned;
    {
        Subject<int> subject;
        ended = subject.Subscribe([token = held.token](const int&) {});
        orphaned = subject.Subscribe([token = held.token](const int&) {});
        EXPECT_EQ(held.Holders(), 2);
        ended.Dispose();
        // Dispose releases the observer at once, although its handle still exists.
        EXPECT_EQ(held.Holders(), 1);
        EXPECT_EQ(subject.ObserverCount(), 1u);
    }
    // Destroying the subject released the remaining observer; the handle that is still alive does
    // not keep it.
    EXPECT_EQ(held.Holders(), 0);
    orphaned.Dispose();  // the subject is gone: harmless
    EXPECT_TRUE(orphaned.IsDisposed());
}

TEST(CoalescingLifetimeTest, ObserverEndingItsOwnSubscriptionWhileDeliveredIsSafeAndReleased) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    Held held;
    std::vector<int> seen;
    auto subject = std::make_unique<Subject<int>>();
    // Declared apart from its assignment because the observer captures it by reference and
    // replaces it while running.
    Rx::Disposable handle;
    handle = subject->AsObservable().ThrottleFrame(1).Subscribe([&, token = held.token](const int& v) {
        handle.Dispose();
        handle = Rx::Disposable();  // the last handle goes while the observer still runs
        seen.push_back(v);          // so it must still be whole here
    });
    subject->OnNext(1);
    loop.Step();
    subject->OnNext(2);
    loop.Step();
    // The 2 is sent after the subscription ended itself, so it is never delivered.
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(held.Holders(), 0);
    EXPECT_EQ(subject->ObserverCount(), 0u);
}

TEST(CoalescingLifetimeTest, ADeliveryWaitingWhenItsSourceGoesIsCalledOff) {
    Engine::Scene scene;
    Engine::FrameLoop loop(scene);
    Held held;
    std::vector<int> seen;
    auto subject = std::make_unique<Subject<int>>();
    {
        // A dropped handle: the subscription lives through the subject's observer.
        auto dropped = subject->AsObservable().ThrottleFrame(1).Subscribe(
            [&seen, token = held.token](const int& v) { seen.push_back(v); });
    }
    subject->OnNext(1);
    subject.reset();  // the throttle's state goes with the subject's observers
    // Checked before any frame runs: the delivery still waiting in the scheduler does not keep the
    // observer alive.
    EXPECT_EQ(held.Holders(), 0);
    loop.StepFrames(2);
    EXPECT_TRUE(seen.empty());
}

TEST(CompositeDisposableTest, ClearEndsWhatItHeldAndKeepsWhatAnEndingAdded) {
    Rx::CompositeDisposable subs;
    int ended = 0;
    Rx::Disposable added([&] { ++ended; });
    subs.Add(Rx::Disposable([&] {
        ++ended;
        subs.Add(added);
    }));
    subs.Add(Rx::Disposable([&] { ++ended; }));
    subs.Clear();
    // Both held endings ran, but the one added during Clear did not. It stays in the collection,
    // ready for the next Clear, which brings the count to 3.
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(subs.Count(), 1u);
    subs.Clear();
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(subs.Count(), 0u);
}

}  // namespace
