#pragma once
// Runs a simulation plan: the units of work (one generated board of a stage played several times by one
// bot, or one campaign player) spread over worker processes, one headless game each, their records merged
// in the order of the plan so the output depends on the seeds only, never on how many workers ran.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/StageBot.h"
#include "app/sim/StageRecord.h"

namespace App {

class StageSimulator;

struct SimulationPlan {
    std::vector<StageBot::Kind> bots = {StageBot::Kind::RANDOM, StageBot::Kind::GREEDY, StageBot::Kind::LOOKAHEAD};
    std::vector<int32_t> worlds = {0, 1, 2};
    int32_t firstStage = 0;  // 0-based, inclusive
    int32_t lastStage = 39;
    int32_t boards = 50;  // generated boards per bot, world and stage
    int32_t tries = 10;   // attempts on each board
    int32_t campaignPlayers = 0;    // per bot and world
    int32_t campaignAttempts = 120;  // hearts a campaign player spends at most
    int32_t campaignTarget = 20;     // stages a campaign player wants to clear
    uint64_t seed = 1;
    std::filesystem::path contentDir;  // empty: the bundled content
    // Quiet frames passed over (the same records, faster); off, every frame is stepped.
    bool timeJumps = true;

    struct Unit {
        bool campaign = false;
        StageBot::Kind bot = StageBot::Kind::GREEDY;
        int32_t world = 0;
        int32_t stage = 0;
        int32_t index = 0;  // the board, or the campaign player
    };
    std::vector<Unit> Units() const;
};

class SimulationRunner {
public:
    // Called with (units done, units in all) as results come in.
    using Progress = std::function<void(size_t, size_t)>;

    // jobs <= 1 runs in this process; more start that many worker processes.
    static std::vector<StageRecord> Run(const SimulationPlan& plan, int32_t jobs, const Progress& progress = {});

    // One unit on a game already started (configuration loaded).
    static std::vector<StageRecord> RunUnit(StageSimulator& simulator, const SimulationPlan& plan,
                                            const SimulationPlan::Unit& unit);

    static uint64_t Mix(uint64_t a, uint64_t b);
};

}  // namespace App
