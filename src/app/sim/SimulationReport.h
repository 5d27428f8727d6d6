#pragma once
// The simulator's results merged from every worker: one row per bot x world x stage, one per generated
// board (its win chance), one per campaign player, and the goals of the difficulty curve measured on
// them. Written as CSV, JSON and SVG charts.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/sim/StageRecord.h"

namespace App {

class SimulationReport {
public:
    struct StageRow {
        std::string bot;
        int32_t world = 0;
        int32_t stage = 0;  // 0-based; shown to players as stage + 1
        int64_t attempts = 0;
        int64_t wins = 0;
        double winRate = 0;
        double level = 0, hp = 0, attack = 0;
        double villainHp = 0, villainAttack = 0, villainCooltime = 0;
        double attacks = 0;
        double coins = 0, diamonds = 0, stageCoins = 0;
        double heartsPerClear = 0;  // attempts per victory; 0 without a victory
        int64_t boards = 0;
        double lockedBoardShare = 0;  // boards whose win chance is below kLockOutChance
        int64_t refused = 0;
    };
    struct BoardRow {
        std::string bot;
        int32_t world = 0, stage = 0;
        int64_t board = 0, tries = 0, wins = 0;
        double chance = 0;
    };
    struct CampaignRow {
        std::string bot;
        int32_t world = 0;
        int64_t player = 0;
        int64_t attempts = 0;
        int32_t stagesCleared = 0;
        double heartsPerClear = 0;
    };
    struct Goal {
        std::string measure, goal, measured;
        bool met = false;
    };

    static constexpr double kLockOutChance = 0.2;

    void Add(const StageRecord& record);
    // Sorted rows (bot, world, stage); the same records in any order give the same rows.
    std::vector<StageRow> StageRows() const;
    std::vector<BoardRow> BoardRows() const;
    std::vector<CampaignRow> CampaignRows() const;
    // The difficulty curve's goals measured on the rows present (a goal without data says so).
    std::vector<Goal> Goals() const;

    // stages.csv, boards.csv, campaign.csv, summary.json, goals.md and the charts.
    void Write(const std::filesystem::path& dir) const;
    static std::string GoalTable(const std::vector<Goal>& goals);
    // Every attempt, one line each (records.csv).
    void WriteRecords(const std::filesystem::path& file) const;

private:
    std::vector<StageRecord> records;
};

}  // namespace App
