#include "config/WorldSetting.h"

#include "config/SettingsReader.h"

namespace App {
namespace {

constexpr const char* kRequiredKeys[] = {
    "WORLD_MAX_COUNT",         "WORLD_NAME_KEY_LIST",     "WORLD_BATTLEFIELD_KEY_LIST", "WORLD_VILLAIN_KEY_LIST",
    "WORLD_LEVEL_RESTRICTION", "WORLD_PRECONDITION_LIST", "WORLD_VILLAIN_STATUS_LIST",
};

std::string ReadText(const SettingsReader& r) { return r.AsString(); }

template <class T>
nlohmann::json Records(const std::vector<T>& list) {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& item : list) j.push_back(item.ToJson());
    return j;
}

}  // namespace

WorldSetting WorldSetting::Read(const SettingsReader& reader) {
    reader.ExpectObject();
    for (const char* key : kRequiredKeys) reader.Require(key);
    WorldSetting w;
    w.WORLD_MAX_COUNT = reader.Int("WORLD_MAX_COUNT");
    w.WORLD_NAME_KEY_LIST = *reader.List("WORLD_NAME_KEY_LIST", ReadText);
    w.WORLD_BATTLEFIELD_KEY_LIST = *reader.List("WORLD_BATTLEFIELD_KEY_LIST", ReadText);
    w.WORLD_VILLAIN_KEY_LIST = *reader.List("WORLD_VILLAIN_KEY_LIST", ReadText);
    w.WORLD_LEVEL_RESTRICTION = *reader.List("WORLD_LEVEL_RESTRICTION", WorldLevelRestriction::Read);
    w.WORLD_PRECONDITION_LIST = *reader.List("WORLD_PRECONDITION_LIST", WorldPrecondition::Read);
    w.WORLD_VILLAIN_STATUS_LIST = *reader.List("WORLD_VILLAIN_STATUS_LIST", StatusScale::Read);
    return w;
}

nlohmann::json WorldSetting::ToJson() const {
    return nlohmann::json{{"WORLD_MAX_COUNT", WORLD_MAX_COUNT},
                          {"WORLD_NAME_KEY_LIST", WORLD_NAME_KEY_LIST},
                          {"WORLD_BATTLEFIELD_KEY_LIST", WORLD_BATTLEFIELD_KEY_LIST},
                          {"WORLD_VILLAIN_KEY_LIST", WORLD_VILLAIN_KEY_LIST},
                          {"WORLD_LEVEL_RESTRICTION", Records(WORLD_LEVEL_RESTRICTION)},
                          {"WORLD_PRECONDITION_LIST", Records(WORLD_PRECONDITION_LIST)},
                          {"WORLD_VILLAIN_STATUS_LIST", Records(WORLD_VILLAIN_STATUS_LIST)}};
}

}  // namespace App
