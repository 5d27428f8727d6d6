/*
 * Answers per-world lookups from one parsed settings record held by the scene's WorldSettingModel
 * instance. UpdateSetting fetches the JSON text, parses it and stores the result; the static
 * getters then reach it through Loaded, which throws until both an instance and a loaded record
 * exist. Small helpers turn an index into a copy of a key, a record or a single field, so a bad
 * index gives nothing or the empty string. SettingPresets exposes the predefined content to the
 * boards and is registered during static initialization.
 */
#include "config/WorldSettingModel.h"

#include <stdexcept>

#include "platform/RemoteConfigAccess.h"
#include "config/SettingsReader.h"
#include "stage/model/BoardPresets.h"

namespace App {
namespace {

// Looks the instance up on each call and throws when there is none, so callers need no null test.
WorldSettingModel& Model() {
    auto* model = WorldSettingModel::Instance();
    if (!model) throw std::logic_error("[WorldSettingModel] no instance in the running scene");
    return *model;
}

// The result points into the list itself and is null for a bad index: with 3 entries, 0 to 2 give
// an element, -1 and 3 give null. Changing the list can leave the pointer dangling.
template <class T>
const T* At(const std::vector<T>& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

// A bad index and a stored empty key both come back as the empty string, so callers cannot tell
// them apart.
std::string KeyAt(const std::vector<std::string>& list, int32_t index) {
    const std::string* key = At(list, index);
    return key ? *key : std::string();
}

template <class T>
std::optional<T> RecordAt(const std::vector<T>& list, int32_t index) {
    const T* record = At(list, index);
    return record ? std::optional<T>(*record) : std::nullopt;
}

// The field of a world's predefined content; nothing when the world has no entry or the entry lacks it.
template <class T>
std::optional<T> Field(const std::vector<WorldPrecondition>& list, int32_t index,
                       std::optional<T> WorldPrecondition::*field) {
    // The member pointer selects which optional to copy, so one body serves all the predefined
    // getters, whatever their content type.
    const WorldPrecondition* p = At(list, index);
    return p ? p->*field : std::nullopt;
}

// The boards read their predefined content through this.
class SettingPresets final : public BoardPresets {
public:
    // The overrides keep no state and forward at call time, so a board that asks before the
    // settings are loaded gets std::logic_error.
    std::optional<DiceList> GetPredefineQuestDiceList(int32_t _index) const override {
        return WorldSettingModel::GetPredefineQuestDiceList(_index);
    }
    std::optional<Matrix> GetPredefineQuestMatrix(int32_t _index) const override {
        return WorldSettingModel::GetPredefineQuestMatrix(_index);
    }
    std::optional<RewardList> GetPredefineQuestRewardList(int32_t _index) const override {
        return WorldSettingModel::GetPredefineQuestRewardList(_index);
    }
    std::optional<ProbList> GetPredefineQuestRewardProbList(int32_t _index) const override {
        return WorldSettingModel::GetPredefineQuestRewardProbList(_index);
    }
    std::optional<DiceList> GetPredefineDungeonDiceList(int32_t _index) const override {
        return WorldSettingModel::GetPredefineDungeonDiceList(_index);
    }
    std::optional<Matrix> GetPredefineDungeonMatrix(int32_t _index) const override {
        return WorldSettingModel::GetPredefineDungeonMatrix(_index);
    }
    std::optional<RewardList> GetPredefineDungeonRewardList(int32_t _index) const override {
        return WorldSettingModel::GetPredefineDungeonRewardList(_index);
    }
    std::optional<ProbList> GetPredefineDungeonRewardProbList(int32_t _index) const override {
        return WorldSettingModel::GetPredefineDungeonRewardProbList(_index);
    }
    std::optional<RewardList> GetPredefineReinforceRewardList(int32_t _index) const override {
        return WorldSettingModel::GetPredefineReinforceRewardList(_index);
    }
    std::optional<ProbList> GetPredefineReinforceRewardProbList(int32_t _index) const override {
        return WorldSettingModel::GetPredefineReinforceRewardProbList(_index);
    }
    std::optional<DiceList> GetPredefineAdventureDiceList(int32_t _index) const override {
        return WorldSettingModel::GetPredefineAdventureDiceList(_index);
    }
    std::optional<RewardList> GetPredefineAdventureRewardList(int32_t _index) const override {
        return WorldSettingModel::GetPredefineAdventureRewardList(_index);
    }
    std::optional<ProbList> GetPredefineAdventureRewardProbList(int32_t _index) const override {
        return WorldSettingModel::GetPredefineAdventureRewardProbList(_index);
    }
};

// Must stay above kPresetsProvided: objects in one source file are initialized in order of
// definition, and the registration passes a reference to this one.
SettingPresets settingPresets;
// The comma expression runs Provide for its effect and yields true, which turns the registration
// into an initializer. The model is looked up only when a preset is requested.
const bool kPresetsProvided = (BoardPresets::Provide(settingPresets), true);

}  // namespace

void WorldSettingModel::UpdateSetting() {
    UpdateSetting(Mirel_Utils::RemoteConfigAccess::GetValue(REMOTE_KEY).StringValue());
}

void WorldSettingModel::UpdateSetting(const std::string& _json) {
    // Parsing and reading finish on locals before the model is touched, so an exception from
    // either leaves the previous settings in place.
    const nlohmann::json document = SettingsReader::Parse(REMOTE_KEY, _json);
    WorldSetting parsed = WorldSetting::Read(SettingsReader(REMOTE_KEY, document));
    // The instance is needed only here, so malformed text is reported before a missing instance.
    Model().settings = std::move(parsed);
}

Rx::Observable<Rx::Unit> WorldSettingModel::AsObservable() { return Model()._subject.AsObservable(); }

// This is the configured number, not the length of a list. A per-world list can be shorter, so an
// index below the count may still give nothing.
int32_t WorldSettingModel::GetWorldCount() { return Loaded().WORLD_MAX_COUNT; }

std::string WorldSettingModel::GetWorldNameKey(int32_t _world) { return KeyAt(Loaded().WORLD_NAME_KEY_LIST, _world); }

std::string WorldSettingModel::GetBattleFieldKey(int32_t _world) {
    return KeyAt(Loaded().WORLD_BATTLEFIELD_KEY_LIST, _world);
}

std::string WorldSettingModel::GetVillainKey(int32_t _world) { return KeyAt(Loaded().WORLD_VILLAIN_KEY_LIST, _world); }

std::optional<WorldLevelRestriction> WorldSettingModel::GetWorldLevelRestriction(int32_t _world) {
    return RecordAt(Loaded().WORLD_LEVEL_RESTRICTION, _world);
}

// Gives the world's whole precondition record, not a string key; the predefined getters below each
// take one field of such a record.
std::optional<WorldPrecondition> WorldSettingModel::GetPreconditionKey(int32_t _world) {
    return RecordAt(Loaded().WORLD_PRECONDITION_LIST, _world);
}

std::optional<StatusScale> WorldSettingModel::GetVillainStatusScale(int32_t _world) {
    return RecordAt(Loaded().WORLD_VILLAIN_STATUS_LIST, _world);
}

// Nothing has two causes in these getters: no record for the world, or a record without the field.
// GetPreconditionKey tells them apart.
std::optional<WorldPrecondition::DiceList> WorldSettingModel::GetPredefineQuestDiceList(int32_t _index) {
    return Field(Loaded().WORLD_PRECONDITION_LIST, _index, &WorldPrecondition::PREDEFINE_QUEST_DICE_LIST);
}

std::optional<WorldPrecondition::Matrix> WorldSettingModel::GetPredefineQuestMatrix(int32_t _index) {
    return Field(Loaded().WORLD_PRECONDITION_LIST, _index, &WorldPrecondition::PREDEFINE_QUEST_DOUBLE_MATRIX);
}

std::optional<WorldPrecondition::RewardList> WorldSettingModel::GetPredefineQuestRewardList(int32_t _index) {
    return Field(Loaded().WORLD_PRECONDITION_LIST, _index, &WorldPrecondition::PREDEFINE_QUEST_REWARD_LIST);
}

std::optional<WorldPrecondition::ProbList> WorldSettingModel::GetPredefineQuestRewardProbList(int32_t _index) {
    return Field(Loaded().WORLD_PRECONDITION_LIST, _index, &WorldPrecondition::PREDEFINE_QUEST_REWARD_PROB_LIST);
}

std::optional<WorldPrecondition::DiceList> WorldSettingModel::GetPredefineDungeonDiceList(int32_t _index) {
    return Field(Loaded().WORLD_PRECONDITION_LIST, _index, &WorldPrecondition::PREDEFINE_DUNGEON_DICE_LIST);
}

std::optional<WorldPrecondition::Matrix> WorldSettingModel::GetPredefineDungeonMatrix(int32_t _index) {
    return Field(Loaded().WORLD_PRECONDITION_LIST, _index, &WorldPrecondition::PREDEFINE_DUNGEON_DOUBLE_MATRIX);
}

std::optional<WorldPrecondition::RewardList> WorldSettingModel::GetPredefineDungeonRewardList(int32_t _index) {
    return Field(Loaded().WORLD_PRECONDITION_LIST, _index, &WorldPrecondition::PREDEFINE_DUNGEON_REWARD_LIST);
}

std::optional<WorldPrecondition::ProbList> WorldSettingModel::GetPredefineDungeonRewardProbList(int32_t _index) {
    return Field(Loaded().WORLD_PRECONDITION_LIST, _index, &WorldPrecondition::PREDEFINE_DUNGEON_REWARD_PROB_LIST);
}

std::optional<WorldPrecondition::RewardList> WorldSettingModel::GetPredefineReinforceRewardList(int32_t _index) {
    return Field(Loaded().WORLD_PRECONDITION_LIST, _index, &WorldPrecondition::PREDEFINE_REINFORCE_REWARD_LIST);
}

std::optional<WorldPrecondition::ProbList> WorldSettingModel::GetPredefineReinforceRewardProbList(int32_t _index) {
    return Field(Loaded().WORLD_PRECONDITION_LIST, _index, &WorldPrecondition::PREDEFINE_REINFORCE_REWARD_PROB_LIST);
}

std::optional<WorldPrecondition::DiceList> WorldSettingModel::GetPredefineAdventureDiceList(int32_t _index) {
    return Field(Loaded().WORLD_PRECONDITION_LIST, _index, &WorldPrecondition::PREDEFINE_ADVENTURE_DICE_LIST);
}

std::optional<WorldPrecondition::RewardList> WorldSettingModel::GetPredefineAdventureRewardList(int32_t _index) {
    return Field(Loaded().WORLD_PRECONDITION_LIST, _index, &WorldPrecondition::PREDEFINE_ADVENTURE_REWARD_LIST);
}

std::optional<WorldPrecondition::ProbList> WorldSettingModel::GetPredefineAdventureRewardProbList(int32_t _index) {
    return Field(Loaded().WORLD_PRECONDITION_LIST, _index, &WorldPrecondition::PREDEFINE_ADVENTURE_REWARD_PROB_LIST);
}

std::optional<StatusTemplate> WorldSettingModel::GetVillainStatus(int32_t _world, int32_t _stage) {
    // Uses the pointer from At rather than GetVillainStatusScale, which would copy the whole
    // scale.
    const StatusScale* scale = At(Loaded().WORLD_VILLAIN_STATUS_LIST, _world);
    // Past this line there is at least one template, which makes the dereference after the loop
    // valid.
    if (!scale || !scale->statusScale || scale->statusScale->empty()) return std::nullopt;
    const StatusTemplate* remembered = nullptr;
    // The scan relies on ascending startStage, as it stops at the first later start. With starts
    // 0, 10 and 20, stage 15 remembers 0, then 10, and returns the template of 10 on meeting 20.
    for (const StatusTemplate& t : *scale->statusScale) {
        if (t.startStage > _stage) return remembered ? std::optional<StatusTemplate>(*remembered) : std::nullopt;
        remembered = &t;
    }
    // No template starts after the stage, so the last one applies, however high the stage.
    return *remembered;
}

// Shared gate for the getters above. The reference points into the model, so use it within the
// call and do not keep it.
const WorldSetting& WorldSettingModel::Loaded() {
    const auto& settings = Model().settings;
    if (!settings) throw std::logic_error("[WorldSettingModel] WORLD_SETTINGS is not loaded yet");
    return *settings;
}

}  // namespace App
