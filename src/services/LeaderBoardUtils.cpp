/*
 * Keeps one best score per world in the device preferences: a report goes from world index to
 * board name to preference key, and is written only when it beats the stored value.
 */
#include "services/LeaderBoardUtils.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace App {

std::optional<std::string> LeaderBoardUtils::BoardName(int32_t world) {
    if (world < 0 || world >= BOARD_COUNT) return std::nullopt;
    // World 0 gives "World_1", whose best score is kept under "LEADER_BOARD_World_1".
    return "World_" + std::to_string(world + 1);
}

std::optional<int32_t> LeaderBoardUtils::BestScore(const std::string& board) {
    auto& prefs = Engine::Scene::Current().preferences();
    const std::string key = SCORE_KEY_PREFIX + board;
    if (!prefs.HasKey(key)) return std::nullopt;
    return prefs.GetInt(key);
}

void LeaderBoardUtils::UpdateWorldBoardScore(int32_t world, int32_t score) {
    const auto board = BoardName(world);
    if (!board) return;
    const auto best = BestScore(*board);
    // An equal score is not written again, so reporting the same saved counts at each load changes
    // nothing.
    if (best && *best >= score) return;
    auto& prefs = Engine::Scene::Current().preferences();
    prefs.SetIntWrittenLater(SCORE_KEY_PREFIX + *board, score);
    Engine::Log::Info("[LeaderBoardUtils] " + *board + " best score " + std::to_string(score));
}

void LeaderBoardUtils::ReportStageCounts(const std::vector<int32_t>& stageCountList) {
    // Counts beyond the last board are ignored.
    for (size_t world = 0; world < stageCountList.size() && world < static_cast<size_t>(BOARD_COUNT); ++world)
        if (stageCountList[world] > 0) UpdateWorldBoardScore(static_cast<int32_t>(world), stageCountList[world]);
}

}  // namespace App
