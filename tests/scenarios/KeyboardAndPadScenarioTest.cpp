// The whole game played by keys alone and by (simulated) gamepad alone: a player who sees the screen
// and the focus ring, and presses only keys or pad buttons. A route to a control is worked out from the
// positions of the controls, as the player's eye does, and walked with arrow presses.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/FocusNavigator.h"
#include "app/FocusRules.h"
#include "app/KeyBindings.h"
#include "app/PadInput.h"
#include "core/AppState.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "core/RewardUtils.h"
#include "core/UserState.h"
#include "engine/DisplaySettings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "render/PadEvent.h"
#include "render/ViewFollower.h"
#include "render/ViewLayout.h"
#include "scenarios/PlayedStage.h"
#include "shell/TutorialPresenter.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"

namespace {

using App::InputIntent;
using App::MiniPopupType;
using App::PageType;
using Render::PadButton;

enum class Device { KEYS, PAD };

const char* Name(Device device) { return device == Device::KEYS ? "keys" : "pad"; }

class Player {
public:
    Player(ScenarioTest::PlayedStage& play, Device device) : play(play), device(device) {}

    ScenarioTest::PlayedStage& play;
    Device device;
    // Called after every press (a test looking at what the window would show).
    std::function<void()> afterPress;
    App::FocusNavigator& focus() { return play.focus; }

    // One press of the key or pad button for the intent, then a frame.
    void Press(InputIntent intent) {
        PressOnly(intent);
        if (afterPress) afterPress();
    }
    void PressOnly(InputIntent intent) {
        if (device == Device::KEYS) {
            play.Press(KeyOf(intent));
            return;
        }
        // Up and down by the stick, the rest by buttons: both ways of the pad are played.
        if (intent == InputIntent::UP || intent == InputIntent::DOWN) {
            Axis(Render::PadAxis::LEFT_Y, intent == InputIntent::UP ? -1.0f : 1.0f);
            Axis(Render::PadAxis::LEFT_Y, 0);
        } else {
            Render::PadEvent event;
            event.button = ButtonOf(intent);
            pad.Handle(event);
            event.kind = Render::PadEvent::Kind::BUTTON_UP;
            pad.Handle(event);
        }
        play.game.Step();
    }

    // Lets motions finish, and the focus follow the screen as the window does every frame.
    void Settle() {
        play.Settle();
        play.focus.Refresh();
    }

    // Walks the focus to the control by arrow presses; false when it cannot be reached.
    bool FocusOn(const std::string& path) {
        auto* target = play.game.Find(path);
        for (int attempt = 0; attempt < 4 && target; ++attempt) {
            if (play.focus.Focused() == target && play.focus.IsRingShown()) return true;
            if (!play.focus.IsRingShown() || !play.focus.Focused()) {
                Press(InputIntent::DOWN);  // the first press shows the ring
                continue;
            }
            for (InputIntent step : Route(*target)) Press(step);
        }
        return target && play.focus.Focused() == target;
    }
    // Walks to the control and presses Enter (pad A) on it.
    bool ActivateOn(const std::string& path) {
        if (!FocusOn(path)) return false;
        Press(InputIntent::ACTIVATE);
        return true;
    }

    // --- A stage ---
    // The tutorial hint by hint: its highlight has the focus and takes Enter (pad A).
    void ReadTutorial() {
        for (int hint = 0; hint < 60 && TutorialUp(); ++hint) {
            Press(InputIntent::ACTIVATE);
            play.game.RunFor(0.6);
        }
    }
    bool TutorialUp() { return play.Shown("BoardPage/TutorialOverlay"); }

    // Enters the focused world's stage, rolls through it placing every die that fits, and fights.
    // True for a victory, with its result card on show.
    bool PlayStage() {
        if (!ActivateOn("StageSelectPage/Worlds/EnterButton")) return false;
        Settle();
        if (play.app().CurrentPage() != PageType::INGMAE_BOARD) return false;
        play.game.RunFor(1.5);
        ReadTutorial();
        auto& hero = *play.stage().InGameUser;
        for (int guard = 0; hero.RemainingCount() > 0 && guard < 50; ++guard) {
            Roll();
            Settle();
            PlaceDice();
        }
        Roll();  // with no roll left: the battle
        play.game.RunFor(1);
        if (play.app().CurrentPage() != PageType::INGAME_BATTLE) return false;
        // While the skip is locked the first press lands on a harmless control, never on giving up.
        Press(InputIntent::DOWN);
        EXPECT_TRUE(play.focus.Focused());
        if (play.focus.Focused()) EXPECT_NE(play.focus.Focused()->name(), "GiveupButton");
        play.game.RunFor(6);
        ActivateOn("BattlePage/SkipButton");
        play.game.RunFor(3.5);
        return play.Shown("VictoryPopup/Card");
    }

private:
    static const char* KeyOf(InputIntent intent) {
        switch (intent) {
            case InputIntent::UP: return "Up";
            case InputIntent::DOWN: return "Down";
            case InputIntent::LEFT: return "Left";
            case InputIntent::RIGHT: return "Right";
            case InputIntent::ACTIVATE: return "Return";
            case InputIntent::BACK: return "Escape";
            case InputIntent::SETTINGS: return "F2";
            case InputIntent::PREVIOUS: return "A";
            case InputIntent::NEXT: return "D";
            case InputIntent::QUICK: return "Space";
        }
        return "";
    }
    static PadButton ButtonOf(InputIntent intent) {
        switch (intent) {
            case InputIntent::LEFT: return PadButton::DPAD_LEFT;
            case InputIntent::RIGHT: return PadButton::DPAD_RIGHT;
            case InputIntent::UP: return PadButton::DPAD_UP;
            case InputIntent::DOWN: return PadButton::DPAD_DOWN;
            case InputIntent::ACTIVATE: return PadButton::A;
            case InputIntent::BACK: return PadButton::B;
            case InputIntent::SETTINGS: return PadButton::START;
            case InputIntent::PREVIOUS: return PadButton::LEFT_SHOULDER;
            case InputIntent::NEXT: return PadButton::RIGHT_SHOULDER;
            case InputIntent::QUICK: return PadButton::X;
        }
        return PadButton::OTHER;
    }
    void Axis(Render::PadAxis axis, float value) {
        Render::PadEvent event;
        event.kind = Render::PadEvent::Kind::AXIS;
        event.axis = axis;
        event.value = value;
        pad.Handle(event);
    }

    // The shortest run of arrow presses from the focus to the target over the controls shown now.
    std::vector<InputIntent> Route(const Engine::GameObject& target) {
        const auto controls = play.focus.Controls();
        std::vector<Engine::Rect> rects;
        int from = -1, to = -1;
        for (size_t i = 0; i < controls.size(); ++i) {
            rects.push_back(controls[i].rect);
            if (controls[i].object == play.focus.Focused()) from = static_cast<int>(i);
            if (controls[i].object == &target) to = static_cast<int>(i);
        }
        if (from < 0 || to < 0) return {};
        std::map<int, std::pair<int, InputIntent>> cameFrom;
        std::deque<int> open = {from};
        cameFrom[from] = {-1, InputIntent::UP};
        while (!open.empty() && !cameFrom.count(to)) {
            const int at = open.front();
            open.pop_front();
            for (InputIntent d : {InputIntent::UP, InputIntent::DOWN, InputIntent::LEFT, InputIntent::RIGHT}) {
                const int next = App::FocusRules::Next(rects, at, d);
                if (next < 0 || cameFrom.count(next)) continue;
                cameFrom[next] = {at, d};
                open.push_back(next);
            }
        }
        std::vector<InputIntent> route;
        if (!cameFrom.count(to)) return route;
        for (int at = to; at != from; at = cameFrom[at].first) route.insert(route.begin(), cameFrom[at].second);
        return route;
    }

    void Roll() {
        // By keys the mashable Space; by pad the focused roll button.
        if (device == Device::KEYS)
            Press(InputIntent::QUICK);
        else
            ActivateOn("BoardPage/RollButton");
    }
    void SelectDie(int32_t die) {
        if (device == Device::KEYS)
            play.Press(std::to_string(die + 1));
        else
            ActivateOn("BoardPage/DiceTable/Dice" + std::to_string(die));
    }

    void PlaceDice() {
        auto& table = *play.stage().DiceTable;
        for (int32_t die = 0; die < App::DiceTableModel::TABLE_SIZE; ++die) {
            if (table.diceList[die].isConsumed) continue;
            SelectDie(die);
            if (!table.diceList[die].isSelected) continue;
            if (const auto tile = FittingTile()) EXPECT_TRUE(ActivateOn(*tile)) << "the tile is reached by arrows: " << *tile;
            if (!table.diceList[die].isConsumed) SelectDie(die);  // taken back
            play.game.RunFor(0.1);
        }
    }
    // The first tile the selection fits, by the boards' own rule.
    std::optional<std::string> FittingTile() {
        struct Board {
            const char* path;
            int tiles;
            bool (*fits)(int32_t);
        };
        const Board boards[] = {{"BoardPage/ReinforceBoard", 10, &App::Utils::RewardUtils::IsReinforceBoardConsumable},
                                {"BoardPage/AdventureBoard", 10, &App::Utils::RewardUtils::IsAdventureBoardConsumable},
                                {"BoardPage/QuestBoard", 9, &App::Utils::RewardUtils::IsQuestBoardConsumable},
                                {"BoardPage/DungeonBoard", 9, &App::Utils::RewardUtils::IsDungeonBoardConsumable}};
        const auto& hero = *play.stage().InGameUser;
        for (const Board& board : boards) {
            // The dungeon's tiles cost hit points, the reinforce board's the stage's coins.
            if (std::string(board.path) == "BoardPage/DungeonBoard" && hero.Hp() <= 60) continue;
            if (std::string(board.path) == "BoardPage/ReinforceBoard" && hero.Credit() <= 0) continue;
            for (int tile = 0; tile < board.tiles; ++tile)
                if (board.fits(tile)) return std::string(board.path) + "/Tile" + std::to_string(tile);
        }
        return std::nullopt;
    }

    App::PadInput pad{[this](InputIntent intent) {
        App::KeyBindings::Perform(intent, play.game.scene(), play.pointer, play.focus);
    }};
};

class KeyboardAndPadScenarioTest : public ::testing::TestWithParam<Device> {};

// From the stage-select page to the next stage's board, with no click at all.
TEST_P(KeyboardAndPadScenarioTest, AWholeStageIsPlayedAndTheNextOneEntered) {
    ScenarioTest::PlayedStage play(5);
    ASSERT_TRUE(play.Start());
    Player player(play, GetParam());
    const int32_t hearts = play.user().Heart();
    const auto coins = play.user().Credit();
    ASSERT_TRUE(player.PlayStage());
    EXPECT_EQ(play.user().Heart(), hearts - 1);
    EXPECT_GT(play.user().Credit(), coins) << "the victory paid";
    EXPECT_EQ(play.user().StageCountList()[0], 1);

    player.Settle();
    ASSERT_TRUE(player.ActivateOn("VictoryPopup/Card/NextButton"));
    player.Settle();
    EXPECT_EQ(play.app().CurrentPage(), PageType::INGMAE_BOARD);
    EXPECT_EQ(play.user().Heart(), hearts - 2);
}

// At the largest interface scale the screens are laid out again for a narrow width: the same stage is
// played to the next one by one device alone, and after every press the window (the smallest, 360x640)
// follows the focus so that the focused control is wholly in view, with nothing to pan sideways.
TEST_P(KeyboardAndPadScenarioTest, AWholeStageIsPlayedAtTheLargestScaleWithTheFocusAlwaysInView) {
    ScenarioTest::PlayedStage play(5);
    ASSERT_TRUE(play.Start());
    auto& scene = play.game.scene();
    Engine::DisplaySettings::OverrideUiScale(scene, Engine::DisplaySettings::MAX_SCALE_PERCENT);
    play.game.NoteInput();
    play.game.Step();
    Player player(play, GetParam());
    Render::ViewFollower follower;
    Engine::Vec2 pan{0, 0};
    int looked = 0;
    player.afterPress = [&] {
        const Engine::GameObject* focused = play.focus.IsRingShown() ? play.focus.Focused() : nullptr;
        follower.Follow(focused);
        const auto before = Render::ViewLayout::ViewportFor(scene, 360, 640, pan);
        if (const auto wanted = follower.Update(scene, before)) pan = *wanted;
        const auto view = Render::ViewLayout::ViewportFor(scene, 360, 640, pan);
        EXPECT_NEAR(view.MaxPan().x, 0, 0.5f) << "nothing to pan sideways";
        if (!focused) return;
        for (const auto& control : play.focus.Controls()) {
            if (control.object != focused) continue;
            const Engine::Rect seen = view.VisibleReference();
            const Engine::Rect& r = control.rect;
            if (r.width > seen.width || r.height > seen.height) continue;
            ++looked;
            EXPECT_TRUE(r.x >= seen.x - 0.5f && r.y >= seen.y - 0.5f && r.x + r.width <= seen.x + seen.width + 0.5f &&
                        r.y + r.height <= seen.y + seen.height + 0.5f)
                << focused->Path() << " is out of view";
        }
    };
    ASSERT_TRUE(player.PlayStage());
    EXPECT_EQ(play.user().StageCountList()[0], 1);
    player.Settle();
    ASSERT_TRUE(player.ActivateOn("VictoryPopup/Card/NextButton"));
    player.Settle();
    EXPECT_EQ(play.app().CurrentPage(), PageType::INGMAE_BOARD);
    EXPECT_GT(looked, 20) << "the focus was looked at along the way";
}

// The settings open from every calm page, their switches flip and they close, by one device alone.
TEST_P(KeyboardAndPadScenarioTest, TheSettingsOpenFlipASwitchAndClose) {
    ScenarioTest::PlayedStage play(5);
    ASSERT_TRUE(play.Start());
    Player player(play, GetParam());
    player.Press(InputIntent::SETTINGS);
    player.Settle();
    ASSERT_TRUE(play.PopupShown("SettingPopup"));
    EXPECT_EQ(play.focus.Focused(), play.game.Find("SettingPopup/Card/Close")) << "the calm default";

    const bool music = play.app().IsBgmActive();
    ASSERT_TRUE(player.ActivateOn("SettingPopup/Card/Bgm/Switch"));
    player.Settle();
    EXPECT_NE(play.app().IsBgmActive(), music);
    ASSERT_TRUE(player.ActivateOn("SettingPopup/Card/Bgm/Switch"));
    player.Settle();
    EXPECT_EQ(play.app().IsBgmActive(), music);

    player.Press(InputIntent::BACK);
    player.Settle();
    EXPECT_EQ(play.app().CurrentPopup(), MiniPopupType::NONE);

    // The settings key closes what it opened; on the board page it opens them too.
    player.Press(InputIntent::SETTINGS);
    player.Settle();
    player.Press(InputIntent::SETTINGS);
    player.Settle();
    EXPECT_EQ(play.app().CurrentPopup(), MiniPopupType::NONE);
    ASSERT_TRUE(player.ActivateOn("StageSelectPage/Worlds/EnterButton"));
    player.Settle();
    ASSERT_EQ(play.app().CurrentPage(), PageType::INGMAE_BOARD);
    play.game.RunFor(1.5);
    player.ReadTutorial();
    player.Press(InputIntent::SETTINGS);
    player.Settle();
    EXPECT_TRUE(play.PopupShown("SettingPopup"));
    player.Press(InputIntent::BACK);
    player.Settle();
    EXPECT_FALSE(play.PopupShown("SettingPopup"));
    EXPECT_EQ(play.app().CurrentPage(), PageType::INGMAE_BOARD) << "Escape closed the popup only";
}

// Out of hearts: the heart popup opens on the Play button, its offer asks for a confirmation, and only
// the confirmation's own button spends the diamonds.
TEST_P(KeyboardAndPadScenarioTest, AHeartIsBoughtThroughTheConfirmation) {
    ScenarioTest::PlayedStage play(5);
    ASSERT_TRUE(play.Start());
    Player player(play, GetParam());
    play.user().SetHeart(0);
    play.user().SetDiamond(100);
    player.Settle();
    const auto openConfirmation = [&] {
        ASSERT_TRUE(player.ActivateOn("StageSelectPage/Worlds/EnterButton"));
        player.Settle();
        ASSERT_TRUE(play.PopupShown("HeartPopup"));
        EXPECT_EQ(play.app().CurrentPage(), PageType::STAGE_SELECT);
        ASSERT_TRUE(player.ActivateOn("HeartPopup/Card/HeartOffer/Buy"));
        player.Settle();
        ASSERT_TRUE(play.PopupShown("ConfirmPopup"));
        EXPECT_EQ(play.focus.Focused(), play.game.Find("ConfirmPopup/Card/Close")) << "the confirmation rests on Cancel";
    };
    openConfirmation();
    for (int i = 0; i < 3; ++i) player.Press(InputIntent::QUICK);
    player.Settle();
    EXPECT_TRUE(play.PopupShown("ConfirmPopup")) << "the quick key does nothing here";
    player.Press(InputIntent::ACTIVATE);
    player.Settle();
    EXPECT_FALSE(play.PopupShown("ConfirmPopup")) << "Enter on the calm default cancels";
    EXPECT_EQ(play.user().Diamond(), 100) << "nothing is spent without the confirmation";
    EXPECT_EQ(play.user().Heart(), 0);

    openConfirmation();
    ASSERT_TRUE(player.ActivateOn("ConfirmPopup/Card/Ok"));
    player.Settle();
    EXPECT_LT(play.user().Diamond(), 100);
    EXPECT_GT(play.user().Heart(), 0);
    // Whatever tells the result closes by Escape (pad B), and the page takes the input again.
    for (int i = 0; i < 3 && play.app().CurrentPopup() != MiniPopupType::NONE; ++i) {
        player.Press(InputIntent::BACK);
        player.Settle();
    }
    EXPECT_EQ(play.app().CurrentPopup(), MiniPopupType::NONE);
}

// Mashing the quick key, or pressing Enter before the ring has shown anything, spends no heart, diamond
// or coin on any screen.
TEST_P(KeyboardAndPadScenarioTest, MashingNeverSpends) {
    struct Screen {
        const char* name;
        std::function<bool(ScenarioTest::PlayedStage&, Player&)> reach;
    };
    const Screen screens[] = {
        {"stage select", [](auto&, auto&) { return true; }},
        {"heart popup",
         [](ScenarioTest::PlayedStage& play, Player& player) {
             play.user().SetHeart(0);
             player.Settle();
             return player.ActivateOn("StageSelectPage/Worlds/EnterButton");
         }},
        {"victory", [](auto&, Player& player) { return player.PlayStage(); }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        ScenarioTest::PlayedStage play(5);
        ASSERT_TRUE(play.Start());
        Player player(play, GetParam());
        ASSERT_TRUE(screen.reach(play, player));
        player.Settle();
        player.focus().ShowRing(false);  // as after a click: the ring is not on show
        const auto hearts = play.user().Heart();
        const auto diamonds = play.user().Diamond();
        const auto coins = play.user().Credit();
        const auto page = play.app().CurrentPage();
        for (int i = 0; i < 8; ++i) player.Press(InputIntent::QUICK);
        player.Press(InputIntent::ACTIVATE);
        player.Settle();
        EXPECT_EQ(play.user().Heart(), hearts);
        EXPECT_EQ(play.user().Diamond(), diamonds);
        EXPECT_EQ(play.user().Credit(), coins);
        EXPECT_EQ(play.app().CurrentPage(), page);
        // The heart popup and its confirmation never spend however long Enter is mashed: the
        // confirmation rests on Cancel.
        if (std::string(screen.name) == "heart popup") {
            play.user().SetDiamond(100);
            for (int i = 0; i < 12; ++i) {
                player.Press(InputIntent::ACTIVATE);
                player.Settle();
            }
            EXPECT_EQ(play.user().Diamond(), 100);
            EXPECT_EQ(play.user().Heart(), 0);
        }
    }
}

// A message card shown above the daily race popup takes every key; the popup below takes them again
// once the cards are gone.
TEST_P(KeyboardAndPadScenarioTest, APopupAboveAnotherSwallowsTheInput) {
    ScenarioTest::PlayedStage play(5);
    ASSERT_TRUE(play.Start());
    Player player(play, GetParam());
    play.app().SetCurrentPopup(MiniPopupType::DAILY_RACE);
    player.Settle();
    ASSERT_TRUE(play.PopupShown("DailyRacePopup"));
    play.app().SetIsIAMOpened(true);
    player.Settle();
    ASSERT_TRUE(play.PopupShown("InAppMessagePopup"));

    const auto* cards = play.game.Find("InAppMessagePopup");
    const auto under = [&](const Engine::GameObject* object, const Engine::GameObject* root) {
        for (; object; object = object->parent())
            if (object == root) return true;
        return false;
    };
    for (InputIntent intent : {InputIntent::DOWN, InputIntent::UP, InputIntent::LEFT, InputIntent::RIGHT, InputIntent::SETTINGS,
                               InputIntent::NEXT, InputIntent::DOWN}) {
        player.Press(intent);
        player.Settle();
        EXPECT_TRUE(play.PopupShown("DailyRacePopup"));
        EXPECT_NE(play.app().CurrentPopup(), MiniPopupType::SETTING);
        if (play.focus.Focused()) EXPECT_TRUE(under(play.focus.Focused(), cards)) << play.focus.Focused()->Path();
    }
    for (const auto& control : play.focus.Controls()) EXPECT_TRUE(under(control.object, cards)) << control.object->Path();

    // Escape (pad B) goes through the cards one by one; the popup below stays until they are gone.
    for (int i = 0; i < 5 && play.app().IsIAMOpened(); ++i) {
        player.Press(InputIntent::BACK);
        player.Settle();
        EXPECT_TRUE(play.PopupShown("DailyRacePopup"));
    }
    ASSERT_FALSE(play.app().IsIAMOpened());
    ASSERT_TRUE(play.focus.Focused());
    EXPECT_TRUE(under(play.focus.Focused(), play.game.Find("DailyRacePopup"))) << "the focus moved down to the popup";
    player.Press(InputIntent::BACK);
    player.Settle();
    EXPECT_EQ(play.app().CurrentPopup(), MiniPopupType::NONE);
}

// The tutorial by one device: the highlight has the focus, only the highlight and the skip button can be
// reached, keys meant for the page below do nothing, and Escape (pad B) skips.
TEST_P(KeyboardAndPadScenarioTest, TheTutorialIsReadAndSkippedAndNothingOutsideItsCutOutAnswers) {
    ScenarioTest::PlayedStage play(5);
    ASSERT_TRUE(play.Start());
    Player player(play, GetParam());
    ASSERT_TRUE(player.ActivateOn("StageSelectPage/Worlds/EnterButton"));
    player.Settle();
    ASSERT_TRUE(play.game.StepUntil([&] { return player.TutorialUp(); }, 180));
    play.game.RunFor(0.6);
    player.Settle();
    auto* hole = play.game.Find("BoardPage/TutorialOverlay/Cutout/Hole");
    EXPECT_EQ(play.focus.Focused(), hole) << "the hint's highlight is focused";
    std::vector<std::string> reachable;
    for (const auto& control : play.focus.Controls()) reachable.push_back(control.object->name());
    EXPECT_EQ(reachable, (std::vector<std::string>{"Hole", "SkipButton"}));

    const auto rolls = play.stage().InGameUser->RemainingCount();
    for (InputIntent intent : {InputIntent::DOWN, InputIntent::LEFT, InputIntent::SETTINGS, InputIntent::UP}) player.Press(intent);
    if (GetParam() == Device::KEYS) play.Press("1");
    player.Settle();
    EXPECT_FALSE(play.stage().DiceTable->IsSelected());
    EXPECT_EQ(play.app().CurrentPopup(), MiniPopupType::NONE);
    EXPECT_EQ(play.stage().InGameUser->RemainingCount(), rolls);
    EXPECT_TRUE(player.TutorialUp());

    // Enter (pad A) on the highlight reads on, hint by hint.
    ASSERT_TRUE(player.FocusOn("BoardPage/TutorialOverlay/Cutout/Hole"));
    const auto* presenter = play.game.Find("BoardPage/TutorialOverlay")->GetComponent<App::TutorialPresenter>();
    ASSERT_TRUE(presenter && presenter->shownHint);
    const auto first = *presenter->shownHint;
    player.Press(InputIntent::ACTIVATE);
    play.game.RunFor(0.6);
    ASSERT_TRUE(presenter->shownHint);
    EXPECT_NE(*presenter->shownHint, first);

    player.Press(InputIntent::BACK);
    player.Settle();
    EXPECT_FALSE(player.TutorialUp());
    EXPECT_EQ(play.game.scene().preferences().GetInt("IS_TUTORIAL_SKIPED", 0), 1);
    EXPECT_EQ(play.app().CurrentPage(), PageType::INGMAE_BOARD) << "Escape skipped the tutorial, it did not leave";
}

INSTANTIATE_TEST_SUITE_P(Devices, KeyboardAndPadScenarioTest, ::testing::Values(Device::KEYS, Device::PAD),
                         [](const auto& info) { return std::string(Name(info.param)) == "keys" ? "Keys" : "Pad"; });

}  // namespace
