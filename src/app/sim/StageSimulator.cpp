#include "app/sim/StageSimulator.h"

#include <stdexcept>

#include "app/HeadlessGame.h"
#include "battle/BattleManageModel.h"
#include "battle/BattleManagePresenter.h"
#include "battle/BattleResultUtils.h"
#include "core/AppState.h"
#include "core/InGameState.h"
#include "core/UserState.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "shell/TutorialPresenter.h"
#include "stage/model/InGameUserModel.h"
#include "worldboards/model/WorldBoardDatabase.h"

namespace App {
namespace {

// Longer than the roll button's click throttle.
constexpr double kRollWait = 0.25;
// The board page coming in and the winning bonus paid (it waits 2.5 s, then 1.5 s).
constexpr double kEntryWait = 4.5;
// A bot that keeps choosing placements the boards refuse would never roll: give up on the stage's
// placements after this many refusals.
constexpr int32_t kMaxRefused = 1000;

}  // namespace

StageSimulator::StageSimulator(HeadlessGame& game) : headless(game), moves(game) {}

void StageSimulator::Wait(double seconds) {
    // The game's own frames, as the window steps them; with time jumps the quiet ones are passed over.
    // What the simulator changed since the last frame (a button clicked, a model set) came from outside.
    headless.NoteInput();
    headless.RunFor(seconds);
}

void StageSimulator::Prepare(int32_t world, int32_t stage, uint64_t boardSeed) {
    Engine::Scene& scene = headless.scene();
    scene.MakeCurrent();
    AppState& app = *headless.core().appState;
    UserState& user = *headless.core().userState;
    scene.preferences().SetInt(TutorialPresenter::SKIP_PREFERENCE_KEY, 1);
    std::vector<int32_t> counts = user.StageCountList();
    const auto worlds = static_cast<size_t>(std::max<int32_t>(world + 1, 3));
    if (counts.size() < worlds) counts.resize(worlds, 0);
    for (size_t w = 0; w < counts.size(); ++w) counts[w] = static_cast<int32_t>(w) == world ? stage : std::max(counts[w], 99);
    user.SetStageCountList(counts);
    user.SetIsLastGameWin(stage > 0);
    user.SetHeart(UserState::MAX_HEART);
    if (app.QuestBoardList.empty()) app.GenerateAllBoard();
    // The world skill board moves one place along the world's pool with every victory: a player who
    // has won the stages before this one has it at the stage's place.
    const int32_t pool = WorldBoardDatabase::GetBoardPoolSize(world);
    if (static_cast<size_t>(world) < app.worldSkillList.size())
        app.worldSkillList[static_cast<size_t>(world)] = pool > 0 ? (stage + pool - 1) % pool : 0;
    scene.random().Seed(boardSeed);
    app.GenerateAllBoard(world, stage);
}

BattleManagePresenter* StageSimulator::Battle() {
    if (!battle)
        if (auto* page = headless.Find("BattlePage")) battle = page->GetComponentInChildren<BattleManagePresenter>(true);
    return battle;
}

void StageSimulator::Enter(int32_t world) {
    AppState& app = *headless.core().appState;
    UserState& user = *headless.core().userState;
    user.SetHeart(UserState::MAX_HEART);
    if (app.CurrentPage() == PageType::INGAME_BATTLE) {
        // The result popup's retry or next-stage button.
        app.SetFocusedWorld(world);
        if (!BattleResultUtils::EnterStage(user.IsLastGameWin()))
            throw std::runtime_error("the stage could not be entered from the battle page");
    } else {
        if (app.CurrentPage() != PageType::STAGE_SELECT) {
            app.SetCurrentPage(PageType::STAGE_SELECT);
            Wait(0.5);
        }
        app.SetFocusedWorld(world);
        auto* enter = headless.Find("StageSelectPage/Worlds/EnterButton");
        auto* button = enter ? enter->GetComponent<Engine::Button>() : nullptr;
        if (!button || !button->Click()) throw std::runtime_error("the enter button took no click");
    }
    Wait(kEntryWait);
    if (app.CurrentPage() != PageType::INGMAE_BOARD) throw std::runtime_error("the board page did not open");
}

StageRecord StageSimulator::Play(StageBot& bot, int32_t world, uint64_t trySeed) {
    Engine::Scene& scene = headless.scene();
    scene.MakeCurrent();
    UserState& user = *headless.core().userState;
    AppState& app = *headless.core().appState;
    StageRecord record;
    record.bot = StageBot::Name(bot.kind());
    record.world = world;
    record.stage = user.StageCountList().at(static_cast<size_t>(world));

    scene.random().Seed(trySeed);
    const int64_t coinsBefore = user.Credit();
    const int64_t diamondsBefore = user.Diamond();
    Enter(world);
    moves.Bind();
    record.worldBoard = moves.WorldBoardName();
    InGameState& stage = moves.stage();
    InGameUserModel& hero = *stage.InGameUser;

    int32_t lastCredit = hero.Credit();
    const auto countCoins = [&] {
        if (hero.Credit() > lastCredit) record.stageCoins += hero.Credit() - lastCredit;
        lastCredit = hero.Credit();
    };
    countCoins();
    for (;;) {
        const std::vector<StageMove>& legal = moves.Legal();
        std::optional<size_t> choice = bot.Choose(legal, stage);
        if (choice && record.refused < kMaxRefused) {
            const StageMove& move = legal[*choice];
            const bool made = moves.Make(move);
            if (made)
                ++record.placements;
            else
                ++record.refused;
            if (trace)
                *trace << "  " << (made ? "" : "REFUSED ") << ToString(move.board) << " tile " << move.tile << "," << move.row
                       << " face " << move.face << (move.IsPair() ? " pair" : "") << " -> lv " << hero.Level()
                       << " hp " << hero.Hp() << " atk " << hero.Attack() << " coins " << hero.Credit() << " rolls "
                       << hero.RemainingCount() << "\n";
            countCoins();
            continue;
        }
        if (hero.RemainingCount() <= 0) break;
        if (!moves.ClickRoll()) throw std::runtime_error("the roll button took no click");
        ++record.rolls;
        Wait(kRollWait);
        if (trace) *trace << "roll, " << hero.RemainingCount() << " left\n";
        countCoins();
    }

    record.level = hero.Level();
    record.hp = hero.Hp();
    record.attack = hero.Attack();
    record.villainBuff = hero.VillainBuff();
    // With no roll left the roll button opens the battle page, which computes the fight at once.
    if (!moves.ClickRoll()) throw std::runtime_error("the battle button took no click");
    headless.Step(1);
    BattleManagePresenter* fight = Battle();
    if (!fight || !fight->model || app.CurrentPage() != PageType::INGAME_BATTLE)
        throw std::runtime_error("the battle page did not open");
    record.villainHp = static_cast<int32_t>(fight->model->villainStatus.hp);
    record.villainAttack = fight->model->villainStatus.attack;
    record.villainCooltime = fight->model->villainStatus.cooltime;
    record.attacks = static_cast<int32_t>(fight->logList.size());
    // The skip control's effect: the fight's end at once, then the victory or defeat routine.
    fight->model->battleSkipTriggered = true;
    headless.Step(1);
    if (!fight->IsBattleEnded()) throw std::runtime_error("the battle did not end");
    record.win = user.StageCountList().at(static_cast<size_t>(world)) > record.stage;
    record.coins = user.Credit() - coinsBefore;
    record.diamonds = user.Diamond() - diamondsBefore;
    return record;
}

}  // namespace App
