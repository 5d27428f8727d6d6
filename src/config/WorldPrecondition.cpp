/*
 * Converts a world's predefined board content between JSON and optional lists. Read hands each
 * list to a small element reader for faces, pattern rows, rewards or weights, and ToJson writes
 * back the lists that are present. Absent and empty are kept apart throughout: an absent list has
 * no key in the output, an empty one is written as []. A new list needs its field, a line in Read
 * and a line in ToJson under the same key.
 */
#include "config/WorldPrecondition.h"

#include "config/SettingsReader.h"

namespace App {
namespace {

int32_t ReadFace(const SettingsReader& r) { return r.AsInt(); }

std::vector<bool> ReadRow(const SettingsReader& r) {
    return r.AsList([](const SettingsReader& cell) { return cell.AsBool(); });
}

// Rewards are stored as their enum numbers, so renumbering RewardType changes the meaning of
// existing settings.
RewardType ReadReward(const SettingsReader& r) { return static_cast<RewardType>(r.AsInt()); }

// An entry without a type counts as RewardType::NONE: {"prob": 30} gives NONE with 30.
RewardPorb ReadProb(const SettingsReader& r) {
    r.ExpectObject();
    return RewardPorb{static_cast<RewardType>(r.Int("type", static_cast<int32_t>(RewardType::NONE))), r.Int("prob")};
}

// Writes nothing for an absent list, so that reading the result gives an absent list again.
template <class T>
void Put(nlohmann::json& j, const char* key, const std::optional<std::vector<T>>& list) {
    if (list) j[key] = *list;
}

}  // namespace

WorldPrecondition WorldPrecondition::Read(const SettingsReader& reader) {
    reader.ExpectObject();
    WorldPrecondition p;
    p.PREDEFINE_QUEST_DICE_LIST = reader.List("PREDEFINE_QUEST_DICE_LIST", ReadFace);
    p.PREDEFINE_QUEST_DOUBLE_MATRIX = reader.List("PREDEFINE_QUEST_DOUBLE_MATRIX", ReadRow);
    p.PREDEFINE_QUEST_REWARD_LIST = reader.List("PREDEFINE_QUEST_REWARD_LIST", ReadReward);
    p.PREDEFINE_QUEST_REWARD_PROB_LIST = reader.List("PREDEFINE_QUEST_REWARD_PROB_LIST", ReadProb);
    p.PREDEFINE_DUNGEON_DICE_LIST = reader.List("PREDEFINE_DUNGEON_DICE_LIST", ReadFace);
    p.PREDEFINE_DUNGEON_DOUBLE_MATRIX = reader.List("PREDEFINE_DUNGEON_DOUBLE_MATRIX", ReadRow);
    p.PREDEFINE_DUNGEON_REWARD_LIST = reader.List("PREDEFINE_DUNGEON_REWARD_LIST", ReadReward);
    p.PREDEFINE_DUNGEON_REWARD_PROB_LIST = reader.List("PREDEFINE_DUNGEON_REWARD_PROB_LIST", ReadProb);
    p.PREDEFINE_REINFORCE_REWARD_LIST = reader.List("PREDEFINE_REINFORCE_REWARD_LIST", ReadReward);
    p.PREDEFINE_REINFORCE_REWARD_PROB_LIST = reader.List("PREDEFINE_REINFORCE_REWARD_PROB_LIST", ReadProb);
    p.PREDEFINE_ADVENTURE_DICE_LIST = reader.List("PREDEFINE_ADVENTURE_DICE_LIST", ReadFace);
    p.PREDEFINE_ADVENTURE_REWARD_LIST = reader.List("PREDEFINE_ADVENTURE_REWARD_LIST", ReadReward);
    p.PREDEFINE_ADVENTURE_REWARD_PROB_LIST = reader.List("PREDEFINE_ADVENTURE_REWARD_PROB_LIST", ReadProb);
    return p;
}

nlohmann::json WorldPrecondition::ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    // Turns rewards into the plain numbers ReadReward expects: enumerators numbered 3 and 5 become
    // [3, 5]. An absent list is passed on as nullopt rather than as an empty vector, since Put
    // would write the latter.
    auto rewards = [](const std::optional<RewardList>& list) -> std::optional<std::vector<int32_t>> {
        if (!list) return std::nullopt;
        std::vector<int32_t> numbers;
        for (RewardType t : *list) numbers.push_back(static_cast<int32_t>(t));
        return numbers;
    };
    Put(j, "PREDEFINE_QUEST_DICE_LIST", PREDEFINE_QUEST_DICE_LIST);
    Put(j, "PREDEFINE_QUEST_DOUBLE_MATRIX", PREDEFINE_QUEST_DOUBLE_MATRIX);
    Put(j, "PREDEFINE_QUEST_REWARD_LIST", rewards(PREDEFINE_QUEST_REWARD_LIST));
    // The weights go to Put unconverted, which relies on RewardPorb having its own JSON
    // conversion; its output must keep the keys "type" and "prob" that ReadProb reads.
    Put(j, "PREDEFINE_QUEST_REWARD_PROB_LIST", PREDEFINE_QUEST_REWARD_PROB_LIST);
    Put(j, "PREDEFINE_DUNGEON_DICE_LIST", PREDEFINE_DUNGEON_DICE_LIST);
    Put(j, "PREDEFINE_DUNGEON_DOUBLE_MATRIX", PREDEFINE_DUNGEON_DOUBLE_MATRIX);
    Put(j, "PREDEFINE_DUNGEON_REWARD_LIST", rewards(PREDEFINE_DUNGEON_REWARD_LIST));
    Put(j, "PREDEFINE_DUNGEON_REWARD_PROB_LIST", PREDEFINE_DUNGEON_REWARD_PROB_LIST);
    Put(j, "PREDEFINE_REINFORCE_REWARD_LIST", rewards(PREDEFINE_REINFORCE_REWARD_LIST));
    Put(j, "PREDEFINE_REINFORCE_REWARD_PROB_LIST", PREDEFINE_REINFORCE_REWARD_PROB_LIST);
    Put(j, "PREDEFINE_ADVENTURE_DICE_LIST", PREDEFINE_ADVENTURE_DICE_LIST);
    Put(j, "PREDEFINE_ADVENTURE_REWARD_LIST", rewards(PREDEFINE_ADVENTURE_REWARD_LIST));
    Put(j, "PREDEFINE_ADVENTURE_REWARD_PROB_LIST", PREDEFINE_ADVENTURE_REWARD_PROB_LIST);
    return j;
}

}  // namespace App
