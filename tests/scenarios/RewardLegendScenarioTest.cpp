#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/pages/RewardLegendBuilder.h"
#include "config/StringTableModel.h"
#include "core/GlobalEventStream.h"
#include "core/InGameState.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/PointerHint.h"
#include "render/ViewLayout.h"
#include "scenarios/PlayedStage.h"
#include "shell/RewardLegendPopupPresenter.h"
#include "shell/TipToastPresenter.h"
#include "shell/TriggeredShowClip.h"
#include "shell/common/IconDatabase.h"
#include "stage/RewardTileElementView.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"

namespace {

using App::RewardLegendPopupPresenter;
using App::RewardType;

constexpr const char* kPopup = "RewardLegendPopup";

std::vector<RewardType> Distinct(const std::vector<App::RewardTileInfo>& rewards) {
    std::vector<RewardType> kinds;
    for (const auto& reward : rewards)
        if (reward.type != RewardType::NONE && std::find(kinds.begin(), kinds.end(), reward.type) == kinds.end())
            kinds.push_back(reward.type);
    return kinds;
}

// The second stage entered from the stage-select page: no tutorial over the page, the pointer reaches it.
class BoardPage : public ScenarioTest::PlayedStage {
public:
    BoardPage() : PlayedStage(5) {
        EXPECT_TRUE(Start());
        // Past the very first stage, which opens the tutorial over the page.
        user().SetStageCountList({1, 0, 0});
        game.RunFor(0.2);
        EXPECT_TRUE(Click("StageSelectPage/Worlds/EnterButton"));
        // The cover with the stage's name goes first.
        game.RunFor(2);
        EXPECT_FALSE(Shown("BoardPage/TutorialOverlay"));
    }

    RewardLegendPopupPresenter& legend() { return *game.Find(kPopup)->GetComponent<RewardLegendPopupPresenter>(); }

    std::optional<Engine::Rect> Placed(const std::string& path) {
        game.scene().MakeCurrent();
        const auto* object = game.Find(path);
        for (const Render::PlacedView& view : Render::ViewLayout::Collect(game.scene()))
            if (view.object == object) return view.rect;
        return std::nullopt;
    }
    Engine::Rect RectOf(const std::string& path) {
        const auto rect = Placed(path);
        if (!rect) ADD_FAILURE() << path << " is not on screen";
        return rect.value_or(Engine::Rect{});
    }
    std::string Text(const std::string& path) {
        auto* object = game.Find(path);
        auto* label = object ? object->GetComponentInChildren<Engine::Label>(true) : nullptr;
        return label ? label->text() : std::string("<no label at ") + path + ">";
    }
};

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Each board's "?" lists the kinds of reward its tiles show, once each, in both languages, with the icon
// the tiles draw; Escape closes it.
TEST(RewardLegendScenarioTest, EveryBoardsLegendListsWhatItsTilesShow) {
    BoardPage play;
    auto& stage = play.stage();
    struct Case {
        const char* board;
        std::vector<RewardType> expected;  // empty: read from the board's tiles (placed boards)
    };
    const std::string legend = std::string("/") + App::RewardLegendBuilder::BUTTON_NAME;
    const Case cases[] = {
        {"BoardPage/QuestBoard", Distinct(stage.QuestBoard->rewardList)},
        {"BoardPage/DungeonBoard", Distinct(stage.DungeonBoard->rewardList)},
        {"BoardPage/ReinforceBoard", Distinct(stage.ReinforceBoard->rewardList)},
        {"BoardPage/AdventureBoard", Distinct(stage.AdventureBoard->rewardList)},
        {"BoardPage/ArtifactBoardAnchor/ArtifactBoard", {}},
        {"BoardPage/WorldSkillBoardTitle", {}},
    };
    for (const char* language : {"EN", "KO"}) {
        App::StringTableModel::ChangeStringTable(language);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.board);
            ASSERT_TRUE(play.Tap(std::string(c.board) + legend)) << "the \"?\" takes a tap";
            play.Settle();
            ASSERT_TRUE(play.PopupShown(kPopup));
            const auto& listed = play.legend().Listed();
            if (!c.expected.empty()) {
                EXPECT_EQ(listed, c.expected);
            } else {
                EXPECT_FALSE(listed.empty()) << "a placed board shows rewards too";
            }
            for (size_t i = 0; i < App::RewardLegendBuilder::ROW_COUNT; ++i) {
                const std::string row = std::string(kPopup) + "/Card/Row" + std::to_string(i);
                ASSERT_EQ(play.Shown(row), i < listed.size());
                if (i >= listed.size()) continue;
                const auto sprite = App::IconDatabase::Instance()->GetRewardIconSprite(listed[i]);
                ASSERT_TRUE(sprite.has_value());
                EXPECT_EQ(play.game.Find(row + "/Icon")->GetComponent<Engine::Image>()->sprite, sprite->key);
                EXPECT_EQ(play.Text(row + "/Text"),
                          App::StringTableModel::GetString(RewardLegendPopupPresenter::EntryKey(listed[i])));
            }
            EXPECT_NE(play.Text(std::string(kPopup) + "/Card/About"), "") << "the board's tip heads the list";
            ASSERT_TRUE(play.Press("Escape"));
            play.Settle();
            EXPECT_FALSE(play.PopupShown(kPopup));
            EXPECT_EQ(play.app().CurrentPopup(), App::MiniPopupType::NONE) << "Escape reached nothing below";
        }
    }
}

// Every kind of reward has its line in both string tables and an icon: a legend row never reads as a key.
TEST(RewardLegendScenarioTest, EveryRewardHasItsLegendInBothLanguages) {
    ScenarioTest::PlayedStage play(5);
    ASSERT_TRUE(play.Start());
    for (const char* language : {"EN", "KO"}) {
        App::StringTableModel::ChangeStringTable(language);
        ASSERT_EQ(App::StringTableModel::SelectedTable(), language);
        for (int32_t number = 0; number < 100; ++number) {
            if (!App::IsKnownRewardType(number)) continue;
            const auto type = static_cast<RewardType>(number);
            SCOPED_TRACE(std::string(language) + " " + App::ToString(type));
            const std::string key = RewardLegendPopupPresenter::EntryKey(type);
            EXPECT_NE(App::StringTableModel::GetString(key), key);
            EXPECT_TRUE(App::IconDatabase::Instance()->GetRewardIconSprite(type).has_value());
        }
        for (const char* key : {RewardLegendPopupPresenter::TITLE_KEY, RewardLegendPopupPresenter::EMPTY_KEY,
                                "REWARD_LEGEND_TEXT_HINT", "REWARD_LEGEND_TEXT_CLOSE"})
            EXPECT_NE(App::StringTableModel::GetString(key), key) << language;
    }
}

// The mouse resting on a reward tile, or a finger held on it, brings up what it gives beside it; moving
// away or letting go takes it down. A short tap shows nothing.
TEST(RewardLegendScenarioTest, PointingAtARewardTileTellsWhatItGives) {
    BoardPage play;
    const std::string tile = "BoardPage/QuestBoard/Reward0";
    const auto type = play.game.Find(tile)->GetComponent<App::RewardTileElementView>()->ShownType();
    ASSERT_NE(type, RewardType::NONE);
    const std::string says = App::StringTableModel::GetString(RewardLegendPopupPresenter::EntryKey(type));
    const Engine::Vec2 centre = play.RectOf(tile).Center();
    const Engine::Vec2 away = play.RectOf("BoardPage/RollButton").Center();

    play.pointer.Hover(centre);
    play.game.Step();
    ASSERT_TRUE(play.Shown("RewardTip/Body"));
    EXPECT_EQ(play.Text("RewardTip/Body/Text"), says);
    const Engine::Rect tip = play.RectOf("RewardTip/Body");
    EXPECT_FALSE(Overlap(tip, play.RectOf(tile))) << "the tip stands beside the tile, not on it";
    EXPECT_GE(tip.x, 0);
    EXPECT_LE(tip.x + tip.width, 720);
    play.pointer.Hover(away);
    play.game.Step();
    EXPECT_FALSE(play.Shown("RewardTip/Body"));

    // A finger: only a hold shows it.
    play.pointer.Press(centre);
    play.game.RunFor(Engine::PointerHint::HOLD_SECONDS / 2);
    EXPECT_FALSE(play.Shown("RewardTip/Body"));
    play.game.RunFor(Engine::PointerHint::HOLD_SECONDS);
    EXPECT_TRUE(play.Shown("RewardTip/Body"));
    play.pointer.Release(centre);
    play.game.Step();
    EXPECT_FALSE(play.Shown("RewardTip/Body"));
}

// A tip never covers what the player acts on (the boards with their "?", the dice tray, the buttons at
// the bottom of each page), and a tip of one page does not follow the player onto the next.
TEST(RewardLegendScenarioTest, TheTipToastHidesNothingAPlayerActsOn) {
    BoardPage play;
    Mirel_Utils::GlobalEventStream::DispatchEvent(App::TipToastPresenter::EVENT_NAME,
                                                  std::string("TIP_TOAST_TEXT_ITEM_HELP"));
    play.Settle();
    auto* clip = play.game.Find("TipToast")->GetComponent<App::TriggeredShowClip>();
    ASSERT_TRUE(clip->IsShown());
    const Engine::Rect toast = play.RectOf("TipToast/Cover");
    for (const char* path : {"BoardPage/QuestBoard", "BoardPage/DungeonBoard", "BoardPage/DiceTable", "BoardPage/RollButton", "BoardPage/ItemA", "BoardPage/ItemB",
                             "BoardPage/ItemC", "StageSelectPage/Worlds/EnterButton", "StageSelectPage/ShopButton",
                             "StageSelectPage/DailyRaceButton", "BattlePage/GiveupButton", "BattlePage/SpeedButton",
                             "BattlePage/SkipButton"}) {
        SCOPED_TRACE(path);
        auto* object = play.game.Find(path);
        ASSERT_NE(object, nullptr);
        // Where it is drawn, or, on a page not on show, where its page places it (each is placed on the
        // page's full-screen layout).
        const Engine::Rect rect = play.Placed(path).value_or(Engine::Rect{
            object->rect.anchoredPosition.x, object->rect.anchoredPosition.y, object->rect.sizeDelta.x,
            object->rect.sizeDelta.y});
        EXPECT_FALSE(Overlap(toast, rect));
    }

    play.app().SetCurrentPage(App::PageType::INGAME_BATTLE);
    play.game.Step(4);
    EXPECT_FALSE(clip->IsShown()) << "the board's tip went with the board";
}

// The tray is never a dark, empty band: while no die is in it, it says what fills it.
TEST(RewardLegendScenarioTest, TheEmptyTraySaysWhatFillsIt) {
    BoardPage play;
    const std::string hint = "BoardPage/DiceTable/EmptyHint";
    ASSERT_TRUE(play.Shown(hint));
    EXPECT_EQ(play.Text(hint), App::StringTableModel::GetString("TEXT_TUTORIAL_SEQ_1_0"));
    ASSERT_TRUE(play.Click("BoardPage/RollButton"));
    play.Settle();
    EXPECT_FALSE(play.Shown(hint));
}

}  // namespace
