#pragma once
// The whole game without a window, brought to the stage-select page and played by clicks and keys as a
// player would: a stage is rolled through, every die put on the first tile that takes it, the fight
// skipped once it may be.

#include <string>

#include "app/HeadlessGame.h"
#include "app/FocusNavigator.h"
#include "app/KeyBindings.h"
#include "core/AppState.h"
#include "core/InGameState.h"
#include "core/PageType.h"
#include "core/UserState.h"
#include "engine/GameObject.h"
#include "render/PointerInput.h"
#include "render/ViewLayout.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"

namespace ScenarioTest {

class PlayedStage {
public:
    explicit PlayedStage(uint64_t seed) : game(Setup(seed)) {}

    App::HeadlessGame game;
    Render::PointerInput pointer{game.scene()};
    App::FocusNavigator focus{game.scene()};

    App::AppState& app() { return *game.core().appState; }
    App::UserState& user() { return *game.core().userState; }
    App::InGameState& stage() { return *game.core().inGameState; }

    // The configuration loaded and the player on the stage-select page, as after the splash.
    bool Start() {
        if (!game.LoadConfiguration()) return false;
        if (app().QuestBoardList.empty()) app().GenerateAllBoard();
        app().SetCurrentPage(App::PageType::STAGE_SELECT);
        Settle();
        return true;
    }
    // Lets page and popup motions finish (and click throttles pass).
    void Settle() { game.RunFor(0.5); }

    bool Click(const std::string& path) {
        const bool taken = game.Click(path);
        game.Step();
        return taken;
    }
    // A key press as the window hands it on; false when the key did nothing.
    bool Press(const std::string& key) {
        for (const auto& binding : App::KeyBindings::Defaults()) {
            if (binding.key != key) continue;
            const bool taken = App::KeyBindings::Activate(binding, game.scene(), pointer, focus);
            game.Step();
            return taken;
        }
        return false;
    }
    // A tap of the pointer on the middle of the object, as the window hands it on: whatever is drawn on
    // top there takes it. False when the object is not on screen or nothing took the tap.
    bool Tap(const std::string& path) {
        game.scene().MakeCurrent();
        auto* object = game.Find(path);
        for (const Render::PlacedView& view : Render::ViewLayout::Collect(game.scene())) {
            if (view.object != object) continue;
            const bool taken = pointer.Tap(view.rect.Center());
            game.Step();
            return taken;
        }
        return false;
    }
    // Whether the popup root (a "...Popup", dialog or overlay) is on show.
    bool PopupShown(const std::string& root) {
        auto* object = game.Find(root);
        return object && App::KeyBindings::IsPopupShown(*object);
    }
    bool Shown(const std::string& path) {
        auto* object = game.Find(path);
        return object && object->activeInHierarchy() && App::HeadlessGame::IsReachable(*object);
    }

    // Rolls until no roll is left, putting every die on the first tile that takes it.
    void SpendRolls() {
        auto& hero = *stage().InGameUser;
        for (int guard = 0; hero.RemainingCount() > 0 && guard < 50; ++guard) {
            Click("BoardPage/RollButton");
            Settle();
            PlaceDice();
        }
    }
    // With no roll left the roll button opens the battle; the fight is skipped once the skip unlocks.
    // True for a victory, with its result card on show.
    bool FightAndSkip() {
        Click("BoardPage/RollButton");
        game.RunFor(1);
        if (app().CurrentPage() != App::PageType::INGAME_BATTLE) return false;
        game.RunFor(6);
        Click("BattlePage/SkipButton");
        game.RunFor(3.5);
        return Shown("VictoryPopup/Card");
    }
    // Enters the focused world's stage and plays it to the result card; true for a victory.
    bool PlayOneStage() {
        if (!Click("StageSelectPage/Worlds/EnterButton")) return false;
        Settle();
        SpendRolls();
        return FightAndSkip();
    }

private:
    static App::HeadlessGame::Setup Setup(uint64_t seed) {
        App::HeadlessGame::Setup setup;
        setup.options.seed = seed;
        return setup;
    }

    void PlaceDice() {
        auto& table = *stage().DiceTable;
        for (int32_t die = 0; die < App::DiceTableModel::TABLE_SIZE; ++die) {
            if (table.diceList[die].isConsumed) continue;
            const std::string diePath = "BoardPage/DiceTable/Dice" + std::to_string(die);
            if (!Click(diePath) || !table.diceList[die].isSelected) continue;
            if (!PlaceSelected(die)) Click(diePath);
            game.RunFor(0.1);
        }
    }

    bool PlaceSelected(int32_t die) {
        struct Board {
            int index;
            const char* path;
            int tiles;
        };
        const Board boards[] = {{2, "BoardPage/ReinforceBoard", 10},
                                {3, "BoardPage/AdventureBoard", 10},
                                {0, "BoardPage/QuestBoard", 9},
                                {1, "BoardPage/DungeonBoard", 9}};
        auto& table = *stage().DiceTable;
        for (const auto& board : boards) {
            if (board.index == 1 && stage().InGameUser->Hp() <= 60) continue;
            for (int tile = 0; tile < board.tiles; ++tile) {
                Click(std::string(board.path) + "/Tile" + std::to_string(tile));
                if (table.diceList[die].isConsumed) return true;
            }
        }
        return false;
    }
};

}  // namespace ScenarioTest
