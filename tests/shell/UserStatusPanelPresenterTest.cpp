/*
 * Checks the status panel that shows coins, diamonds and hearts and opens popups from its buttons.
 * The fixture wires the views by hand on an inactive panel; Open then activates it, and from there
 * the labels follow the user state. Changes made while the panel is open reach the labels after a
 * loop step, whereas clicks change the current popup at once. Deactivating the panel cuts both
 * paths.
 */
#include <gtest/gtest.h>

#include "core/MiniPopupType.h"
#include "shell/common/HeartElementView.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "shell/common/CoinElementView.h"
#include "shell/common/DiamondElementView.h"
#include "shell/SettingElementView.h"
#include "shell/StageSelectScene.h"
#include "shell/UserStatusPanelPresenter.h"

namespace {

using App::MiniPopupType;

class UserStatusPanelPresenterTest : public ::testing::Test {
protected:
    UserStatusPanelPresenterTest() {
        // The views below are still null at this point, so the panel stays inactive until a test
        // calls Open.
        panel.SetActive(false);
        presenter.coinView = &panel.CreateChild("Coin").AddComponent<App::CoinElementView>();
        presenter.coinView->textMesh = &presenter.coinView->gameObject().AddComponent<Engine::Label>();
        // The heart view needs the most parts: a count, a refill timer, an icon for the empty
        // state and a button on the view's own object.
        auto& heart = panel.CreateChild("Heart");
        presenter.heartView = &heart.AddComponent<App::HeartElementView>();
        presenter.heartView->countText = &heart.CreateChild("Count").AddComponent<Engine::Label>();
        presenter.heartView->timerText = &heart.CreateChild("Timer").AddComponent<Engine::Label>();
        presenter.heartView->emptyIcon = &heart.CreateChild("Empty");
        presenter.heartView->button = &heart.AddComponent<Engine::Button>();
        auto& diamond = panel.CreateChild("Diamond");
        presenter.diamondView = &diamond.AddComponent<App::DiamondElementView>();
        presenter.diamondView->textMesh = &diamond.AddComponent<Engine::Label>();
        presenter.diamondView->button = &diamond.AddComponent<Engine::Button>();
        auto& setting = panel.CreateChild("Setting");
        presenter.settingView = &setting.AddComponent<App::SettingElementView>();
        presenter.settingView->button = &setting.AddComponent<Engine::Button>();
    }
    void Open() { panel.SetActive(true); }

    // These three members are initialised in the order written. The panel is created in the
    // stage's scene and the presenter on the panel, so the order must not change.
    ShellTest::StageSelectScene stage;
    Engine::GameObject& panel = stage.scene.CreateObject("Status");
    App::UserStatusPanelPresenter& presenter = panel.AddComponent<App::UserStatusPanelPresenter>();
};

TEST_F(UserStatusPanelPresenterTest, ShowsTheHoldingsAtOnceAndAfterEachChange) {
    // Set before Open, so the first checks cover what the panel shows on opening without a loop
    // step. The credit is far above 2147483647, the largest 32-bit value, and would come out wrong
    // if it were narrowed on the way to the label.
    stage.userState->SetCredit(1234567890123);
    stage.userState->SetDiamond(42);
    stage.userState->SetHeart(5);
    Open();
    EXPECT_EQ(presenter.coinView->textMesh->PlainText(), "1234567890123");
    EXPECT_EQ(presenter.diamondView->textMesh->PlainText(), "42");
    EXPECT_EQ(presenter.heartView->countText->PlainText(), "5");
    // With 5 hearts no refill is running, and -1 stands for no target time.
    EXPECT_EQ(presenter.heartView->targetTimeStamp, -1);

    stage.userState->SetHeart(4);  // starts the refill
    stage.userState->SetDiamond(7);
    stage.loop.Step();
    EXPECT_EQ(presenter.heartView->countText->PlainText(), "4");
    EXPECT_EQ(presenter.heartView->targetTimeStamp, stage.userState->NextHeartTimeStamp());
    // Without this check the line before could pass with -1 on both sides.
    EXPECT_NE(presenter.heartView->targetTimeStamp, -1);
    EXPECT_EQ(presenter.diamondView->textMesh->PlainText(), "7");
}

TEST_F(UserStatusPanelPresenterTest, HeartCounterOpensTheHeartPopupOnlyWithoutHearts) {
    // Only the row with no hearts expects a popup and an analytics event; a single heart is enough
    // to keep the counter from opening anything.
    const struct {
        int32_t hearts;
        MiniPopupType popup;
        int events;
    } cases[] = {{3, MiniPopupType::NONE, 0}, {1, MiniPopupType::NONE, 0}, {0, MiniPopupType::HEART, 1}};
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hearts);
        // Popup and events are reset for each row, so that what one row leaves behind cannot
        // satisfy or spoil the next.
        stage.appState->SetCurrentPopup(MiniPopupType::NONE);
        stage.analytics->events.clear();
        stage.userState->SetHeart(c.hearts);
        // No loop step comes between setting the hearts and the click, so the button has to go by
        // the count just set.
        presenter.heartView->button->Click();
        EXPECT_EQ(stage.appState->CurrentPopup(), c.popup);
        EXPECT_EQ(stage.Events("open_mini_event"), c.events);
    }
    EXPECT_TRUE(stage.sound->played.empty()) << "the panel's clicks are silent";
}

TEST_F(UserStatusPanelPresenterTest, DiamondAndSettingOpenTheirPopups) {
    Open();
    presenter.diamondView->button->Click();
    EXPECT_EQ(stage.appState->CurrentPopup(), MiniPopupType::DIAMOND);
    // The diamond popup is still current here; the setting popup replaces it, and each click adds
    // one event, two in all.
    presenter.settingView->button->Click();
    EXPECT_EQ(stage.appState->CurrentPopup(), MiniPopupType::SETTING);
    EXPECT_EQ(stage.Events("open_mini_event"), 2);
}

TEST_F(UserStatusPanelPresenterTest, AClosedPanelNoLongerFollowsTheHoldings) {
    stage.userState->SetDiamond(3);
    Open();
    panel.SetActive(false);
    stage.userState->SetDiamond(9);
    stage.loop.Step();
    // With no hearts an open panel would answer this click with the heart popup, so NONE below
    // shows that the button is cut off too.
    stage.userState->SetHeart(0);
    presenter.heartView->button->Click();
    // Still the value from when the panel was open, although the state now holds 9.
    EXPECT_EQ(presenter.diamondView->textMesh->PlainText(), "3");
    EXPECT_EQ(stage.appState->CurrentPopup(), MiniPopupType::NONE);
}

}  // namespace
