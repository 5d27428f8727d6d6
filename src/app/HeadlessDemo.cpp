/*
 * Plays the dice part of one stage by script, printing each step, and stops where the battle would
 * begin. PlayStage sets the stage up, then spends the rolls one by one, calling PlaceOneDie after
 * each until no die fits. All moves go through the stage's shared models, and the game is stepped
 * after every roll and placement. A subscription meanwhile tallies how often the store reports
 * changes.
 */
#include "app/HeadlessDemo.h"

#include <string>

#include "app/HeadlessGame.h"
#include "core/AppState.h"
#include "core/InGameState.h"
#include "core/UserState.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/RewardType.h"
#include "core/RewardUtils.h"

namespace App {
namespace {

std::string Faces(const DiceTableModel& table) {
    std::string text;
    for (const auto& die : table.diceList) {
        if (!text.empty()) text += ' ';
        // Consumed is tested first, so a used joker also shows as a dot: a free 3, a free joker
        // and a used 5 give "3 J .".
        text += die.isConsumed ? "." : (die.isJocker ? "J" : std::to_string(die.number));
    }
    return text;
}

std::string Rewards(const std::vector<RewardType>& rewards) {
    std::string text;
    for (auto r : rewards) text += (text.empty() ? "" : ", ") + ToString(r);
    return text.empty() ? "nothing yet" : text;
}

// Tries every free die alone on every open quest tile, as a player tapping around would.
bool PlaceOneDie(InGameState& stage, std::ostream& out) {
    auto& table = *stage.DiceTable;
    for (int32_t die = 0; die < DiceTableModel::TABLE_SIZE; ++die) {
        if (table.diceList[die].isConsumed) continue;
        table.SelectElement(die);
        if (!table.IsSelected()) continue;
        for (int32_t tile = 0; tile < static_cast<int32_t>(stage.QuestBoard->tileMatrix.size()); ++tile) {
            // The check is passed only the tile, so the die has to be selected beforehand.
            if (!Utils::RewardUtils::IsQuestBoardConsumable(tile)) continue;
            table.ConsumeElement();
            stage.QuestBoard->ConsumeBoard(tile);
            // Read after the board has taken the tile, so the answer includes this placement; an
            // empty list prints as "nothing yet".
            const auto rewards = stage.QuestBoard->GetCollectedReward(tile);
            Utils::RewardUtils::PayReward(rewards);
            out << "  die " << die + 1 << " -> quest tile " << tile + 1 << ": " << Rewards(rewards) << "\n";
            // Stops after one placement, so the caller can step the game and the next search
            // starts again from the first die.
            return true;
        }
        table.SelectElement(die);  // no tile takes it: put it back
    }
    return false;
}

}  // namespace

DemoResult HeadlessDemo::PlayStage(HeadlessGame& game, int32_t world, std::ostream& out) {
    DemoResult result;
    auto& stage = *game.core().inGameState;
    auto& user = *game.core().userState;

    int64_t lastFrame = -1;
    // Subscribed before the set-up, so its changes count too, except the first notification, which
    // is skipped. Three notifications in frame 7 and one in frame 8 add 4 to storeNotifications
    // but 2 to framesWithChanges.
    auto subscription = stage.AsObservable().Skip(1).Subscribe([&](InGameState*) {
        ++result.storeNotifications;
        const int64_t frame = game.scene().time().frameCount;
        if (frame != lastFrame) ++result.framesWithChanges;
        lastFrame = frame;
    });

    // A player without saves starts on freshly generated boards.
    auto& app = *game.core().appState;
    if (app.QuestBoardList.empty()) app.GenerateAllBoard();
    const int32_t stageIndex = user.StageCountList().at(world);
    stage.StageSetting(world, stageIndex);
    stage.SetupAllModels(user);
    game.Step();
    auto& hero = *stage.InGameUser;
    out << "Stage " << stageIndex + 1 << " of world " << world + 1 << ": " << hero.RemainingCount() << " rolls, hp "
        << hero.Hp() << ", level " << hero.Level() << "\n";

    // The count is read afresh on each pass, so a change to it during a placement also decides
    // whether another roll follows.
    while (hero.RemainingCount() > 0) {
        stage.DiceTable->GenerateNewTable();
        hero.SetRemainingCount(hero.RemainingCount() - 1);
        ++result.rolls;
        out << "Roll " << result.rolls << ": " << Faces(*stage.DiceTable) << "\n";
        game.Step();
        while (PlaceOneDie(stage, out)) {
            ++result.placements;
            game.Step();
        }
    }
    game.Step();
    // The callback holds references to locals of this method, so it must end before they do; the
    // step above comes first so that its notifications are still counted.
    subscription.Dispose();

    result.level = hero.Level();
    result.attack = hero.Attack();
    result.hp = hero.Hp();
    result.credit = hero.Credit();
    out << "Ready for battle: level " << result.level << ", attack " << result.attack << ", hp " << result.hp
        << ", coins " << result.credit << " after " << result.placements << " placements\n";
    out << "The in-game store notified its observers " << result.storeNotifications << " times over "
        << result.framesWithChanges << " frames\n";
    return result;
}

}  // namespace App
