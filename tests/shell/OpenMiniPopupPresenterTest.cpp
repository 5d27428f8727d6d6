/*
 * Clicks buttons that open a given popup and checks the whole effect at once: the current popup
 * changes, the data already stored for it stays, an event with the popup's name is recorded and
 * the button sound is requested.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "ShellScene.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "shell/OpenMiniPopupPresenter.h"

namespace {

using App::MiniPopupType;

TEST(OpenMiniPopupPresenterTest, ClickOpensItsPopupReportsItAndKeepsThePopupData) {
    const MiniPopupType targets[] = {MiniPopupType::SETTING, MiniPopupType::ITEM, MiniPopupType::CREDIT};
    for (const auto target : targets) {
        SCOPED_TRACE(App::ToString(target));
        // A new scene for each target keeps events and logs of one pass out of the next.
        ShellTest::ShellScene shell;
        Engine::LogCapture capture;
        auto& object = shell.scene.CreateObject("Opener");
        auto& button = object.AddComponent<Engine::Button>();
        object.AddComponent<App::OpenMiniPopupPresenter>().targetPopup = target;
        // Starts from a popup that is not among the targets, so each click has to make a visible
        // change.
        shell.app->SetCurrentPopup(MiniPopupType::DIAMOND);
        shell.app->SetPopupData(std::string("shop request"));

        ASSERT_TRUE(button.Click());
        EXPECT_EQ(shell.app->CurrentPopup(), target);
        ASSERT_TRUE(shell.app->PopupData().has_value());
        EXPECT_EQ(std::any_cast<std::string>(shell.app->PopupData()), "shop request");
        ASSERT_FALSE(shell.analytics->events.empty());
        // Looks only at the last event, so for SETTING it must be open_mini_event(SETTING),
        // whatever was recorded before it.
        EXPECT_EQ(shell.analytics->events.back().name, "open_mini_event(" + App::ToString(target) + ")");
        EXPECT_TRUE(capture.Contains("SFX_COMMON_BUTTON")) << "the button sound is asked for";
    }
}

TEST(OpenMiniPopupPresenterTest, ReactivationDoesNotDoubleTheClick) {
    ShellTest::ShellScene shell;
    auto& object = shell.scene.CreateObject("Opener");
    auto& button = object.AddComponent<Engine::Button>();
    object.AddComponent<App::OpenMiniPopupPresenter>().targetPopup = MiniPopupType::SETTING;
    // Adding the component to an active object already subscribes it. Going off must drop that
    // subscription, or the click after coming back would record the event twice.
    object.SetActive(false);
    object.SetActive(true);
    ASSERT_TRUE(button.Click());
    EXPECT_EQ(shell.EventNames(), (std::vector<std::string>{"open_mini_event(SETTING)"}))
        << "one subscription per active period";
}

}  // namespace
