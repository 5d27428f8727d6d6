#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/FocusNavigator.h"
#include "app/ReflowDirector.h"
#include "app/ScreenReflow.h"
#include "core/AppState.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"
#include "engine/DisplaySettings.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/VisibleArea.h"
#include "render/ViewLayout.h"
#include "render/Viewport.h"
#include "persistence/LoginPanelPresenter.h"
#include "platform/HeadlessScreenSettings.h"
#include "scenarios/PlayedStage.h"

namespace {

using Engine::DisplaySettings;

// A screen of the game and how a player gets there from the stage-select page.
struct Screen {
    const char* name;
    std::function<void(ScenarioTest::PlayedStage&)> open;
};

void EnterStage(ScenarioTest::PlayedStage& play) {
    play.game.scene().preferences().SetInt("IS_TUTORIAL_SKIPED", 1);
    ASSERT_TRUE(play.Click("StageSelectPage/Worlds/EnterButton"));
    // The cover with the world and the stage goes before the page takes taps.
    play.game.RunFor(1.5);
}

// This run's interface scale, the screens laid out again for it on the next frame.
void UseScale(ScenarioTest::PlayedStage& play, int32_t percent) {
    DisplaySettings::OverrideUiScale(play.game.scene(), percent);
    play.game.NoteInput();
    play.game.Step();
}

void OpenPopup(ScenarioTest::PlayedStage& play, App::MiniPopupType popup) {
    play.app().SetCurrentPopup(popup);
    play.game.NoteInput();
    play.Settle();
}

const Screen kScreens[] = {
    {"board page", EnterStage},
    {"board page, dice rolled",
     [](ScenarioTest::PlayedStage& play) {
         EnterStage(play);
         ASSERT_TRUE(play.Click("BoardPage/RollButton"));
         play.Settle();
     }},
    {"battle page",
     [](ScenarioTest::PlayedStage& play) {
         EnterStage(play);
         play.SpendRolls();
         ASSERT_TRUE(play.Click("BoardPage/RollButton"));
         play.game.RunFor(1);
     }},
    {"victory popup",
     [](ScenarioTest::PlayedStage& play) {
         EnterStage(play);
         play.SpendRolls();
         ASSERT_TRUE(play.FightAndSkip());
     }},
    {"back confirmation popup",
     [](ScenarioTest::PlayedStage& play) {
         EnterStage(play);
         ASSERT_TRUE(play.Click("BoardPage/GiveupButton"));
         play.Settle();
     }},
    {"stage select", [](ScenarioTest::PlayedStage&) {}},
    {"splash",
     [](ScenarioTest::PlayedStage& play) {
         play.app().SetCurrentPage(App::PageType::SPLASH);
         play.game.RunFor(1.5);
     }},
    {"settings popup", [](ScenarioTest::PlayedStage& play) { OpenPopup(play, App::MiniPopupType::SETTING); }},
    {"heart popup", [](ScenarioTest::PlayedStage& play) { OpenPopup(play, App::MiniPopupType::HEART); }},
    {"diamond popup", [](ScenarioTest::PlayedStage& play) { OpenPopup(play, App::MiniPopupType::DIAMOND); }},
    {"confirm popup", [](ScenarioTest::PlayedStage& play) { OpenPopup(play, App::MiniPopupType::CONFIRM); }},
    {"daily race popup", [](ScenarioTest::PlayedStage& play) { OpenPopup(play, App::MiniPopupType::DAILY_RACE); }},
    {"in-app message",
     [](ScenarioTest::PlayedStage& play) {
         play.app().SetIsIAMOpened(true);
         play.Settle();
         ASSERT_TRUE(play.Shown("InAppMessagePopup/Card"));
     }},
    {"reward legend",
     [](ScenarioTest::PlayedStage& play) {
         EnterStage(play);
         ASSERT_TRUE(play.Click("BoardPage/QuestBoard/Legend"));
         play.Settle();
         ASSERT_TRUE(play.Shown("RewardLegendPopup/Card/Row0"));
     }},
    {"reward legend of the dungeon board",
     [](ScenarioTest::PlayedStage& play) {
         EnterStage(play);
         ASSERT_TRUE(play.Click("BoardPage/DungeonBoard/Legend"));
         play.Settle();
         ASSERT_TRUE(play.Shown("RewardLegendPopup/Card/Row0"));
     }},
    {"leaderboard",
     [](ScenarioTest::PlayedStage& play) {
         ASSERT_TRUE(play.Click("StageSelectPage/Worlds/LeaderBoardButton"));
         play.Settle();
         ASSERT_TRUE(play.Shown("LeaderBoardPopup/Card/CloseButton"));
     }},
    {"gacha result",
     [](ScenarioTest::PlayedStage& play) {
         play.user().SetItemGachaSilver(1);
         play.app().SetCurrentPage(App::PageType::INVENTORY);
         play.game.RunFor(1.5);
         ASSERT_EQ(play.app().CurrentPopup(), App::MiniPopupType::GACHA_RESULT);
     }},
    {"login panel",
     [](ScenarioTest::PlayedStage& play) {
         play.game.Find("LoginPanel")->GetComponent<App::LoginPanelPresenter>()->Show(true);
         play.Settle();
         ASSERT_TRUE(play.Shown("LoginPanel/Card/GuestButton"));
     }},
    {"shop page",
     [](ScenarioTest::PlayedStage& play) {
         play.app().SetCurrentPage(App::PageType::SHOP);
         play.game.RunFor(1.5);
     }},
    {"inventory page",
     [](ScenarioTest::PlayedStage& play) {
         play.app().SetCurrentPage(App::PageType::INVENTORY);
         play.game.RunFor(1.5);
     }},
    {"shop confirmation",
     [](ScenarioTest::PlayedStage& play) {
         play.app().SetCurrentPage(App::PageType::SHOP);
         play.game.RunFor(1.5);
         ASSERT_TRUE(play.Click("ShopPage/Goods/ITEM_A/Buy"));
         play.Settle();
         ASSERT_TRUE(play.PopupShown("ConfirmPopup"));
     }},
};

std::string Describe(const Engine::Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << " " << r.width << "x" << r.height << ")";
    return out.str();
}

bool Inside(const Engine::GameObject* object, const Engine::GameObject* root) {
    for (auto* node = object; node; node = node->parent())
        if (node == root) return true;
    return false;
}

// Every screen at every scale: laid out within the frame's width (nothing to pan sideways), its controls
// apart from one another, and each control the focus ring reaches brought fully into view by the window
// (in the largest and the smallest window).
TEST(ReflowScenarioTest, EveryScreenFitsTheWidthAtEveryScaleAndItsControlsCanBeBroughtIntoView) {
    for (const int32_t percent : {100, 150, 200, 300}) {
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(percent) + "%");
            ScenarioTest::PlayedStage play(11);
            ASSERT_TRUE(play.Start());
            auto& scene = play.game.scene();
            UseScale(play, percent);
            screen.open(play);
            if (HasFatalFailure()) return;

            const Engine::Vec2 frame = Render::Viewport::FrameOf(DisplaySettings::UiScale(scene));
            const Engine::Vec2 content = Render::ViewLayout::Content(scene, frame);
            EXPECT_LE(content.x, frame.x + 0.5f) << "the screens on show reach " << content.x << " across";
            if (content.x > frame.x + 0.5f || play.focus.Controls().empty())
                for (const auto& root : scene.Root().children())
                    if (root->activeSelf() && root->rect.sizeDelta.x > 100)
                        ADD_FAILURE() << root->name() << " " << Describe(root->rect.ComputeRect({0, 0, 720, 1280}))
                                      << " scale " << root->rect.localScale.x << " reachable "
                                      << App::HeadlessGame::IsReachable(*root);

            const auto controls = play.focus.Controls();
            EXPECT_FALSE(controls.empty());
            for (size_t i = 0; i < controls.size(); ++i) {
                const auto& control = controls[i];
                const std::string path = control.object->Path();
                const Engine::Rect& r = control.rect;
                EXPECT_GE(r.x, -0.5f) << path << " " << Describe(r);
                EXPECT_LE(r.x + r.width, frame.x + 0.5f) << path << " " << Describe(r);
                // Two controls never share their middle: a tap there would take one of them only.
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    const auto& other = controls[j];
                    if (Inside(other.object, control.object) || Inside(control.object, other.object)) continue;
                    const Engine::Rect& o = other.rect;
                    const float w = std::min(r.x + r.width, o.x + o.width) - std::max(r.x, o.x);
                    const float h = std::min(r.y + r.height, o.y + o.height) - std::max(r.y, o.y);
                    const float smaller = std::min(r.width * r.height, o.width * o.height);
                    EXPECT_FALSE(w > 0 && h > 0 && w * h > 0.25f * smaller)
                        << path << " " << Describe(r) << " and " << other.object->Path() << " " << Describe(o);
                }
                for (const auto& window : {Engine::Vec2{720, 1280}, Engine::Vec2{360, 640}}) {
                    const auto start = Render::ViewLayout::ViewportFor(scene, int(window.x), int(window.y), {0, 0});
                    const Render::Viewport view = start.Panned(start.PanToShow(r));
                    const Engine::Rect seen = view.VisibleReference();
                    const bool fits = r.width <= seen.width + 0.5f && r.height <= seen.height + 0.5f;
                    if (!fits) continue;
                    EXPECT_TRUE(r.x >= seen.x - 0.5f && r.y >= seen.y - 0.5f &&
                                r.x + r.width <= seen.x + seen.width + 0.5f &&
                                r.y + r.height <= seen.y + seen.height + 0.5f)
                        << path << " " << Describe(r) << " not in view " << Describe(seen) << " of a " << window.x
                        << "x" << window.y << " window";
                }
            }
        }
    }
}

// A stage played at the largest scale by taps alone, as a player in the smallest window does: every tap
// lands on what the window shows after scrolling to the control (never sideways), and whatever is drawn
// there takes it. Then the scale goes back to 100% in the middle of the next stage: the page is laid out
// as built, and the stage goes on where it was.
TEST(ReflowScenarioTest, AStageIsPlayedByTapsAtTheLargestScaleAndTheScaleChangesMidStage) {
    ScenarioTest::PlayedStage play(5);
    ASSERT_TRUE(play.Start());
    auto& scene = play.game.scene();
    scene.preferences().SetInt("IS_TUTORIAL_SKIPED", 1);
    DisplaySettings::SetUiScalePercent(scene, DisplaySettings::MAX_SCALE_PERCENT);
    play.game.NoteInput();
    play.game.Step();

    Engine::Vec2 pan{0, 0};
    int taps = 0;
    // Scrolls the 360x640 window to the control, then taps its middle there.
    auto tap = [&](const std::string& path) {
        auto* object = play.game.Find(path);
        if (!object) return false;
        for (const Render::PlacedView& placed : Render::ViewLayout::Collect(scene)) {
            if (placed.object != object) continue;
            const auto start = Render::ViewLayout::ViewportFor(scene, 360, 640, pan);
            EXPECT_NEAR(start.MaxPan().x, 0, 0.5f) << "nothing to pan sideways at " << path;
            const auto view = start.Panned(start.PanToShow(placed.rect));
            pan = view.Pan();
            const Engine::Vec2 middle = placed.rect.Center();
            const Engine::Rect seen = view.VisibleReference();
            EXPECT_TRUE(middle.x >= seen.x && middle.x <= seen.x + seen.width && middle.y >= seen.y &&
                        middle.y <= seen.y + seen.height)
                << path << " " << Describe(placed.rect) << " not in view " << Describe(seen);
            // The window turns the pixel back into the layout's point.
            const Engine::Vec2 at = view.ToReference(view.ToPixels(middle));
            const bool taken = play.pointer.Tap(at);
            play.game.Step();
            ++taps;
            return taken;
        }
        return false;
    };

    ASSERT_TRUE(tap("StageSelectPage/Worlds/EnterButton"));
    play.game.RunFor(1.5);
    ASSERT_EQ(play.app().CurrentPage(), App::PageType::INGMAE_BOARD);
    auto& hero = *play.stage().InGameUser;
    auto& table = *play.stage().DiceTable;
    const char* boards[] = {"BoardPage/ReinforceBoard", "BoardPage/AdventureBoard", "BoardPage/QuestBoard",
                            "BoardPage/DungeonBoard"};
    int placed = 0;
    for (int guard = 0; hero.RemainingCount() > 0 && guard < 50; ++guard) {
        ASSERT_TRUE(tap("BoardPage/RollButton"));
        play.Settle();
        for (int32_t die = 0; die < App::DiceTableModel::TABLE_SIZE; ++die) {
            if (table.diceList[die].isConsumed) continue;
            const std::string diePath = "BoardPage/DiceTable/Dice" + std::to_string(die);
            if (!tap(diePath) || !table.diceList[die].isSelected) continue;
            for (const char* board : boards) {
                if (std::string(board) == "BoardPage/DungeonBoard" && hero.Hp() <= 60) continue;
                for (int tile = 0; tile < 10 && !table.diceList[die].isConsumed; ++tile)
                    if (play.game.Find(std::string(board) + "/Tile" + std::to_string(tile)))
                        tap(std::string(board) + "/Tile" + std::to_string(tile));
                if (table.diceList[die].isConsumed) break;
            }
            if (table.diceList[die].isConsumed) ++placed;
            else tap(diePath);
            play.game.RunFor(0.1);
        }
    }
    EXPECT_GT(placed, 5) << "dice were put on the boards by taps";
    ASSERT_TRUE(tap("BoardPage/RollButton"));
    play.game.RunFor(1);
    ASSERT_EQ(play.app().CurrentPage(), App::PageType::INGAME_BATTLE);
    play.game.RunFor(6);
    ASSERT_TRUE(tap("BattlePage/SkipButton"));
    play.game.RunFor(3.5);
    ASSERT_TRUE(play.Shown("VictoryPopup/Card"));
    EXPECT_EQ(play.user().StageCountList()[0], 1);
    ASSERT_TRUE(tap("VictoryPopup/Card/NextButton"));
    play.game.RunFor(1.5);
    ASSERT_EQ(play.app().CurrentPage(), App::PageType::INGMAE_BOARD);

    // Mid-stage, with a die placed and the give-up question open, the scale goes back to 100%.
    ASSERT_TRUE(tap("BoardPage/RollButton"));
    play.Settle();
    ASSERT_TRUE(tap("BoardPage/GiveupButton"));
    play.Settle();
    ASSERT_TRUE(play.PopupShown("InGameBackConfirmPopup"));
    const int32_t rolls = hero.RemainingCount();
    auto* page = play.game.Find("BoardPage");
    const float tallPage = page->rect.sizeDelta.y;
    DisplaySettings::SetUiScalePercent(scene, DisplaySettings::MIN_SCALE_PERCENT);
    play.game.NoteInput();
    play.game.Step();
    EXPECT_TRUE(play.PopupShown("InGameBackConfirmPopup")) << "the open popup stays open";
    EXPECT_EQ(hero.RemainingCount(), rolls) << "the stage goes on where it was";
    EXPECT_GT(tallPage, 1280);
    EXPECT_EQ(page->rect.sizeDelta.x, 720);
    EXPECT_EQ(page->rect.sizeDelta.y, 1280);
    EXPECT_EQ(play.game.Find("BoardPage/RollButton")->rect.anchoredPosition.x, 356) << "as built";
    EXPECT_EQ(play.game.Find("BoardPage/RollButton")->rect.anchoredPosition.y, 1108);
    EXPECT_EQ(play.game.Find("BoardPage/QuestBoard")->rect.localScale.x, 1);
    EXPECT_FALSE(play.game.Find("BoardPage/AdventureBoard/PathWrap")->activeSelf());
    EXPECT_GT(taps, 30);
}

}  // namespace

namespace {

// A popup over a page that reflows taller than the window: scrolled to the page's foot, the page still
// lies under the popup's shade, and a tap there reaches nothing of it.
TEST(ReflowScenarioTest, APopupShadesAllOfATallPage) {
    ScenarioTest::PlayedStage play(3);
    ASSERT_TRUE(play.Start());
    auto& scene = play.game.scene();
    UseScale(play, 200);
    OpenPopup(play, App::MiniPopupType::SETTING);
    ASSERT_TRUE(play.PopupShown("SettingPopup"));

    // The window scrolled to the page's foot: its shade lies over all the window shows.
    const auto start = Render::ViewLayout::ViewportFor(scene, 720, 1280, {0, 0});
    ASSERT_GT(start.MaxPan().y, 1) << "the page is taller than the window";
    const Engine::Rect seen = start.Panned(start.MaxPan()).VisibleReference();
    Engine::VisibleArea::Set(scene, seen);
    play.Settle();
    bool shaded = false;
    for (const Render::PlacedView& placed : Render::ViewLayout::Collect(scene)) {
        if (placed.object != play.game.Find("SettingPopup/Shade")) continue;
        const Engine::Rect& r = placed.rect;
        shaded = r.x <= seen.x + 0.5f && r.y <= seen.y + 0.5f && r.x + r.width >= seen.x + seen.width - 0.5f &&
                 r.y + r.height >= seen.y + seen.height - 0.5f;
        EXPECT_TRUE(shaded) << Describe(r) << " leaves part of " << Describe(seen) << " bare";
    }
    EXPECT_TRUE(shaded);

    for (const char* button : {"StageSelectPage/DailyRaceButton", "StageSelectPage/Worlds/LeaderBoardButton",
                               "StageSelectPage/ShopButton"}) {
        SCOPED_TRACE(button);
        play.Tap(button);
        play.Settle();
        EXPECT_TRUE(play.PopupShown("SettingPopup") || play.app().CurrentPopup() == App::MiniPopupType::NONE);
        EXPECT_FALSE(play.PopupShown("DailyRacePopup"));
        EXPECT_FALSE(play.PopupShown("LeaderBoardPopup"));
        EXPECT_EQ(play.app().CurrentPage(), App::PageType::STAGE_SELECT);
        if (!play.PopupShown("SettingPopup")) OpenPopup(play, App::MiniPopupType::SETTING);
    }
}

}  // namespace

namespace {

// The window opens at the full reference size whatever the interface scale: a larger scale shows larger
// text in the same window rather than the same text in a smaller one.
TEST(ReflowScenarioTest, TheWindowAsksForTheFullLayoutAtEveryScale) {
    for (const int32_t percent : {100, 150, 300}) {
        SCOPED_TRACE(percent);
        App::HeadlessGame::Setup setup;
        setup.options.seed = 2;
        setup.options.uiScalePercent = percent;
        App::HeadlessGame game(std::move(setup));
        ASSERT_TRUE(game.StartUp());
        auto* screen = dynamic_cast<Platform::HeadlessScreenSettings*>(
            game.scene().services().Get<Platform::ScreenSettings>());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->width, 720);
        EXPECT_EQ(screen->height, 1280);
    }
}

}  // namespace

namespace {

// A result card taller than the window at the largest scale keeps its banner, which stands out above the
// card, on the screen.
TEST(ReflowScenarioTest, AResultCardsBannerStaysOnTheScreenAtTheLargestScale) {
    ScenarioTest::PlayedStage play(11);
    ASSERT_TRUE(play.Start());
    auto& scene = play.game.scene();
    UseScale(play, 300);
    ASSERT_TRUE(play.PlayOneStage());
    bool seen = false;
    for (const Render::PlacedView& placed : Render::ViewLayout::Collect(scene)) {
        if (placed.object != play.game.Find("VictoryPopup/Card/Banner")) continue;
        seen = true;
        EXPECT_GE(placed.rect.y, -0.5f) << Describe(placed.rect);
    }
    EXPECT_TRUE(seen);
}

}  // namespace

namespace {

// The scale changes while the inventory is open: the strip is laid out again and the chosen card stays
// in the middle of the narrower page.
TEST(ReflowScenarioTest, TheChosenArtifactStaysInTheMiddleWhenTheScaleChangesOnTheInventory) {
    ScenarioTest::PlayedStage play(4);
    ASSERT_TRUE(play.Start());
    auto& scene = play.game.scene();
    play.app().SetCurrentPage(App::PageType::INVENTORY);
    play.game.RunFor(1.5);
    for (const int32_t percent : {300, 150, 100}) {
        SCOPED_TRACE(percent);
        DisplaySettings::OverrideUiScale(scene, percent);
        play.game.NoteInput();
        play.Settle();
        const float middle = Render::Viewport::FrameOf(DisplaySettings::UiScale(scene)).x / 2;
        const auto* cells = play.game.Find("InventoryPage/Content/Carousel/Cells");
        ASSERT_NE(cells, nullptr);
        float nearest = 1e9f;
        for (const Render::PlacedView& placed : Render::ViewLayout::Collect(scene))
            if (placed.object->parent() == cells)
                nearest = std::min(nearest, std::abs(placed.rect.Center().x - middle));
        EXPECT_LT(nearest, 2.0f);
    }
}

}  // namespace

namespace {

// How tall a drawn label's text stands wrapped to its box, by the estimate the arrangements size their
// boxes with.
float WrappedHeight(const Engine::Label& label, const Render::PlacedView& placed) {
    return App::ScreenReflow::TextHeight(label.PlainText(), label.fontSize * placed.scale.y, placed.rect.width,
                                         label.wrap);
}

// The popups a player meets most are laid out again for the narrow width rather than only shrunk to it:
// at the largest scale their texts are drawn at least twice as large as at 100%, and each text still
// fits the box it wraps in.
TEST(ReflowScenarioTest, TheMostMetPopupsShowTheirTextsLargerAtTheLargestScale) {
    struct Case {
        const char* screen;
        const char* card;
        const char* asBuilt = nullptr;  // a part shown at its built size whatever the scale (a picture card)
    };
    const Case cases[] = {
        {"daily race popup", "DailyRacePopup/Card"},
        {"in-app message", "InAppMessagePopup/Card"},
        {"reward legend", "RewardLegendPopup/Card"},
        {"reward legend of the dungeon board", "RewardLegendPopup/Card"},
        {"leaderboard", "LeaderBoardPopup/Card"},
        {"gacha result", "GachaResultPopup/Card", "GachaResultPopup/Card/Content/New/Artifact"},
        {"login panel", "LoginPanel/Card"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.screen);
        const auto screen = std::find_if(std::begin(kScreens), std::end(kScreens),
                                         [&](const Screen& s) { return std::string(s.name) == test.screen; });
        ASSERT_NE(screen, std::end(kScreens));
        ScenarioTest::PlayedStage play(11);
        ASSERT_TRUE(play.Start());
        auto& scene = play.game.scene();
        UseScale(play, 300);
        screen->open(play);
        if (HasFatalFailure()) return;

        const auto* card = play.game.Find(test.card);
        ASSERT_NE(card, nullptr);
        const auto* asBuilt = test.asBuilt ? play.game.Find(test.asBuilt) : nullptr;
        int texts = 0;
        for (const Render::PlacedView& placed : Render::ViewLayout::Collect(scene)) {
            if (placed.object == card) {
                EXPECT_GE(placed.scale.y * 3, 2.0f) << "the card is drawn at " << placed.scale.y;
            }
            const auto* label = placed.object->GetComponent<Engine::Label>();
            if (!label || !placed.object->activeInHierarchy() || !Inside(placed.object, card) ||
                (asBuilt && Inside(placed.object, asBuilt)) || label->PlainText().empty())
                continue;
            ++texts;
            EXPECT_LE(WrappedHeight(*label, placed), placed.rect.height + 1)
                << placed.object->Path() << " \"" << label->PlainText() << "\" in " << Describe(placed.rect);
        }
        EXPECT_GE(texts, 2);
    }
}

}  // namespace
