/*
 * Checks what keys and drags do on a small scene with real buttons, animators and a focus
 * navigator, but no game behind it. The fixture builds the screens, records clicks and swipes in
 * two lists, and installs the key bindings in SetUp. A test first brings a page or the popup up,
 * then presses keys by name and compares the lists or the focused object. Clicks are cleared at
 * each key press, while swipes pile up until a test clears them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/FocusNavigator.h"
#include "app/KeyBindings.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/DragInput.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "render/KeyMap.h"
#include "render/Motion.h"
#include "render/MotionSet.h"
#include "render/PointerInput.h"
#include "stage/Direction.h"
#include "stage/SwipeInputView.h"

namespace {

using App::Direction;

// A few screens laid out like the game's: a board page and a battle page that show by the page
// parameter, a world carousel with its swipe, and a popup above them.
class KeyBindingsTest : public ::testing::Test {
protected:
    KeyBindingsTest() {
        board = &Page("BoardPage", 2);
        AddButton(*board, "RollButton", 200, 1100, 320, 100);
        AddButton(*board, "GiveupButton", 20, 20, 80, 80);
        auto& table = Place(*board, "DiceTable", 0, 950, 720, 120);
        // Six dice of 100 at steps of 115, from x 10 to 685, fit the 720 wide table and leave gaps
        // for the arrows to step over.
        for (int i = 0; i < 6; ++i) AddButton(table, "Dice" + std::to_string(i), 10 + i * 115, 10, 100, 100);
        battle = &Page("BattlePage", 3);
        AddButton(*battle, "SkipButton", 500, 20, 200, 80);

        auto& select = Page("StageSelectPage", 1);
        auto& worlds = Place(select, "Worlds", 0, 200, 720, 800);
        auto& carousel = Place(worlds, "Carousel", 60, 0, 600, 600);
        carousel.AddComponent<Engine::Image>();
        carousel.AddComponent<Engine::DragInput>();
        // Swipes are recorded where the view reports them, so a key and a pointer drag end up in
        // the same list and can be compared.
        carousel.AddComponent<App::SwipeInputView>().AsObservable().Subscribe(
            [this](Direction d) { swipes.push_back(d); });
        AddButton(worlds, "EnterButton", 200, 650, 320, 100);

        popup = &scene.CreateObject("HeartPopup");
        popup->rect.Stretch();
        popupAnimator = &popup->AddComponent<Engine::Animator>();
        popup->AddComponent<Render::Motion>(Render::MotionSet::Popup());
        AddButton(*popup, "Shade", 0, 0, 720, 1280);
        // Every test starts on the board page with the popup closed, unless it says otherwise.
        ShowPage(2);
    }

    Engine::GameObject& Place(Engine::GameObject& parent, const std::string& name, float x, float y, float w, float h) {
        auto& object = parent.CreateChild(name);
        object.rect.SetRect(x, y, w, h);
        return object;
    }
    void AddButton(Engine::GameObject& parent, const std::string& name, float x, float y, float w, float h) {
        auto& object = Place(parent, name, x, y, w, h);
        object.AddComponent<Engine::Image>();
        // Only the direct parent goes into the path, so a die reads "DiceTable/Dice0", without the
        // page's name.
        const std::string path = parent.name() + "/" + name;
        object.AddComponent<Engine::Button>().OnClickAsObservable().Subscribe([this, path](auto) { clicks.push_back(path); });
    }
    Engine::GameObject& Page(const std::string& name, int type) {
        auto& page = scene.CreateObject(name);
        page.rect.Stretch();
        pageAnimators.push_back(&page.AddComponent<Engine::Animator>());
        page.AddComponent<Render::Motion>(Render::MotionSet::Page(type));
        return page;
    }
    void ShowPage(int type) {
        // All the pages get the same number, and each one's motion was made for its own type, so
        // one call shows one page and hides the others.
        for (auto* animator : pageAnimators) animator->SetInteger("PageType", type);
        // A second of frames lets the page change play out; a key pressed right after the
        // parameter is set would meet the screens midway.
        loop.RunFor(1);
    }
    void OpenPopup(bool open) {
        popupAnimator->SetBool("isOpened", open);
        loop.RunFor(1);
    }
    bool Press(const char* key) {
        // Clearing first means that clicks holds what this key did and nothing from earlier ones.
        clicks.clear();
        return keys.Press(key);
    }

    // The scene comes first because the loop, pointer and focus below are built from it, and
    // members are made in the order they are declared.
    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    Render::PointerInput pointer{scene};
    App::FocusNavigator focus{scene};
    Render::KeyMap keys;
    Engine::GameObject* board = nullptr;
    Engine::GameObject* battle = nullptr;
    Engine::GameObject* popup = nullptr;
    Engine::Animator* popupAnimator = nullptr;
    std::vector<Engine::Animator*> pageAnimators;
    std::vector<std::string> clicks;
    std::vector<Direction> swipes;

    void SetUp() override { App::KeyBindings::Install(keys, scene, pointer, focus); }
};

TEST_F(KeyBindingsTest, AKeyClicksTheButtonOfTheScreenShown) {
    struct Case {
        const char* key;
        int page;
        std::vector<std::string> clicked;
    };
    // The order of the rows matters: the focus lives on between them, so the second Enter on page
    // 1 relies on the ring that the first one showed.
    const Case cases[] = {
        {"Space", 2, {"BoardPage/RollButton"}},
        {"1", 2, {"DiceTable/Dice0"}},
        {"6", 2, {"DiceTable/Dice5"}},
        {"Space", 3, {"BattlePage/SkipButton"}},
        {"1", 3, {}},
        // Entering spends a heart: the first Enter only shows the ring on the button, the next enters.
        {"Return", 1, {}},
        {"Return", 1, {"Worlds/EnterButton"}},
        // The roll spends nothing: Enter rolls at once.
        {"Return", 2, {"BoardPage/RollButton"}},
        {"Escape", 2, {"BoardPage/GiveupButton"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " on page " + std::to_string(c.page));
        ShowPage(c.page);
        // The result tells that the key is bound, not that it clicked: "1" on the battle page
        // gives true and an empty list.
        EXPECT_TRUE(Press(c.key)) << "the key is bound";
        EXPECT_EQ(clicks, c.clicked);
    }
}

TEST_F(KeyBindingsTest, AnOpenPopupTakesTheKeysFromThePageBelow) {
    OpenPopup(true);
    Press("Escape");
    EXPECT_EQ(clicks, std::vector<std::string>{"HeartPopup/Shade"}) << "closes the popup, does not leave the stage";
    Press("Space");
    EXPECT_TRUE(clicks.empty()) << "the roll button is under the popup";

    OpenPopup(false);
    Press("Space");
    EXPECT_EQ(clicks, std::vector<std::string>{"BoardPage/RollButton"});
}

TEST_F(KeyBindingsTest, AButtonThatTakesNoClickNowIsSkipped) {
    // The button stays visible and uncovered, so this flag alone is what stops the key.
    board->Find("RollButton")->GetComponent<Engine::Button>()->interactable = false;
    Press("Space");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(KeyBindingsTest, ArrowKeysSwipeTheWorlds) {
    ShowPage(1);
    Press("Right");
    Press("D");
    Press("Left");
    Press("A");
    // The directions are those of a finger: the Right key acts like a drag to the left, which
    // pulls the next world in from the right. D and A follow Right and Left.
    EXPECT_EQ(swipes, (std::vector<Direction>{Direction::LEFT, Direction::LEFT, Direction::RIGHT, Direction::RIGHT}));
    EXPECT_TRUE(clicks.empty());
    ShowPage(2);
    Press("Right");
    // Still the four from before, since a key press does not clear the swipes.
    EXPECT_EQ(swipes.size(), 4u) << "no carousel on the board page";
}

TEST_F(KeyBindingsTest, ArrowsMoveTheFocusOverTheDiceAndEnterClicksTheFocusedOne) {
    Press("Down");
    ASSERT_TRUE(focus.Focused());
    EXPECT_EQ(focus.Focused()->name(), "RollButton") << "the first press shows the ring on the main control";
    EXPECT_TRUE(clicks.empty());
    Press("Up");
    ASSERT_TRUE(focus.Focused());
    // A result of 0 from rfind with start 0 means that the name begins with "Dice"; which die it
    // is depends on the layout, so the test reads the name instead of fixing it.
    EXPECT_EQ(focus.Focused()->name().rfind("Dice", 0), 0u) << focus.Focused()->name();
    std::string die = focus.Focused()->name();
    Press("Left");
    EXPECT_NE(focus.Focused()->name(), die) << "along the row of dice";
    die = focus.Focused()->name();
    Press("Return");
    EXPECT_EQ(clicks, std::vector<std::string>{"DiceTable/" + die});
    // A digit selects its die and brings the focus along.
    Press("6");
    EXPECT_EQ(clicks, std::vector<std::string>{"DiceTable/Dice5"});
    EXPECT_EQ(focus.Focused(), board->Find("DiceTable/Dice5"));
}

TEST_F(KeyBindingsTest, APopupTakesTheFocusAndOnlyItsOwnControlsCanHaveIt) {
    Press("Down");
    ASSERT_EQ(focus.Focused(), board->Find("RollButton"));
    OpenPopup(true);
    // No key was pressed since the popup opened: the focus is lost by the covering alone.
    EXPECT_EQ(focus.Focused(), nullptr) << "the roll button is under the popup";
    EXPECT_TRUE(focus.Controls().empty()) << "the shade is reached by Escape, not by the ring";
    // With no control to offer, neither the arrow nor Enter may fall through to the page below.
    Press("Up");
    Press("Return");
    EXPECT_TRUE(clicks.empty());
    OpenPopup(false);
    // Closing the popup does not have to bring the focus back by itself; the refresh picks the
    // default.
    focus.Refresh();
    EXPECT_EQ(focus.Focused(), board->Find("RollButton")) << "back on the page's calm default";
}

TEST_F(KeyBindingsTest, AFocusedControlThatGoesAwayIsForgotten) {
    Press("Down");
    Press("Up");
    ASSERT_TRUE(focus.Focused());
    focus.Focused()->Destroy();
    // The loop runs a few frames so that the destruction has taken effect before the focus is
    // read.
    loop.RunFor(0.1);
    EXPECT_EQ(focus.Focused(), nullptr);
    focus.Refresh();
    Press("Return");
    EXPECT_EQ(clicks, std::vector<std::string>{"BoardPage/RollButton"}) << "the calm default again";
    // A control under another is no control: what a tap would not reach, the ring does not either.
    auto& cover = board->CreateChild("Cover");
    // From y 900 to 1280 this covers the dice row (950 to 1070) and the roll button (1100 to
    // 1200), but not the give-up button at the top. It has an image and no button, so it blocks
    // without being a control.
    cover.rect.SetRect(0, 900, 720, 380);
    cover.AddComponent<Engine::Image>();
    loop.RunFor(0.1);
    EXPECT_TRUE(focus.Controls().size() <= 1u) << "only the give-up button is left in the open";
}

TEST_F(KeyBindingsTest, ADragOverTheCarouselBecomesASwipeOnlyPastTheDragThreshold) {
    ShowPage(1);
    struct Case {
        const char* name;
        Engine::Vec2 from;
        Engine::Vec2 to;
        std::vector<Direction> swipes;
    };
    // Every point lies on the carousel, which spans x 60 to 660 and y 200 to 800. The wobble moves
    // 6 by 3, about 6.7 in length; the diagonal moves 100 both ways, so it settles the tie.
    const Case cases[] = {
        {"a tap", {360, 500}, {360, 500}, {}},
        {"a wobble under the threshold", {360, 500}, {366, 503}, {}},
        {"to the left", {500, 500}, {300, 520}, {Direction::LEFT}},
        {"to the right", {300, 500}, {500, 480}, {Direction::RIGHT}},
        {"diagonal counts as horizontal", {300, 400}, {400, 500}, {Direction::RIGHT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        swipes.clear();
        pointer.Press(c.from);
        pointer.Move(c.to);
        pointer.Release(c.to);
        EXPECT_EQ(swipes, c.swipes);
    }
}

}  // namespace
