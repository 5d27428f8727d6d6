/*
 * Checks the life of objects and components in a Scene: the order of their callbacks, activation
 * through the tree, destruction, lookup by type and path, and what a throwing handler or update
 * does. Small components defined here write their callbacks into a journal owned by the test, and
 * the test compares that journal after each change. Where a frame matters, a FrameLoop steps the
 * scene; activation, clicks and lookups take effect without one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Button.h"
#include "engine/DragInput.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"
#include "rx/Subject.h"

namespace {

using Engine::FrameLoop;
using Engine::Scene;

// Records its lifecycle calls into a shared journal.
class Recorder : public Engine::Component {
public:
    explicit Recorder(std::vector<std::string>& journal, std::string tag = "") : journal(journal), tag(tag) {}
    // Counted apart from the journal, so that stepping more frames does not change the expected
    // list of callbacks.
    int updates = 0;

protected:
    void Awake() override { journal.push_back(tag + "Awake"); }
    void OnEnable() override { journal.push_back(tag + "OnEnable"); }
    void Start() override { journal.push_back(tag + "Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { journal.push_back(tag + "OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + "OnDestroy"); }

private:
    std::vector<std::string>& journal;
    std::string tag;
};

TEST(SceneTest, LifecycleRunsInOrder) {
    std::vector<std::string> journal;  // outlives the scene, which still reports OnDestroy into it
    Scene scene;
    FrameLoop loop(scene);
    auto& object = scene.CreateObject("Thing");
    auto& recorder = object.AddComponent<Recorder>(journal);
    // Both calls come from within AddComponent, as the object is active. Start waits for the first
    // frame and runs there before that frame's Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable"}));
    loop.Step();
    EXPECT_EQ(journal.back(), "Start");
    EXPECT_EQ(recorder.updates, 1);
    object.SetActive(false);
    loop.Step();
    EXPECT_EQ(recorder.updates, 1);
    object.SetActive(true);
    // Outside a frame, Destroy takes effect at once, so the journal can be compared without
    // another step. Start is missing after the second OnEnable because it runs once in a
    // component's life, while OnEnable and OnDisable follow each switch.
    object.Destroy();
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable", "Start", "OnDisable", "OnEnable",
                                                 "OnDisable", "OnDestroy"}));
}

TEST(SceneTest, InactiveParentDefersAwakeUntilActivated) {
    std::vector<std::string> journal;
    Scene scene;
    auto& parent = scene.CreateObject("Parent");
    parent.SetActive(false);
    auto& child = parent.CreateChild("Child");
    child.AddComponent<Recorder>(journal);
    EXPECT_TRUE(journal.empty());
    // Activating the parent reaches down to the child and makes up for the Awake that AddComponent
    // held back.
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable"}));
    EXPECT_EQ(scene.Find("Parent/Child"), &child);
    EXPECT_EQ(child.Path(), "Parent/Child");
}

// An OnEnable that switches an object off (its own, a parent, one further down) stops the activation
// there: what lies below or after it in the switched-off part is not enabled.
class Switcher : public Engine::Component {
public:
    Switcher(std::vector<std::string>& journal, std::string tag, Engine::GameObject* off)
        : journal(journal), tag(std::move(tag)), off(off) {}

protected:
    void OnEnable() override {
        // The tag is written before the switch, so the component that switches its own object off
        // still shows up in the journal.
        journal.push_back(tag);
        if (off) off->SetActive(false);
    }

private:
    std::vector<std::string>& journal;
    std::string tag;
    Engine::GameObject* off;
};

TEST(SceneTest, AnActivationStopsWhereACallbackSwitchedTheObjectsOff) {
    struct Case {
        const char* name;
        const char* switchedOff;  // path below Root, switched off by A's first component
        std::vector<std::string> enabled;
    };
    // With nothing switched off, an object's components come first and then its children, each
    // with its whole subtree: a1, a2, then B with C below it, then D. Switching off B from a1
    // drops b and also c, which lies under B, but D is a sibling and is still enabled.
    const Case cases[] = {
        {"nothing", nullptr, {"a1", "a2", "b", "c", "d"}},
        {"itself", "Root/A", {"a1"}},
        {"the root of the activation", "Root", {"a1"}},
        {"a child", "Root/A/B", {"a1", "a2", "d"}},
        {"a grandchild", "Root/A/B/C", {"a1", "a2", "b", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> journal;
        Scene scene;
        auto& root = scene.CreateObject("Root");
        root.SetActive(false);
        auto& a = root.CreateChild("A");
        auto& b = a.CreateChild("B");
        auto& cc = b.CreateChild("C");
        auto& d = a.CreateChild("D");
        // The whole tree has to stand before this line, because Find turns the path into a pointer
        // here. Root is still inactive, so adding the components enables none of them yet.
        a.AddComponent<Switcher>(journal, "a1", c.switchedOff ? scene.Find(c.switchedOff) : nullptr);
        a.AddComponent<Switcher>(journal, "a2", nullptr);
        b.AddComponent<Switcher>(journal, "b", nullptr);
        cc.AddComponent<Switcher>(journal, "c", nullptr);
        d.AddComponent<Switcher>(journal, "d", nullptr);
        root.SetActive(true);
        EXPECT_EQ(journal, c.enabled);
    }
}

TEST(SceneTest, DestroyInsideFrameWaitsForFrameEnd) {
    std::vector<std::string> journal;  // outlives the scene, which still reports OnDestroy into it
    Scene scene;
    FrameLoop loop(scene);

    class Killer : public Engine::Component {
    public:
        Engine::GameObject* victim = nullptr;
        bool sawVictim = false;

    protected:
        void Update() override {
            if (!victim) return;
            // Called from an Update, Destroy only marks the victim: lookups miss it from here on,
            // while OnDestroy follows at the end of the frame.
            victim->Destroy();
            sawVictim = gameObject().scene().Find("Victim") == nullptr;
            // Forgetting the pointer keeps a later Update from touching an object that is freed
            // when this frame ends.
            victim = nullptr;
        }
    };
    auto& killer = scene.CreateObject("Killer").AddComponent<Killer>();
    auto& victim = scene.CreateObject("Victim");
    victim.AddComponent<Recorder>(journal);
    killer.victim = &victim;
    loop.Step();
    EXPECT_TRUE(killer.sawVictim);  // hidden from lookups at once
    EXPECT_EQ(journal.back(), "OnDestroy");
    // Only the killer is left under the root, so the victim was removed from the tree and not just
    // hidden.
    EXPECT_EQ(scene.Root().children().size(), 1u);
}

TEST(SceneTest, SubscriptionsEndWithActivePeriod) {
    // The listener keeps references to both of these, so they are declared before the scene and
    // outlive it.
    Rx::Subject<int> source;
    std::vector<int> seen;
    Scene scene;

    class Listener : public Engine::Component {
    public:
        Listener(Rx::Subject<int>& s, std::vector<int>& seen) : source(s), seen(seen) {}

    protected:
        void OnEnable() override {
            // AddTo ties the subscription to the active period, which is why it belongs in
            // OnEnable: each activation subscribes afresh. Without that tie, the second activation
            // would leave two observers and the value 3 would be seen twice.
            source.Subscribe([this](const int& v) { seen.push_back(v); }).AddTo(this);
        }

    private:
        Rx::Subject<int>& source;
        std::vector<int>& seen;
    };
    auto& object = scene.CreateObject("Listener");
    object.AddComponent<Listener>(source, seen);
    source.OnNext(1);
    object.SetActive(false);
    source.OnNext(2);
    object.SetActive(true);
    source.OnNext(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(source.ObserverCount(), 1u);
}

TEST(SceneTest, ButtonClickNeedsActiveInteractableButton) {
    Scene scene;
    auto& object = scene.CreateObject("Button");
    auto& button = object.AddComponent<Engine::Button>();
    int clicks = 0;
    auto sub = button.OnClickAsObservable().Subscribe([&](const Rx::Unit&) { ++clicks; });
    EXPECT_TRUE(button.Click());
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    object.SetActive(false);
    EXPECT_FALSE(button.Click());
    // Of the three clicks only the first got through; the refused ones returned false and reached
    // no subscriber.
    EXPECT_EQ(clicks, 1);
}

TEST(SceneTest, AnInputWhoseHandlerThrowsIsLoggedAndTheGameGoesOn) {
    Scene scene;
    auto& page = scene.CreateObject("Page");
    auto& object = page.CreateChild("Play");
    auto& button = object.AddComponent<Engine::Button>();
    auto& toggle = object.AddComponent<Engine::Toggle>();
    auto& drag = object.AddComponent<Engine::DragInput>();
    // The generic parameter lets one handler serve all three streams, whatever type each of them
    // sends.
    auto fail = [](auto) { throw std::out_of_range("no roll count for world 3"); };
    auto a = button.OnClickAsObservable().Subscribe(fail);
    auto b = toggle.OnValueChangedAsObservable().Subscribe(fail);
    auto c = drag.OnDragAsObservable().Subscribe(fail);
    struct Case {
        const char* name;
        std::function<void()> input;
        // Contains looks for a part of the message, so the toggle and drag entries can leave out
        // the end of the exception's text. The object's path, Page/Play, is part of what must be
        // logged.
        std::string logged;
    } cases[] = {
        {"click", [&] { EXPECT_TRUE(button.Click()); }, "[Button] click on Page/Play failed: no roll count for world 3"},
        {"toggle", [&] { EXPECT_TRUE(toggle.Click()); }, "[Toggle] click on Page/Play failed: no roll count"},
        {"drag", [&] { drag.BeginDrag({1, 2}); }, "[DragInput] drag on Page/Play failed: no roll count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        // Click still answers true although its handler threw: the input was accepted, and the
        // failure shows only in the log.
        EXPECT_NO_THROW(c.input());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, c.logged)) << log.Texts(Engine::LogLevel::ERROR).size();
    }
}

TEST(SceneTest, FailingUpdateIsLoggedAndFrameGoesOn) {
    std::vector<std::string> journal;
    Scene scene;
    FrameLoop loop(scene);
    class Thrower : public Engine::Component {
    protected:
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Made before B, so its exception comes first in the frame and would keep B's Update from
    // running if it were not caught per component.
    scene.CreateObject("A").AddComponent<Thrower>();
    auto& after = scene.CreateObject("B").AddComponent<Recorder>(journal);
    Engine::LogCapture capture;
    loop.Step();
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::ERROR, "boom"));
    EXPECT_EQ(after.updates, 1);
}

}  // namespace

namespace {

// An interface that is not a component, so a component implementing it has it at an offset.
class Tagged {
public:
    virtual ~Tagged() = default;
    virtual int Tag() const = 0;
};
class Plain : public Engine::Component {};
class TaggedOne : public Engine::Component, public Tagged {
public:
    // Inheriting from both bases gives the object two subobjects, so a Component pointer has to be
    // adjusted before it can be used as a Tagged pointer.
    int Tag() const override { return 1; }
};
class TaggedTwo final : public TaggedOne {
public:
    int Tag() const override { return 2; }
};

TEST(SceneTest, ComponentsAreFoundByTypeBaseOrInterfaceInTheirOrder) {
    Engine::Scene scene;
    auto& object = scene.CreateObject("Object");
    auto& plain = object.AddComponent<Plain>();
    auto& two = object.AddComponent<TaggedTwo>();
    auto& one = object.AddComponent<TaggedOne>();
    auto& other = scene.CreateObject("Other");
    auto& onlyPlain = other.AddComponent<Plain>();
    // Asked twice: the second answer comes from what the first one worked out.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(object.GetComponent<Plain>(), &plain);
        // TaggedTwo derives from TaggedOne and was added earlier, so it wins over the component
        // whose exact type was asked for.
        EXPECT_EQ(object.GetComponent<TaggedOne>(), &two);  // the first one that is a TaggedOne
        EXPECT_EQ(object.GetComponent<TaggedTwo>(), &two);
        Tagged* tagged = object.GetComponent<Tagged>();
        ASSERT_NE(tagged, nullptr);
        // Comparing with the converted address, and then calling Tag through it, shows that the
        // lookup returns the Tagged part of the component and not its start.
        EXPECT_EQ(tagged, static_cast<Tagged*>(&two));
        EXPECT_EQ(tagged->Tag(), 2);
        EXPECT_EQ(object.GetComponent<Engine::Component>(), &plain);
        // This object is asked after the first one found a Tagged, so an answer remembered for one
        // object must not leak to another.
        EXPECT_EQ(other.GetComponent<Tagged>(), nullptr);
        EXPECT_EQ(other.GetComponent<Plain>(), &onlyPlain);
        // The object has no children, so both results are its own components, in the order they
        // were added.
        const auto all = object.GetComponentsInChildren<Tagged>();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[1], static_cast<Tagged*>(&one));
        EXPECT_EQ(all[1]->Tag(), 1);
    }
}

}  // namespace
