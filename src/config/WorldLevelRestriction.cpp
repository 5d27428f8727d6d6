#include "config/WorldLevelRestriction.h"

#include "config/SettingsReader.h"

namespace App {

WorldLevelRestriction WorldLevelRestriction::Read(const SettingsReader& reader) {
    reader.ExpectObject();
    auto readInt = [](const SettingsReader& r) { return r.AsInt(); };
    WorldLevelRestriction w;
    w.TARGET_WORLD_LIST = reader.List("TARGET_WORLD_LIST", readInt).value_or(std::vector<int32_t>{});
    w.STAGE_WORLD_CONDITION = reader.List("STAGE_WORLD_CONDITION", readInt).value_or(std::vector<int32_t>{});
    // The unlock test reads both lists at each position: a shorter condition list would read past its end.
    if (w.TARGET_WORLD_LIST.size() != w.STAGE_WORLD_CONDITION.size())
        reader.Fail("TARGET_WORLD_LIST has " + std::to_string(w.TARGET_WORLD_LIST.size()) +
                    " entries but STAGE_WORLD_CONDITION has " + std::to_string(w.STAGE_WORLD_CONDITION.size()));
    return w;
}

nlohmann::json WorldLevelRestriction::ToJson() const {
    return nlohmann::json{{"TARGET_WORLD_LIST", TARGET_WORLD_LIST}, {"STAGE_WORLD_CONDITION", STAGE_WORLD_CONDITION}};
}

}  // namespace App
