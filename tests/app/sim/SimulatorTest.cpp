// The balance simulator: its bots place only what the boards take and replay a seed exactly, its report
// aggregates attempts into the rows and goals it prints, a campaign player retries on kept boards until
// a victory moves the world on, and the program's workers merge to the same files as one process.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/sim/SimulationReport.h"
#include "app/sim/SimulationRunner.h"
#include "app/sim/StageBot.h"
#include "app/sim/StageMoves.h"
#include "app/sim/StageSimulator.h"
#include "core/AppState.h"
#include "artifacts/model/ArtifactBoardModel.h"
#include "core/InGameState.h"
#include "core/RewardUtils.h"
#include "core/UserState.h"
#include "platform/TempDirectory.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/InGameUserModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"

namespace {

using App::StageBot;
using App::StageRecord;

// A seeded game with its configuration loaded, as a simulator worker runs it (with time jumps unless
// asked to step every frame).
struct SimGame {
    explicit SimGame(bool timeJumps = true) : game(Setup(timeJumps)), simulator(game) {
        EXPECT_TRUE(game.LoadConfiguration());
    }
    static App::HeadlessGame::Setup Setup(bool timeJumps) {
        App::HeadlessGame::Setup setup;
        setup.options.seed = 3;
        setup.timeJumps = timeJumps;
        return setup;
    }
    App::HeadlessGame game;
    App::StageSimulator simulator;
};

// From the stage select into the prepared stage of the world, its board page settled.
void EnterStage(SimGame& sim, int32_t world) {
    auto& app = *sim.game.core().appState;
    app.SetCurrentPage(App::PageType::STAGE_SELECT);
    sim.game.RunFor(1.0);
    app.SetFocusedWorld(world);
    ASSERT_TRUE(sim.game.Click("StageSelectPage/Worlds/EnterButton"));
    sim.game.Step(5, 1.0);
}

const StageBot::Kind kBots[] = {StageBot::Kind::RANDOM, StageBot::Kind::GREEDY, StageBot::Kind::LOOKAHEAD};

TEST(StageBotTest, EveryPlacementOfTheStageBoardsThatTheListOffersIsTaken) {
    // The list is built from the boards' own fit tests; a placement it offers on the four stage boards
    // or the artifact board that the board then refuses would make every bot play a different game.
    for (int32_t world : {0, 1, 2}) {
        SCOPED_TRACE(world);
        SimGame sim;
        sim.simulator.Prepare(world, 4, 11);
        ASSERT_NO_FATAL_FAILURE(EnterStage(sim, world));
        App::StageMoves moves(sim.game);
        moves.Bind();
        auto& hero = *moves.stage().InGameUser;
        std::mt19937 pick(static_cast<unsigned>(world));
        int32_t placed = 0;
        while (true) {
            auto legal = moves.Legal();
            legal.erase(std::remove_if(legal.begin(), legal.end(),
                                       [](const App::StageMove& m) { return m.board == App::StageBoard::WORLD; }),
                        legal.end());
            if (legal.empty()) {
                if (hero.RemainingCount() <= 0) break;
                ASSERT_TRUE(moves.ClickRoll());
                sim.game.Step(1, 0.25);
                continue;
            }
            const auto& move = legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(pick)];
            const auto freeBefore = std::count_if(moves.stage().DiceTable->diceList.begin(),
                                                  moves.stage().DiceTable->diceList.end(),
                                                  [](const App::DiceInfo& d) { return !d.isConsumed; });
            EXPECT_TRUE(moves.Make(move)) << App::ToString(move.board) << " tile " << move.tile << " face "
                                          << move.face << (move.IsPair() ? " pair" : "");
            const auto freeAfter = std::count_if(moves.stage().DiceTable->diceList.begin(),
                                                 moves.stage().DiceTable->diceList.end(),
                                                 [](const App::DiceInfo& d) { return !d.isConsumed; });
            // The dice went (a dice reward may put some back).
            EXPECT_LE(freeAfter, freeBefore + 6 - (move.IsPair() ? 2 : 1));
            ++placed;
        }
        EXPECT_GT(placed, 15) << "a stage places a few dozen dice";
    }
}

// A placement as the list and the boards' fit tests name it: board, tile, row, first die, second die, face.
using Placement = std::tuple<int, int32_t, int32_t, int32_t, int32_t, int32_t>;

// What the boards' own fit tests take for each selection the list tries (the first die of each face, the
// first pair of each face), with the two limits the list keeps besides: the dungeon only above 20 hit
// points, the reinforce track only with a stage coin. Selected through the dice as a player does.
std::set<Placement> FitTestPlacements(App::InGameState& stage) {
    using App::Utils::RewardUtils;
    App::DiceTableModel& table = *stage.DiceTable;
    const App::InGameUserModel& hero = *stage.InGameUser;
    std::vector<std::pair<int32_t, int32_t>> selections;
    std::set<int32_t> singles, pairs;
    for (int32_t die = 0; die < App::DiceTableModel::TABLE_SIZE; ++die) {
        const App::DiceInfo& d = table.diceList[die];
        if (d.isConsumed) continue;
        if (singles.insert(d.isJocker ? 100 : d.number).second) selections.emplace_back(die, -1);
        if (d.isJocker || pairs.count(d.number)) continue;
        for (int32_t other = die + 1; other < App::DiceTableModel::TABLE_SIZE; ++other) {
            const App::DiceInfo& o = table.diceList[other];
            if (o.isConsumed || o.isJocker || o.number != d.number) continue;
            pairs.insert(d.number);
            selections.emplace_back(die, other);
            break;
        }
    }
    const auto clear = [&] {
        for (int32_t die = 0; die < App::DiceTableModel::TABLE_SIZE; ++die)
            if (table.diceList[die].isSelected && !table.diceList[die].isConsumed) table.SelectElement(die);
    };
    std::set<Placement> fits;
    for (const auto& selection : selections) {
        // Plain names, not a structured binding: the lambda below takes them.
        const int32_t die = selection.first;
        const int32_t pair = selection.second;
        clear();
        table.SelectElement(die);
        if (pair >= 0) table.SelectElement(pair);
        const int32_t face = table.diceList[die].number;
        const auto add = [&](App::StageBoard board, int32_t tile, int32_t row) {
            fits.insert({static_cast<int>(board), tile, row, die, pair, face});
        };
        for (int32_t i = 0; i < static_cast<int32_t>(stage.QuestBoard->tileMatrix.size()); ++i)
            if (RewardUtils::IsQuestBoardConsumable(i)) add(App::StageBoard::QUEST, i, 0);
        for (int32_t i = 0; i < static_cast<int32_t>(stage.DungeonBoard->tileMatrix.size()); ++i)
            if (hero.Hp() > 20 && RewardUtils::IsDungeonBoardConsumable(i)) add(App::StageBoard::DUNGEON, i, 0);
        for (int32_t i = 0; i < static_cast<int32_t>(stage.ReinforceBoard->reinforceSequnce.size()); ++i)
            if (hero.Credit() > 0 && RewardUtils::IsReinforceBoardConsumable(i)) add(App::StageBoard::REINFORCE, i, 0);
        const auto& path = stage.AdventureBoard->adventureSequnce;
        for (int32_t i = 0; i < static_cast<int32_t>(path.size()); ++i)
            if (RewardUtils::IsAdventureBoardConsumable(i) && face >= path[static_cast<size_t>(i)].value)
                add(App::StageBoard::ADVENTURE, i, 0);
        if (stage.ArtifactBoard)
            for (size_t x = 0; x < stage.ArtifactBoard->tileMatrix.size(); ++x)
                for (size_t y = 0; y < stage.ArtifactBoard->tileMatrix[x].size(); ++y) {
                    const auto column = static_cast<int32_t>(x), row = static_cast<int32_t>(y);
                    if (RewardUtils::IsArtifactBoardConsumable(column, row)) add(App::StageBoard::ARTIFACT, column, row);
                }
    }
    clear();
    return fits;
}

TEST(StageBotTest, TheListOffersExactlyWhatTheBoardsFitTestsTake) {
    // The list reads each tile's ask once for all the selections; it must come to what the boards' own
    // fit tests say for each selection, no placement more and none less, through a whole stage.
    for (int32_t world : {0, 1, 2}) {
        SCOPED_TRACE(world);
        SimGame sim;
        sim.simulator.Prepare(world, 6, 17);
        ASSERT_NO_FATAL_FAILURE(EnterStage(sim, world));
        App::StageMoves moves(sim.game);
        moves.Bind();
        App::InGameState& stage = moves.stage();
        std::mt19937 pick(static_cast<unsigned>(world) + 7);
        int32_t looks = 0;
        while (true) {
            auto legal = moves.Legal();
            legal.erase(std::remove_if(legal.begin(), legal.end(),
                                       [](const App::StageMove& m) { return m.board == App::StageBoard::WORLD; }),
                        legal.end());
            std::set<Placement> listed;
            for (const auto& m : legal) listed.insert({static_cast<int>(m.board), m.tile, m.row, m.die, m.pair, m.face});
            EXPECT_EQ(listed.size(), legal.size()) << "a placement listed twice";
            ASSERT_EQ(listed, FitTestPlacements(stage)) << "look " << looks;
            ++looks;
            if (legal.empty()) {
                if (stage.InGameUser->RemainingCount() <= 0) break;
                ASSERT_TRUE(moves.ClickRoll());
                sim.game.Step(1, 0.25);
                continue;
            }
            ASSERT_TRUE(moves.Make(legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(pick)]));
        }
        EXPECT_GT(looks, 15);
    }
}

TEST(StageBotTest, EachBotReplaysASeedExactlyAndEndsInABattle) {
    for (StageBot::Kind kind : kBots) {
        SCOPED_TRACE(StageBot::Name(kind));
        SimGame first, second;
        App::SimulationPlan plan;
        plan.tries = 2;
        const App::SimulationPlan::Unit unit{false, kind, 0, 6, 1};
        const auto a = App::SimulationRunner::RunUnit(first.simulator, plan, unit);
        // The second game plays another unit first: what a worker did before must not leak into a unit.
        App::SimulationRunner::RunUnit(second.simulator, plan, {false, kind, 1, 2, 0});
        const auto b = App::SimulationRunner::RunUnit(second.simulator, plan, unit);
        ASSERT_EQ(a.size(), 2u);
        EXPECT_EQ(a, b);
        for (const StageRecord& r : a) {
            EXPECT_EQ(r.stage, 6);
            EXPECT_GT(r.placements, 10);
            EXPECT_GE(r.rolls, 4) << "every roll is spent before the battle";
            EXPECT_GT(r.attacks, 0) << "the battle was fought";
            EXPECT_GT(r.villainHp, 0);
        }
        // Two tries on one board differ only in their dice.
        EXPECT_NE(a[0].placements * 1000 + a[0].attack, a[1].placements * 1000 + a[1].attack);
    }
}

TEST(StageBotTest, TimeJumpsGiveTheAttemptsOfAGameSteppedEveryFrame) {
    // The simulator passes over the quiet frames of its waits; what it records must be what the game
    // stepped frame by frame does, placement for placement, in every world and for every bot.
    struct Case {
        StageBot::Kind bot;
        int32_t world, stage, board;
    };
    const Case cases[] = {{StageBot::Kind::GREEDY, 0, 0, 2},
                          {StageBot::Kind::LOOKAHEAD, 1, 7, 0},
                          {StageBot::Kind::RANDOM, 2, 3, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(StageBot::Name(c.bot)) + " world " + std::to_string(c.world) + " stage " + std::to_string(c.stage));
        SimGame jumped(true), stepped(false);
        App::SimulationPlan plan;
        plan.tries = 2;
        const App::SimulationPlan::Unit unit{false, c.bot, c.world, c.stage, c.board};
        const auto a = App::SimulationRunner::RunUnit(jumped.simulator, plan, unit);
        const auto b = App::SimulationRunner::RunUnit(stepped.simulator, plan, unit);
        ASSERT_EQ(a.size(), 2u);
        EXPECT_EQ(a, b);
        EXPECT_EQ(jumped.game.scene().time().frameCount, stepped.game.scene().time().frameCount);
        EXPECT_GT(jumped.game.SkippedFrames(), 0) << "the waits were passed over";
        EXPECT_EQ(stepped.game.SkippedFrames(), 0);
    }
}

TEST(StageBotTest, ACampaignPlayerRetriesOnKeptBoardsUntilVictoriesMoveTheWorldOn) {
    SimGame sim;
    App::SimulationPlan plan;
    plan.campaignAttempts = 12;
    plan.campaignTarget = 3;
    const auto records = App::SimulationRunner::RunUnit(sim.simulator, plan, {true, StageBot::Kind::LOOKAHEAD, 0, 0, 4});
    ASSERT_FALSE(records.empty());
    int32_t wins = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].mode, "campaign");
        EXPECT_EQ(records[i].attempt, static_cast<int64_t>(i));
        // A defeat keeps the stage; each victory is the next stage's start.
        EXPECT_EQ(records[i].stage, wins);
        if (records[i].win) ++wins;
    }
    EXPECT_TRUE(wins == 3 || records.size() == 12u) << "stops at the target or the hearts budget";
    if (wins == 3) EXPECT_TRUE(records.back().win);
    EXPECT_EQ(sim.game.core().userState->StageCountList().at(0), wins);
}

StageRecord Attempt(const std::string& bot, int32_t stage, int64_t board, bool win, int32_t attack, int32_t hp,
                    const std::string& mode = "stage") {
    StageRecord r;
    r.mode = mode;
    r.bot = bot;
    r.stage = stage;
    r.board = board;
    r.win = win;
    r.attack = attack;
    r.hp = hp;
    r.level = 3;
    r.villainHp = 100 + stage;
    r.coins = win ? 100 : 0;
    return r;
}

TEST(SimulationReportTest, AttemptsAggregateIntoStageBoardAndCampaignRowsInAnyOrder) {
    std::vector<StageRecord> records = {
        // Stage 0: board 0 wins 3 of 4, board 1 wins 0 of 4 (a lock-out board).
        Attempt("greedy", 0, 0, true, 10, 100), Attempt("greedy", 0, 0, true, 20, 80),
        Attempt("greedy", 0, 0, true, 30, 60), Attempt("greedy", 0, 0, false, 40, 40),
        Attempt("greedy", 0, 1, false, 0, 100), Attempt("greedy", 0, 1, false, 0, 100),
        Attempt("greedy", 0, 1, false, 0, 100), Attempt("greedy", 0, 1, false, 0, 100),
        // Stage 1 of another bot.
        Attempt("random", 1, 0, true, 5, 50), Attempt("random", 1, 0, false, 7, 30),
        // A campaign player: two defeats, then a victory.
        Attempt("greedy", 0, 9, false, 1, 1, "campaign"), Attempt("greedy", 0, 9, false, 1, 1, "campaign"),
        Attempt("greedy", 0, 9, true, 1, 1, "campaign"),
    };
    std::mt19937 shuffle(5);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        App::SimulationReport report;
        for (const auto& r : records) report.Add(r);
        const auto stages = report.StageRows();
        ASSERT_EQ(stages.size(), 2u);
        struct Expected {
            std::string bot;
            int32_t stage;
            int64_t attempts, wins;
            double winRate, attack, hp, coins, hearts, locked;
        };
        const Expected expected[] = {{"greedy", 0, 8, 3, 3.0 / 8, 12.5, 85, 37.5, 8.0 / 3, 0.5},
                                     {"random", 1, 2, 1, 0.5, 6, 40, 50, 2, 0}};
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(expected[i].bot);
            EXPECT_EQ(stages[i].bot, expected[i].bot);
            EXPECT_EQ(stages[i].stage, expected[i].stage);
            EXPECT_EQ(stages[i].attempts, expected[i].attempts);
            EXPECT_EQ(stages[i].wins, expected[i].wins);
            EXPECT_DOUBLE_EQ(stages[i].winRate, expected[i].winRate);
            EXPECT_DOUBLE_EQ(stages[i].attack, expected[i].attack);
            EXPECT_DOUBLE_EQ(stages[i].hp, expected[i].hp);
            EXPECT_DOUBLE_EQ(stages[i].coins, expected[i].coins);
            EXPECT_DOUBLE_EQ(stages[i].heartsPerClear, expected[i].hearts);
            EXPECT_DOUBLE_EQ(stages[i].lockedBoardShare, expected[i].locked);
        }
        const auto boards = report.BoardRows();
        ASSERT_EQ(boards.size(), 3u);
        EXPECT_DOUBLE_EQ(boards[0].chance, 0.75);
        EXPECT_DOUBLE_EQ(boards[1].chance, 0.0);
        const auto campaign = report.CampaignRows();
        ASSERT_EQ(campaign.size(), 1u);
        EXPECT_EQ(campaign[0].attempts, 3);
        EXPECT_EQ(campaign[0].stagesCleared, 1);
        EXPECT_DOUBLE_EQ(campaign[0].heartsPerClear, 3);
        std::shuffle(records.begin(), records.end(), shuffle);
    }
}

TEST(SimulationReportTest, GoalsReadTheCurveOfTheGreedyBot) {
    // A greedy curve of world 0 falling by 3 points a stage from 100%: stage 10 at 73%, first below 50%
    // at stage 18.
    App::SimulationReport report;
    for (int32_t stage = 0; stage < 25; ++stage)
        for (int32_t k = 0; k < 100; ++k) {
            report.Add(Attempt("greedy", stage, k / 10, k < 100 - 3 * stage, 1, 1));
            report.Add(Attempt("lookahead", stage, k / 10, k < 100 - 2 * stage, 1, 1));
            report.Add(Attempt("random", stage, k / 10, k < 70 - 3 * stage, 1, 1));
        }
    const auto goals = report.Goals();
    const auto find = [&](const std::string& prefix) {
        for (const auto& g : goals)
            if (g.measure == prefix || (prefix.back() == '*' && g.measure.rfind(prefix.substr(0, prefix.size() - 1), 0) == 0))
                return g;
        ADD_FAILURE() << "no goal " << prefix;
        return App::SimulationReport::Goal{};
    };
    EXPECT_EQ(find("greedy bot, world 0 stage 1").measured, "100.0%");
    EXPECT_TRUE(find("greedy bot, world 0 stage 1").met);
    EXPECT_EQ(find("greedy bot, world 0 stage 10").measured, "73.0%");
    EXPECT_FALSE(find("greedy bot, world 0 stage 10").met);
    EXPECT_EQ(find("greedy bot, world 0: first stage below 50%").measured, "18");
    EXPECT_TRUE(find("greedy bot, world 0: first stage below 50%").met);
    // Look-ahead minus random grows from 38 points at stage 5 on.
    EXPECT_TRUE(find("look-ahead minus random, world 0*").met) << find("look-ahead minus random, world 0*").measured;
    EXPECT_EQ(find("world 1 stage 1*").measured, "no data");
    EXPECT_NE(App::SimulationReport::GoalTable(goals).find("| greedy bot, world 0 stage 10 | 75-85% | 73.0% | no |"),
              std::string::npos);
}

std::string RunSimulator(const std::string& arguments) {
    const std::string command = std::string("'") + DICEWORLDS_SIM_PROGRAM + "' -q " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << command << "\n" << output;
    return output;
}

TEST(SimulatorProgramTest, WorkerProcessesMergeToTheFilesOfOneProcess) {
    TempDirectory one, three;
    const std::string plan = "--bots greedy,random --worlds 0,1 --stages 2-3 --boards 2 --tries 2 --campaign 1 "
                             "--campaign-target 2 --campaign-attempts 4 --records";
    const std::string alone = RunSimulator(plan + " -j 1 -o '" + one.Path().string() + "'");
    RunSimulator(plan + " -j 3 -o '" + three.Path().string() + "'");
    for (const char* file : {"stages.csv", "boards.csv", "campaign.csv", "records.csv", "goals.md",
                             "winrate_world0.svg", "board_chances.svg"}) {
        SCOPED_TRACE(file);
        const std::string a = TempDirectory::ReadBytes(one.Path() / file);
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(a, TempDirectory::ReadBytes(three.Path() / file));
    }
    EXPECT_NE(alone.find("| measure | goal | measured | met |"), std::string::npos) << alone;
    // Two bots x two worlds x two stages x two boards x two tries.
    const std::string stages = TempDirectory::ReadBytes(one.Path() / "stages.csv");
    EXPECT_EQ(std::count(stages.begin(), stages.end(), '\n'), 1 + 2 * 2 * 2);
}

TEST(SimulatorProgramTest, RefusesAnUnknownBotAndABadStageRange) {
    for (const char* arguments : {"--bots clever", "--stages 5-2", "--stages x"}) {
        SCOPED_TRACE(arguments);
        const std::string command = std::string("'") + DICEWORLDS_SIM_PROGRAM + "' -q " + arguments + " -o /nonexistent 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[4096];
        std::string output;
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        EXPECT_NE(::pclose(pipe), 0) << output;
        EXPECT_NE(output.find("--"), std::string::npos) << output;
    }
}

}  // namespace
