/*
 * Checks that the presenter carries the user's heart count into the heart view and opens the heart
 * popup on a click. The fixture links a view and its labels to the presenter; the tests then set
 * the hearts in UserState, run two frames so that the view can follow, and read its fields or
 * click its button.
 */
#include "economy/HeartElementPresenter.h"

#include <gtest/gtest.h>

#include "EconomyScene.h"
#include "shell/common/HeartElementView.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace {

class HeartElementPresenterTest : public ::testing::Test {
protected:
    HeartElementPresenterTest() {
        auto& object = world.scene.CreateObject("Heart");
        // Off until the view and its fields are linked, so that the presenter starts with a
        // complete view.
        object.SetActive(false);
        view = &object.AddComponent<App::HeartElementView>();
        view->countText = &object.CreateChild("Count").AddComponent<Engine::Label>();
        view->timerText = &object.CreateChild("Timer").AddComponent<Engine::Label>();
        view->emptyIcon = &object.CreateChild("Empty");
        view->button = &object.AddComponent<Engine::Button>();
        object.AddComponent<App::HeartElementPresenter>().view = view;
        object.SetActive(true);
        world.Frames(2);
    }

    EconomyTest::EconomyScene world;
    App::HeartElementView* view = nullptr;
};

TEST_F(HeartElementPresenterTest, CounterAndCountdownFollowThePlayersHearts) {
    EXPECT_EQ(view->countText->text(), "5");
    EXPECT_EQ(view->timerText->text(), "FULL");

    world.user->SetHeart(4);
    world.Frames(2);
    EXPECT_EQ(view->countText->text(), "4");
    // Falling below the full 5 sets the time of the next heart, 600 s ahead. The clock stands
    // still, so the whole wait is shown.
    EXPECT_EQ(view->targetTimeStamp, EconomyTest::kNow + EconomyTest::kRefresh);
    EXPECT_EQ(view->timerText->text(), "10:00");

    world.user->SetHeart(0);
    world.Frames(2);
    EXPECT_TRUE(view->emptyIcon->activeSelf());

    world.user->SetHeart(5);
    world.Frames(2);
    EXPECT_EQ(view->timerText->text(), "FULL");
    EXPECT_FALSE(view->emptyIcon->activeSelf());
}

TEST_F(HeartElementPresenterTest, ClickOpensTheHeartPopupOnlyWithoutHearts) {
    struct Case {
        int32_t heart;
        bool opens;
    };
    for (const Case c : {Case{3, false}, Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.heart);
        // Popup and events are reset for each case, so what is seen below comes from this click
        // alone.
        world.app->SetCurrentPopup(App::MiniPopupType::NONE);
        world.analytics->events.clear();
        world.user->SetHeart(c.heart);
        world.Frames(2);
        // The click goes through with hearts left, too: the button stays usable, and the heart
        // count decides whether a popup follows.
        ASSERT_TRUE(view->button->Click());
        EXPECT_EQ(world.app->CurrentPopup(), c.opens ? App::MiniPopupType::HEART : App::MiniPopupType::NONE);
        EXPECT_EQ(world.Events("open_mini_event(HEART)"), c.opens ? 1 : 0);
    }
}

}  // namespace
