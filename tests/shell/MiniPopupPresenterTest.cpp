/*
 * Builds one or more small popups in a ShellScene and checks that each follows the app's current
 * popup type and can close itself. Control goes both ways: a change of the current popup reaches
 * the animator's opened flag through a store notification, and a click on a popup's button clears
 * the current popup in the store. Tests call Settle between changing the store and reading the
 * animator; the store itself can be read right after a click.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "ShellScene.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "shell/MiniPopupPresenter.h"

namespace {

using App::MiniPopupPresenter;
using App::MiniPopupType;

// The parts of one popup that tests click or read. A button pointer stays null when Make was told
// to leave that button out.
struct Popup {
    Engine::Animator* animator = nullptr;
    Engine::Button* shade = nullptr;
    Engine::Button* close = nullptr;
};

class MiniPopupPresenterTest : public ::testing::Test {
protected:
    // Creates a popup named after its type and switches it on once the type and buttons are set,
    // since the presenter needs both when it activates. Leaving out a button leaves the matching
    // presenter field as it was constructed.
    Popup Make(MiniPopupType type, bool withShade = true, bool withClose = true) {
        auto& object = shell.scene.CreateObject(App::ToString(type));
        object.SetActive(false);
        Popup popup;
        popup.animator = &object.AddComponent<Engine::Animator>();
        auto& presenter = object.AddComponent<MiniPopupPresenter>();
        presenter.type = type;
        // One chained assignment hands the same button to the presenter and to the returned Popup,
        // so a test clicks exactly what the presenter listens to.
        if (withShade) presenter.closeTrigger = popup.shade = &object.CreateChild("Shade").AddComponent<Engine::Button>();
        if (withClose)
            presenter.closeButtonTrigger = popup.close = &object.CreateChild("Close").AddComponent<Engine::Button>();
        object.SetActive(true);
        return popup;
    }
    bool IsOpened(const Popup& popup) const { return popup.animator->GetBool(MiniPopupPresenter::IS_OPENED_KEY); }

    ShellTest::ShellScene shell;
};

TEST_F(MiniPopupPresenterTest, OnlyThePopupOfTheCurrentTypeIsOpened) {
    std::map<MiniPopupType, Popup> popups;
    // All three popups live in the scene together, so each step can show that one opens while the
    // others stay closed.
    for (auto type : {MiniPopupType::DIAMOND, MiniPopupType::HEART, MiniPopupType::SETTING}) popups[type] = Make(type);
    const struct {
        const char* what;
        MiniPopupType current;
    } steps[] = {
        {"nothing open at start", MiniPopupType::NONE},
        {"the diamond popup opens", MiniPopupType::DIAMOND},
        {"settings replace the diamond popup", MiniPopupType::SETTING},
        {"a popup without a view closes the others", MiniPopupType::CONFIRM},
        {"closing leaves none open", MiniPopupType::NONE},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        shell.app->SetCurrentPopup(step.current);
        shell.Settle();
        // Every popup is checked at every step. With SETTING current only that one may be open;
        // with CONFIRM, which has no popup here, the comparison is false for all three, just as
        // with NONE.
        for (const auto& [type, popup] : popups) {
            SCOPED_TRACE(App::ToString(type));
            EXPECT_EQ(IsOpened(popup), type == step.current);
        }
    }
}

TEST_F(MiniPopupPresenterTest, EitherCloseButtonClearsThePopupAndItsData) {
    const struct {
        const char* what;
        MiniPopupType type;
        bool withShade;
        bool clickShade;
    } cases[] = {
        {"the shade", MiniPopupType::HEART, true, true},
        {"the close button", MiniPopupType::ITEM, true, false},
        {"the close button of a popup without shade", MiniPopupType::CREDIT, false, false},
    };
    // Popups of earlier passes remain in the scene. Each case uses a type of its own, so the popup
    // just made is the only one that reacts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto popup = Make(c.type, c.withShade, true);
        shell.app->SetCurrentPopup(c.type);
        shell.app->SetPopupData(std::string("payload"));
        shell.Settle();
        // Makes sure the popup really opened first; otherwise the closed state at the end would
        // prove nothing.
        ASSERT_TRUE(IsOpened(popup));

        // The credit case has no shade, so its pointer is null and clickShade has to be false
        // there.
        EXPECT_TRUE((c.clickShade ? popup.shade : popup.close)->Click());
        EXPECT_EQ(shell.app->CurrentPopup(), MiniPopupType::NONE);
        EXPECT_FALSE(shell.app->PopupData().has_value());
        shell.Settle();
        EXPECT_FALSE(IsOpened(popup));
    }
}

TEST_F(MiniPopupPresenterTest, AnInactivePopupNeitherFollowsNorCloses) {
    auto popup = Make(MiniPopupType::DIAMOND);
    popup.animator->gameObject().SetActive(false);
    shell.app->SetCurrentPopup(MiniPopupType::DIAMOND);
    shell.Settle();
    // The store already names this popup, yet its animator must not move while the object is off.
    EXPECT_FALSE(IsOpened(popup));
    // Click returns false because the button is a child of the inactive popup, and the store keeps
    // DIAMOND as a result.
    EXPECT_FALSE(popup.close->Click());
    EXPECT_EQ(shell.app->CurrentPopup(), MiniPopupType::DIAMOND);

    // Back in the scene it catches up with the popup shown.
    popup.animator->gameObject().SetActive(true);
    shell.Settle();
    EXPECT_TRUE(IsOpened(popup));
}

}  // namespace
