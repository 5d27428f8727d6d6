#pragma once
// The world settings, parsed once from "WORLD_SETTINGS" during start-up and read-only afterwards: how
// many worlds there are and, per world, its keys, unlock conditions, predefined board content and the
// villain's strength by stage. Per-world lookups outside a list give the empty string or nothing; they
// never clamp. Lookups before loading throw std::logic_error.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/StatusScale.h"
#include "config/StatusTemplate.h"
#include "config/WorldLevelRestriction.h"
#include "config/WorldPrecondition.h"
#include "config/WorldSetting.h"
#include "engine/SceneSingleton.h"
#include "rx/Observable.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace App {

class WorldSettingModel : public SceneSingleton<WorldSettingModel> {
public:
    static constexpr const char* REMOTE_KEY = "WORLD_SETTINGS";

    std::optional<WorldSetting> settings;

    // --- Loading ---
    static void UpdateSetting();
    // Throws RemoteConfigError naming what is malformed; the loaded settings stay as they were then.
    static void UpdateSetting(const std::string& _json);
    static Rx::Observable<Rx::Unit> AsObservable();

    // --- Worlds ---
    static int32_t GetWorldCount();
    static std::string GetWorldNameKey(int32_t _world);
    static std::string GetBattleFieldKey(int32_t _world);
    static std::string GetVillainKey(int32_t _world);
    static std::optional<WorldLevelRestriction> GetWorldLevelRestriction(int32_t _world);
    static std::optional<WorldPrecondition> GetPreconditionKey(int32_t _world);
    static std::optional<StatusScale> GetVillainStatusScale(int32_t _world);

    // --- Predefined board content (by world index) ---
    static std::optional<WorldPrecondition::DiceList> GetPredefineQuestDiceList(int32_t _index);
    static std::optional<WorldPrecondition::Matrix> GetPredefineQuestMatrix(int32_t _index);
    static std::optional<WorldPrecondition::RewardList> GetPredefineQuestRewardList(int32_t _index);
    static std::optional<WorldPrecondition::ProbList> GetPredefineQuestRewardProbList(int32_t _index);
    static std::optional<WorldPrecondition::DiceList> GetPredefineDungeonDiceList(int32_t _index);
    static std::optional<WorldPrecondition::Matrix> GetPredefineDungeonMatrix(int32_t _index);
    static std::optional<WorldPrecondition::RewardList> GetPredefineDungeonRewardList(int32_t _index);
    static std::optional<WorldPrecondition::ProbList> GetPredefineDungeonRewardProbList(int32_t _index);
    static std::optional<WorldPrecondition::RewardList> GetPredefineReinforceRewardList(int32_t _index);
    static std::optional<WorldPrecondition::ProbList> GetPredefineReinforceRewardProbList(int32_t _index);
    static std::optional<WorldPrecondition::DiceList> GetPredefineAdventureDiceList(int32_t _index);
    static std::optional<WorldPrecondition::RewardList> GetPredefineAdventureRewardList(int32_t _index);
    static std::optional<WorldPrecondition::ProbList> GetPredefineAdventureRewardProbList(int32_t _index);

    // --- Villain ---
    // The template that applies to the stage: the last one starting at or before it; nothing before the
    // first template or without templates.
    static std::optional<StatusTemplate> GetVillainStatus(int32_t _world, int32_t _stage);

private:
    static const WorldSetting& Loaded();

    Rx::Subject<Rx::Unit> _subject;
};

}  // namespace App
