/*
 * Builds the leave-the-stage popup by hand inside a ShellScene, activates it, and checks what it
 * displays and what its buttons do to the app state. The fixture loads small colour and icon
 * tables, wires each picture, text and button to the presenter, and only then switches the object
 * on, so the presenter starts with its fields filled. The tests then read the widgets directly, or
 * click a button and read the page, popup, popup data and recorded events. Displayed texts come
 * from the string table that ShellScene loads, which two of the tests replace to follow a changed
 * text through to the title.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ShellScene.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "shell/common/ColorDatabase.h"
#include "shell/common/IconDatabase.h"
#include "shell/InGameBackConfirmPopupPresenter.h"

namespace {

using App::InGameBackConfirmPopupPresenter;
using App::MiniPopupType;
using App::PageType;
using Engine::Color;

// Leaves each test with an active popup on the stage page. The tests rely on this starting point
// and do not open the popup themselves, except where a loop has to open it again.
class InGameBackConfirmPopupPresenterTest : public ::testing::Test {
protected:
    InGameBackConfirmPopupPresenterTest() {
        // The keys match the profile pattern set further down: "CONFIRM_{0}_{1}" with LIGHT and
        // TOP gives CONFIRM_LIGHT_TOP, the red of the ok cap. The LIGHT entries colour the ok
        // button and the DARK ones the close button. There is no CONFIRM_DARK_TEXT, and the first
        // test depends on that gap.
        shell.scene.resources().Add<App::ColorDatabase>(App::ColorDatabase::FromJson(nlohmann::json::parse(R"({
            "boardPageBackgroundColorTable": [
                {"key": "CONFIRM_LIGHT_TOP", "value": "#FF0000"},
                {"key": "CONFIRM_LIGHT_BOTTOM", "value": "#00FF00"},
                {"key": "CONFIRM_LIGHT_TEXT", "value": "#0000FF"},
                {"key": "CONFIRM_DARK_TOP", "value": "#111111"},
                {"key": "CONFIRM_DARK_BOTTOM", "value": "#222222"}
            ]})")));
        // Holds a single icon, so "BASE" is found and every other key is a miss. Both outcomes are
        // needed by the sprite checks.
        shell.scene.resources().Add<App::IconDatabase>(App::IconDatabase::FromJson(nlohmann::json::parse(R"({
            "rewardIconTable": [],
            "commonIconTable": [{"key": "BASE", "sprite": "base_art", "size": [600, 520]}]})")));

        auto& object = shell.scene.CreateObject("InGameBackConfirmPopup");
        // The object stays inactive while the presenter is added and wired. Activating it earlier
        // would let the presenter start with null widgets and empty keys.
        object.SetActive(false);
        presenter = &object.AddComponent<InGameBackConfirmPopupPresenter>();
        // Each of the three helpers adds a named child under the popup and returns a pointer to
        // its new component. The child names matter for "Close" and "Shade", which a later test
        // looks up by name.
        const auto image = [&](const char* name) { return &object.CreateChild(name).AddComponent<Engine::Image>(); };
        const auto label = [&](const char* name) { return &object.CreateChild(name).AddComponent<Engine::Label>(); };
        const auto button = [&](const char* name) { return &object.CreateChild(name).AddComponent<Engine::Button>(); };
        presenter->popupBase = image("Base");
        presenter->popupContentBase = image("ContentBase");
        presenter->okCap = image("OkCap");
        presenter->okBase = image("OkBase");
        presenter->closeCap = image("CloseCap");
        presenter->closeBase = image("CloseBase");
        presenter->titleTextMesh = label("Title");
        presenter->contentsTextMesh = label("Contents");
        presenter->okTextMesh = label("OkText");
        presenter->closeTextMesh = label("CloseText");
        presenter->consumeTrigger = button("Ok");
        presenter->closeButtonTrigger = button("Close");
        presenter->backbroundButtonTrigger = button("Shade");
        presenter->confirmBaseKey = "BASE";
        // This key is not in the icon table above, so the sprite "kept" assigned below must
        // survive activation. A presenter that blanked the picture on a miss would fail the first
        // test.
        presenter->confirmContentsKey = "NO_SUCH_ICON";
        presenter->confirmButtonProfileKey = "CONFIRM_{0}_{1}";
        presenter->popupContentBase->sprite = "kept";

        // The app state is put in place before activation, so the popup wakes up as it would on
        // the stage with itself as the current popup.
        shell.app->SetCurrentPage(PageType::INGMAE_BOARD);
        shell.app->SetCurrentPopup(MiniPopupType::INGAME_BACK_CONFIRM);
        // The payload gives the click tests something to lose: without it, a check that the popup
        // data is empty would pass even if the button never cleared it.
        shell.app->SetPopupData(std::string("unused"));
        // Activation is what fills the texts, sprites and colours. The first test reads them
        // without stepping a frame, so they must be in place when this call returns.
        object.SetActive(true);
    }

    ShellTest::ShellScene shell;
    // Points at a component held by the scene inside shell, so it is valid only as long as that
    // scene and the popup object are.
    InGameBackConfirmPopupPresenter* presenter = nullptr;
};

TEST_F(InGameBackConfirmPopupPresenterTest, ShowsTheLocalisedTextsAndTheProfileColours) {
    EXPECT_EQ(presenter->titleTextMesh->text(), "Leave?");
    EXPECT_EQ(presenter->contentsTextMesh->text(), "The heart stays spent.");
    EXPECT_EQ(presenter->okTextMesh->text(), "Leave");
    EXPECT_EQ(presenter->popupBase->sprite, "base_art");
    // The content base was given a key with no icon, so the sprite set by the fixture is still
    // there, while the popup base has changed to "base_art".
    EXPECT_EQ(presenter->popupContentBase->sprite, "kept") << "an icon the table lacks leaves the picture";

    const Color white{1, 1, 1, 1};
    const struct {
        const char* what;
        Color actual;
        Color expected;
    } colours[] = {
        {"ok cap", presenter->okCap->color, Color::FromHex("#FF0000")},
        {"ok base", presenter->okBase->color, Color::FromHex("#00FF00")},
        {"ok text", presenter->okTextMesh->color, Color::FromHex("#0000FF")},
        {"close cap", presenter->closeCap->color, Color::FromHex("#111111")},
        {"close base", presenter->closeBase->color, Color::FromHex("#222222")},
        {"close text, missing from the table", presenter->closeTextMesh->color, white},
    };
    // Compares the colours channel by channel, with the tolerance of EXPECT_FLOAT_EQ, so a failure
    // names both the widget and the channel. For the ok cap, "#FF0000" must give the same red,
    // green, blue and alpha as Color::FromHex.
    for (const auto& c : colours) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(c.actual.r, c.expected.r);
        EXPECT_FLOAT_EQ(c.actual.g, c.expected.g);
        EXPECT_FLOAT_EQ(c.actual.b, c.expected.b);
        EXPECT_FLOAT_EQ(c.actual.a, c.expected.a);
    }
}

TEST_F(InGameBackConfirmPopupPresenterTest, TextsFollowALanguageChangeAtTheNextNotification) {
    shell.LoadTexts({{"INGAME_TEXT_BACK_CONFIRM_POPUP_TITLE", "Quitter ?"}});
    // Loading a table is followed by a call on the store, because the presenter takes up the new
    // text with a store notification. Settle then steps the frames in which that notification
    // arrives; reading the title before it would be too early.
    shell.app->SetFocusedWorld(0);
    shell.Settle();
    EXPECT_EQ(presenter->titleTextMesh->text(), "Quitter ?");
}

TEST_F(InGameBackConfirmPopupPresenterTest, APlaceholderInATextShowsUnfilledAndIsLogged) {
    // The capture must exist before Refresh runs, since the warning is logged during that call.
    Engine::LogCapture capture;
    shell.LoadTexts({{"INGAME_TEXT_BACK_CONFIRM_POPUP_TITLE", "Leave {0}?"}});
    // Calling Refresh directly redraws the popup at once, so no store change or frame step is
    // needed here. The title has no value for {0}, so the text must appear as written instead of
    // being dropped or throwing.
    presenter->Refresh();
    EXPECT_EQ(presenter->titleTextMesh->text(), "Leave {0}?");
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::WARNING, "Leave {0}?"));
}

TEST_F(InGameBackConfirmPopupPresenterTest, LeavingGoesToStageSelectWithoutABattle) {
    // The effects of the click are read straight away, with no Settle, so the button has to change
    // the state synchronously.
    ASSERT_TRUE(presenter->consumeTrigger->Click());
    EXPECT_EQ(shell.app->CurrentPage(), PageType::STAGE_SELECT);
    EXPECT_EQ(shell.app->CurrentPopup(), MiniPopupType::NONE);
    EXPECT_FALSE(shell.app->PopupData().has_value());
    // Compares the whole list, so it also proves that opening the popup recorded no event and that
    // leaving recorded exactly one.
    EXPECT_EQ(shell.EventNames(), (std::vector<std::string>{"enter_main_event"}));
}

TEST_F(InGameBackConfirmPopupPresenterTest, StayingClosesThePopupOnTheStage) {
    for (const char* name : {"Close", "Shade"}) {
        SCOPED_TRACE(name);
        // Each pass closes the popup, so the popup and its data are set again before the next
        // button is tried. Otherwise the second button would be tested on a state that is already
        // cleared.
        shell.app->SetCurrentPopup(MiniPopupType::INGAME_BACK_CONFIRM);
        shell.app->SetPopupData(std::string("unused"));
        auto* button = presenter->gameObject().Find(name)->GetComponent<Engine::Button>();
        ASSERT_TRUE(button->Click());
        EXPECT_EQ(shell.app->CurrentPage(), PageType::INGMAE_BOARD);
        EXPECT_EQ(shell.app->CurrentPopup(), MiniPopupType::NONE);
        EXPECT_FALSE(shell.app->PopupData().has_value());
        // The event list is not emptied between passes, so after the second one this covers both
        // buttons: staying reports nothing.
        EXPECT_TRUE(shell.EventNames().empty());
    }
}

}  // namespace
