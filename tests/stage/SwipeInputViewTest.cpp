/*
 * Drives a swipe view through the drag component on the same object and collects the directions it
 * emits. The fixture adds both components while the object is inactive, activates it and then
 * subscribes, so the tests see what is emitted from that point on. The first test asks the view to
 * classify a displacement directly; the others go through press, move and release.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/DragInput.h"
#include "engine/Scene.h"
#include "stage/Direction.h"
#include "stage/SwipeInputView.h"

namespace {

class SwipeInputViewTest : public ::testing::Test {
protected:
    Engine::Scene scene;
    Engine::GameObject& object = scene.CreateObject("SwipeArea");
    Engine::DragInput* drag = nullptr;
    App::SwipeInputView* view = nullptr;
    std::vector<App::Direction> swipes;

    void SetUp() override {
        object.SetActive(false);
        drag = &object.AddComponent<Engine::DragInput>();
        view = &object.AddComponent<App::SwipeInputView>();
        object.SetActive(true);
        subscription = view->AsObservable().Subscribe([this](App::Direction d) { swipes.push_back(d); });
    }
    // The callback captures the fixture, so it is detached before the members it writes to go
    // away.
    void TearDown() override { subscription.Dispose(); }

    // Sends one move, to the midpoint, between press and release: a swipe from {0, 0} to {100, 0}
    // passes {50, 0}.
    void Swipe(Engine::Vec2 from, Engine::Vec2 to) {
        drag->BeginDrag(from);
        drag->Drag({(from.x + to.x) / 2, (from.y + to.y) / 2});
        drag->EndDrag(to);
    }

    Rx::Disposable subscription;
};

TEST_F(SwipeInputViewTest, DragsAreRecognisedByTheirLargerAxis) {
    const struct {
        Engine::Vec2 delta;
        App::Direction expected;
    } cases[] = {
        {{40, 0}, App::Direction::RIGHT}, {{-40, 3}, App::Direction::LEFT},
        {{2, 30}, App::Direction::UP},    {{-2, -30}, App::Direction::DOWN},
        {{5, -5}, App::Direction::RIGHT},  // a diagonal counts as horizontal
        {{-5, 5}, App::Direction::LEFT},   {{-3, 4}, App::Direction::UP},
        {{0.1f, 0}, App::Direction::NONE},  // exactly the threshold is too short
        {{0.05f, 0.05f}, App::Direction::NONE}, {{0, 0}, App::Direction::NONE},
        {{0, -0.2f}, App::Direction::DOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.delta.x << ", " << c.delta.y << ")");
        EXPECT_EQ(view->Recognize(c.delta), c.expected);
    }
}

TEST_F(SwipeInputViewTest, OnlyTheReleaseOfALongEnoughDragIsEmitted) {
    drag->BeginDrag({100, 100});
    drag->Drag({300, 100});
    EXPECT_TRUE(swipes.empty());
    drag->EndDrag({100.05f, 100});  // came back: the path does not count, only press and release
    // The displacement is {-5, 5}, a tie that goes to the horizontal axis, hence LEFT. The next
    // one is {-3, 4}, where the vertical part is larger, hence UP.
    Swipe({100, 100}, {95, 105});
    Swipe({100, 100}, {97, 104});
    EXPECT_EQ(swipes, (std::vector<App::Direction>{App::Direction::LEFT, App::Direction::UP}));
}

TEST_F(SwipeInputViewTest, ThresholdIsTheScenesValue) {
    view->inputCommandThreshold = 50;
    Swipe({0, 0}, {30, 30});  // 42 long
    EXPECT_TRUE(swipes.empty());
    // The threshold is held against the length of the drag, not against one axis: {40, 40} is
    // about 56.6 long and passes 50 although neither component reaches it.
    Swipe({0, 0}, {40, 40});
    EXPECT_EQ(swipes, (std::vector<App::Direction>{App::Direction::RIGHT}));
}

TEST_F(SwipeInputViewTest, InactiveViewIgnoresDrags) {
    object.SetActive(false);
    Swipe({0, 0}, {100, 0});
    object.SetActive(true);
    // The same subscription still works after the object is switched off and on, and the swipe
    // made meanwhile is dropped rather than delivered late.
    Swipe({0, 0}, {-100, 0});
    EXPECT_EQ(swipes, (std::vector<App::Direction>{App::Direction::LEFT}));
}

}  // namespace
