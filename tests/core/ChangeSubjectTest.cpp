/*
 * Runs the same observation tests over four stores. StoreUnderTest adapts each store with Get to
 * find or create it, Change to alter it with a notification, and Read to turn its state into an
 * int; the typed fixture records what AsObservable delivers. A subscriber gets the store at once,
 * then one delivery per burst of changes, on a frame after the last of them. Each delivery hands
 * over the store itself, so what is read is its state at delivery time and not at the time of the
 * change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/model/ChangeSubject.h"
#include "core/CoreSceneFixture.h"
#include "engine/Component.h"
#include "rx/Unit.h"

namespace {

// Runs an action in its Update, on the frames asked for: a change made during a frame, before the
// stores' deliveries of that frame.
class FrameAction : public Engine::Component {
public:
    std::function<void()> action;
    int runsLeft = 0;

protected:
    void Update() override {
        if (runsLeft > 0 && action) {
            // Counted down before the action runs, so an action that sets runsLeft again is not
            // undone by the decrement.
            --runsLeft;
            action();
        }
    }
};

// Every store observed the same way: one delivery per frame of the whole store, the frame after the last
// change, and the store at once on subscription.
template <class Store>
struct StoreUnderTest;

template <>
struct StoreUnderTest<App::AppState> {
    static App::AppState& Get(CoreTest::CoreScene& s) { return *s.app; }
    // The remainder keeps the focus at 0 to 2, inside the fixture's three worlds; a value outside
    // would be refused without a notification.
    static void Change(App::AppState& store, int value) { store.SetFocusedWorld(value % 3); }
    static int Read(const App::AppState& store) { return store.FocusedWorld(); }
};

template <>
struct StoreUnderTest<App::UserState> {
    static App::UserState& Get(CoreTest::CoreScene& s) { return *s.user; }
    static void Change(App::UserState& store, int value) { store.SetCredit(value); }
    static int Read(const App::UserState& store) { return static_cast<int>(store.Credit()); }
};

template <>
struct StoreUnderTest<App::InGameState> {
    // The fixture holds no InGameState, so each call adds a new one on its own object.
    static App::InGameState& Get(CoreTest::CoreScene& s) {
        return s.scene.CreateObject("Stage").AddComponent<App::InGameState>();
    }
    // The flag is a plain field that announces nothing by itself, so the change has to be
    // signalled on Subject by hand.
    static void Change(App::InGameState& store, int value) {
        store.isCollectedItemAFromAd = value % 2 == 1;
        store.Subject->OnNext(Rx::Unit{});
    }
    static int Read(const App::InGameState& store) { return store.isCollectedItemAFromAd ? 1 : 0; }
};

template <>
struct StoreUnderTest<App::AppPreSetupState> {
    static App::AppPreSetupState& Get(CoreTest::CoreScene& s) { return *s.preSetup; }
    static void Change(App::AppPreSetupState& store, int value) {
        // Forced so that setting the value the flag already has still counts as a change, as
        // Change(2) does on a flag that is false.
        store.needUpdate.SetValueAndForceNotify(value % 2 == 1);
    }
    static int Read(const App::AppPreSetupState& store) { return store.needUpdate.Value() ? 1 : 0; }
};

template <class Store>
class StoreObservationTest : public ::testing::Test {
protected:
    using Access = StoreUnderTest<Store>;

    CoreTest::CoreScene world;
    // Declared after world because it is taken from it. Get may create the store, so it is called
    // once per test and the reference kept.
    Store& store = Access::Get(world);
    std::vector<int> seen;
    Rx::Disposable subscription;

    void Observe() {
        subscription = store.AsObservable().Subscribe([this](Store* const& s) {
            ASSERT_EQ(s, &store);
            seen.push_back(Access::Read(*s));
        });
    }
};

using Stores = ::testing::Types<App::AppState, App::UserState, App::InGameState, App::AppPreSetupState>;
TYPED_TEST_SUITE(StoreObservationTest, Stores);

TYPED_TEST(StoreObservationTest, SubscriptionStartsWithTheCurrentStore) {
    using Access = typename TestFixture::Access;
    Access::Change(this->store, 1);
    this->world.loop.Step();
    this->Observe();
    // Exactly one entry: the change was made and stepped before anyone subscribed, so it appears
    // as the current state and is not delivered a second time.
    EXPECT_EQ(this->seen, std::vector<int>{1});
}

TYPED_TEST(StoreObservationTest, ChangesOfOneFrameArriveOnceTheNextFrame) {
    using Access = typename TestFixture::Access;
    this->Observe();
    // 2 and then 1 are read back as 0 and 1 by the stores that keep a flag, so the final 1 tells
    // the two changes apart in all four stores.
    Access::Change(this->store, 2);
    Access::Change(this->store, 1);
    EXPECT_EQ(this->seen.size(), 1u) << "nothing before the next frame";
    this->world.loop.Step();
    ASSERT_EQ(this->seen.size(), 2u);
    EXPECT_EQ(this->seen.back(), 1) << "the state after both changes";
    this->world.loop.StepFrames(3);
    EXPECT_EQ(this->seen.size(), 2u) << "delivered once";
}

TYPED_TEST(StoreObservationTest, AFurtherChangeRestartsTheWait) {
    using Access = typename TestFixture::Access;
    this->Observe();
    auto& actor = this->world.scene.CreateObject("Actor").template AddComponent<FrameAction>();
    Access::Change(this->store, 2);
    // A single run: the actor changes the store during the first step and stays quiet in the
    // second, which lets the wait run out.
    actor.runsLeft = 1;
    actor.action = [this] { Access::Change(this->store, 1); };
    this->world.loop.Step();  // the second change comes before the first is delivered
    EXPECT_EQ(this->seen.size(), 1u);
    this->world.loop.Step();
    ASSERT_EQ(this->seen.size(), 2u);
    EXPECT_EQ(this->seen.back(), 1) << "only the latest state";
}

TYPED_TEST(StoreObservationTest, EndedSubscriptionReceivesNothing) {
    using Access = typename TestFixture::Access;
    int calls = 0;
    auto subscription = this->store.AsObservable().Subscribe([&](auto* const&) { ++calls; });
    Access::Change(this->store, 1);
    subscription.Dispose();
    this->world.loop.StepFrames(2);
    // The one call came from subscribing; the change still waiting at Dispose is dropped.
    EXPECT_EQ(calls, 1);
}

}  // namespace
