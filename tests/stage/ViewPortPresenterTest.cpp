/*
 * Follows a swipe from the drag component through the swipe view to the focused world in the app
 * state, and from there to the sliding strip. A horizontal swipe changes the focus, the change is
 * notified on a later frame, and the presenter then tweens the strip to that world's position.
 * Separately, the strip and the panels are resized as frames run. The fixture leaves the object
 * inactive, so a test that needs the slide or the sizing activates it first.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/WorldSettingModel.h"
#include "engine/DragInput.h"
#include "engine/LayoutElement.h"
#include "stage/FlowScene.h"
#include "stage/SwipeInputView.h"
#include "stage/ViewPortPresenter.h"

namespace {

// A 600 wide viewport over a strip of three world panels, the strip taking the size of a 400x900 anchor.
class ViewPortPresenterTest : public ::testing::Test {
protected:
    StageTest::FlowScene stage;
    Engine::GameObject& object = stage.scene.CreateObject("ViewPort");
    Engine::GameObject& strip = object.CreateChild("Layout");
    Engine::GameObject& anchor = stage.scene.CreateObject("Anchor");
    Engine::DragInput* drag = nullptr;
    App::ViewPortPresenter* presenter = nullptr;

    void SetUp() override {
        App::WorldSettingModel::Instance()->settings->WORLD_MAX_COUNT = 3;
        object.rect.SetRect(60, 100, 600, 1000);
        strip.rect.Stretch();
        anchor.rect.SetRect(0, 0, 400, 900);
        for (int i = 0; i < 3; ++i) strip.CreateChild("View " + std::to_string(i)).AddComponent<Engine::LayoutElement>();
        // It carries the same component as the panels but not their kind of name, so it must stay
        // out of the list: three entries, not four.
        strip.CreateChild("Spacer").AddComponent<Engine::LayoutElement>();

        object.SetActive(false);
        drag = &object.AddComponent<Engine::DragInput>();
        auto& swipe = object.AddComponent<App::SwipeInputView>();
        presenter = &object.AddComponent<App::ViewPortPresenter>();
        presenter->trigger = &swipe;
        presenter->layout = &strip;
        presenter->anchor = &anchor;
        // Half a second with linear easing lets the tests reason about where the strip is after a
        // given time.
        presenter->duration = 0.5;
        presenter->animationType = Tween::Ease::LINEAR;
        // Called by hand because the object is still inactive; the tests that never activate it
        // can read the list too.
        presenter->ListUpViewPortList();
    }
    void Swipe(float dx, float dy) {
        drag->BeginDrag({300, 300});
        drag->EndDrag({300 + dx, 300 + dy});
    }
    float X() const { return strip.rect.anchoredPosition.x; }
};

TEST_F(ViewPortPresenterTest, ListsThePanelsNamedAsViews) {
    EXPECT_EQ(presenter->viewList.size(), 3u);
}

// The step is the viewport's own width of 600, not the anchor's 400, and it is negative because
// the strip moves left: world 2 lies at 2 * -600 = -1200.
TEST_F(ViewPortPresenterTest, TargetIsOneViewportWidthPerWorld) {
    const struct {
        int32_t world;
        float x;
    } cases[] = {{0, 0}, {1, -600}, {2, -1200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        EXPECT_FLOAT_EQ(presenter->TargetPosition(c.world), c.x);
    }
}

TEST_F(ViewPortPresenterTest, SwipesSlideTheStripToTheFocusedWorld) {
    object.SetActive(true);
    EXPECT_EQ(stage.sound->Count("SFX_WORLD_TRANSITION"), 1);  // the slide at activation
    const struct {
        float dx;
        float dy;
        int32_t world;
        float x;
    } cases[] = {
        {-80, 0, 1, -600}, {-80, 10, 2, -1200},
        {-80, 0, 2, -1200},  // past the last world: nothing
        {0, -80, 2, -1200},  // vertical: nothing
        {80, 0, 1, -600},    {80, 0, 0, 0}, {80, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "swipe (" << c.dx << ", " << c.dy << ")");
        Swipe(c.dx, c.dy);
        EXPECT_EQ(stage.appState->FocusedWorld(), c.world);
        // One second outlasts the half second slide, so the strip is at rest when its position is
        // read.
        stage.loop.RunFor(1);
        EXPECT_FLOAT_EQ(X(), c.x);
    }
    // One slide at activation plus the four swipes that change the world: 0 to 1, 1 to 2, 2 to 1
    // and 1 to 0. The three swipes that leave the focus where it was play nothing.
    EXPECT_EQ(stage.sound->Count("SFX_WORLD_TRANSITION"), 5);
}

TEST_F(ViewPortPresenterTest, ANewFocusRestartsTheSlideFromWhereItIs) {
    object.SetActive(true);
    stage.appState->SetFocusedWorld(2);
    stage.loop.Step(0.125);  // notification: the slide starts
    // Together with the step before, 0.375 s at most has gone into a 0.5 s slide, so the strip
    // must be strictly between its start and -1200.
    stage.loop.StepFrames(2, 0.125);
    const float midway = X();
    EXPECT_LT(midway, 0);
    EXPECT_GT(midway, -1200);
    stage.appState->SetFocusedWorld(1);
    stage.loop.RunFor(1);
    EXPECT_FLOAT_EQ(X(), -600);
}

TEST_F(ViewPortPresenterTest, EveryFrameSizesTheStripAndThePanels) {
    object.SetActive(true);
    stage.loop.Step();
    // The strip was stretched over a 600 wide parent, so a width of 400 shows that the frame gave
    // it the anchor's size. The panels checked below take the viewport's 600 by 1000 instead.
    const Engine::Rect stripRect = strip.rect.ComputeRect(object.rect.ComputeRect({0, 0, 720, 1280}));
    EXPECT_FLOAT_EQ(stripRect.width, 400);
    EXPECT_FLOAT_EQ(stripRect.height, 900);
    for (auto* view : presenter->viewList) {
        EXPECT_FLOAT_EQ(view->preferredWidth, 600);
        EXPECT_FLOAT_EQ(view->preferredHeight, 1000);
    }
    // Changing the anchor while the presenter is running shows that its size is read again on
    // later frames and not just at activation.
    anchor.rect.SetRect(0, 0, 500, 700);
    stage.loop.Step();
    EXPECT_FLOAT_EQ(strip.rect.ComputeRect(object.rect.ComputeRect({0, 0, 720, 1280})).width, 500);
}

}  // namespace
