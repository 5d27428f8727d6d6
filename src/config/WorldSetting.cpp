/*
 * Reads the settings of all worlds and checks that they fit together before handing them out. Read
 * first requires every key, then reads the lists through the element readers, and last compares
 * the length of each per-world list with the world count. Code that indexes these lists with a
 * world below WORLD_MAX_COUNT depends on that last check.
 */
#include "config/WorldSetting.h"

#include <string>
#include <utility>

#include "config/SettingsReader.h"

namespace App {
namespace {

// A key belongs here when Read dereferences its list without a test; a new per-world list also
// needs a row in the length table.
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
    // Must run before the lists are read: List returns an optional, and the dereferences below do
    // not test it.
    for (const char* key : kRequiredKeys) reader.Require(key);
    WorldSetting w;
    w.WORLD_MAX_COUNT = reader.Int("WORLD_MAX_COUNT");
    w.WORLD_NAME_KEY_LIST = *reader.List("WORLD_NAME_KEY_LIST", ReadText);
    w.WORLD_BATTLEFIELD_KEY_LIST = *reader.List("WORLD_BATTLEFIELD_KEY_LIST", ReadText);
    w.WORLD_VILLAIN_KEY_LIST = *reader.List("WORLD_VILLAIN_KEY_LIST", ReadText);
    w.WORLD_LEVEL_RESTRICTION = *reader.List("WORLD_LEVEL_RESTRICTION", WorldLevelRestriction::Read);
    w.WORLD_PRECONDITION_LIST = *reader.List("WORLD_PRECONDITION_LIST", WorldPrecondition::Read);
    w.WORLD_VILLAIN_STATUS_LIST = *reader.List("WORLD_VILLAIN_STATUS_LIST", StatusScale::Read);

    // Every world needs an entry in each per-world list: a world beyond them would have no boards, no
    // villain and no name.
    if (w.WORLD_MAX_COUNT < 1)
        reader.Member("WORLD_MAX_COUNT").Fail("expected at least one world, got " + std::to_string(w.WORLD_MAX_COUNT));
    // Pairs each list's key with its length so that one loop can check them all and name the list
    // that is too short.
    const std::pair<const char*, size_t> perWorld[] = {
        {"WORLD_NAME_KEY_LIST", w.WORLD_NAME_KEY_LIST.size()},
        {"WORLD_BATTLEFIELD_KEY_LIST", w.WORLD_BATTLEFIELD_KEY_LIST.size()},
        {"WORLD_VILLAIN_KEY_LIST", w.WORLD_VILLAIN_KEY_LIST.size()},
        {"WORLD_LEVEL_RESTRICTION", w.WORLD_LEVEL_RESTRICTION.size()},
        {"WORLD_PRECONDITION_LIST", w.WORLD_PRECONDITION_LIST.size()},
        {"WORLD_VILLAIN_STATUS_LIST", w.WORLD_VILLAIN_STATUS_LIST.size()},
    };
    for (const auto& [key, size] : perWorld) {
        // Longer lists pass, their extra entries lying beyond the world count. With 3 worlds and 2
        // names the message reads "3 worlds, but WORLD_NAME_KEY_LIST has 2 entries". The cast
        // relies on the count having been checked to be at least 1, as a negative one would turn
        // into a huge size.
        if (size < static_cast<size_t>(w.WORLD_MAX_COUNT))
            reader.Member("WORLD_MAX_COUNT")
                .Fail(std::to_string(w.WORLD_MAX_COUNT) + " worlds, but " + key + " has " + std::to_string(size) +
                      (size == 1 ? " entry" : " entries"));
    }
    return w;
}

// Strings and numbers convert directly, while the three record lists go through Records, which
// calls each element's ToJson.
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
