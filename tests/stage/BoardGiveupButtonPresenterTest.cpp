/*
 * Activates a give-up button and checks the colours and text it takes on, then clicks it and
 * checks the popup, sound and analytics event that follow. The fixture registers the colour table,
 * sets the world and wires the button while its object is inactive, because the presenter reads
 * these when it becomes active. Each test therefore finishes its own wiring before calling
 * SetActive(true).
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/MiniPopupType.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "services/AnalyticsManager.h"
#include "shell/common/ColorDatabase.h"
#include "stage/BoardGiveupButtonPresenter.h"
#include "stage/FlowScene.h"

namespace {

// The colours differ from each other and from white, so a part that takes another part's colour
// fails the test.
const Engine::Color kTop = Engine::Color::FromHex("#112233");
const Engine::Color kBottom = Engine::Color::FromHex("#445566");
const Engine::Color kText = Engine::Color::FromHex("#778899");
const Engine::Color kWhite{1, 1, 1, 1};

// The give-up button of a stage in world 1, whose colours are in the table; world 0's are not.
class BoardGiveupButtonPresenterTest : public ::testing::Test {
protected:
    StageTest::FlowScene stage;
    Engine::GameObject& object = stage.scene.CreateObject("GiveupButton");
    App::BoardGiveupButtonPresenter* presenter = nullptr;

    void SetUp() override {
        auto colors = std::make_shared<App::ColorDatabase>();
        colors->boardPageBackgroundColorTable = {
            {"GIVEUP_1_TOP", kTop}, {"GIVEUP_1_BOTTOM", kBottom}, {"GIVEUP_1_TEXT", kText}};
        stage.scene.resources().Add<App::ColorDatabase>(colors);
        stage.hero->SetWorld(1);

        object.SetActive(false);
        presenter = &object.AddComponent<App::BoardGiveupButtonPresenter>();
        presenter->trigger = &object.AddComponent<Engine::Button>();
        presenter->buttonCap = &object.CreateChild("Cap").AddComponent<Engine::Image>();
        presenter->buttonBody = &object.CreateChild("Body").AddComponent<Engine::Image>();
        // The first placeholder takes the world and the second the part, so the cap in world 1
        // looks up GIVEUP_1_TOP.
        presenter->colorTemplate = "GIVEUP_{0}_{1}";
        presenter->textFormat = "INGAME_TEXT_GIVEUP";
    }
};

TEST_F(BoardGiveupButtonPresenterTest, WearsTheColoursOfTheStagesWorld) {
    // The icon and the label are left out of SetUp so that the other tests run without them.
    presenter->buttonIcon = &object.CreateChild("Icon").AddComponent<Engine::Image>();
    presenter->buttonText = &object.CreateChild("Text").AddComponent<Engine::Label>();
    object.SetActive(true);
    EXPECT_EQ(presenter->buttonCap->color, kTop);
    EXPECT_EQ(presenter->buttonBody->color, kBottom);
    EXPECT_EQ(presenter->buttonIcon->color, kText);
    EXPECT_EQ(presenter->buttonText->color, kText);
    EXPECT_EQ(presenter->buttonText->text(), "INGAME_TEXT_GIVEUP");

    // A world change shows only after the object is switched off and on again. World 0 leads to
    // GIVEUP_0_TOP, which has no entry, and the cap falls back to white.
    object.SetActive(false);
    stage.hero->SetWorld(0);
    object.SetActive(true);
    EXPECT_EQ(presenter->buttonCap->color, kWhite);
}

TEST_F(BoardGiveupButtonPresenterTest, IconAndTextMayBeAbsent) {
    object.SetActive(true);
    EXPECT_EQ(presenter->buttonCap->color, kTop);
}

TEST_F(BoardGiveupButtonPresenterTest, ClickAsksForConfirmation) {
    object.SetActive(true);
    // Old popup data is planted first, so the empty value after the click proves that opening the
    // confirmation clears it.
    stage.appState->SetPopupData(7);
    presenter->trigger->Click();
    EXPECT_EQ(stage.appState->CurrentPopup(), App::MiniPopupType::INGAME_BACK_CONFIRM);
    EXPECT_FALSE(stage.appState->PopupData().has_value());
    EXPECT_EQ(stage.sound->Count("SFX_COMMON_BUTTON"), 1);
    EXPECT_EQ(stage.Events(App::AnalyticsManager::OPEN_MINI_POPUP_NAME), 1);
}

}  // namespace
