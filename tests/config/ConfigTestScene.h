/*
 * Supplies the remote configuration that the tests of the settings models, the list access and the
 * fetch step start from. SmallRemoteValues builds the raw key-to-value object, With derives a
 * variant that differs in one key, and a Fixture puts such an object behind a service in its own
 * scene. Code under test finds the service through the scene, so a Fixture has to be alive while
 * it runs. Building a Fixture does not load a settings model: the test calls the model's update
 * method itself.
 */
#pragma once
// A fresh scene whose remote configuration is a small JSON object, for the configuration tests.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "platform/EmbeddedRemoteConfigService.h"

namespace ConfigTest {

// Remote values shaped like the real ones: the big settings are JSON texts inside strings.
inline nlohmann::json SmallRemoteValues() {
    // nlohmann::json makes an object of a braced list when every element is a pair that starts
    // with a string, and an array otherwise, so the two world names become an array. The two
    // worlds are filled unevenly: the second waits on world 0 with condition 10, has one
    // precondition list and an empty statusScale.
    const nlohmann::json world = {
        {"WORLD_MAX_COUNT", 2},
        {"WORLD_NAME_KEY_LIST", {"WORLD_NAME_A", "WORLD_NAME_B"}},
        {"WORLD_BATTLEFIELD_KEY_LIST", {"FIELD_A", "FIELD_B"}},
        {"WORLD_VILLAIN_KEY_LIST", {"VILLAIN_A", "VILLAIN_B"}},
        {"WORLD_LEVEL_RESTRICTION",
         {{{"TARGET_WORLD_LIST", nlohmann::json::array()}, {"STAGE_WORLD_CONDITION", nlohmann::json::array()}},
          {{"TARGET_WORLD_LIST", {0}}, {"STAGE_WORLD_CONDITION", {10}}}}},
        {"WORLD_PRECONDITION_LIST",
         {{{"PREDEFINE_QUEST_DICE_LIST", {1, 2}},
           {"PREDEFINE_QUEST_DOUBLE_MATRIX", {{true, false}, {false, true}}},
           {"PREDEFINE_QUEST_REWARD_LIST", {22, 31}},
           {"PREDEFINE_QUEST_REWARD_PROB_LIST", {{{"type", 21}, {"prob", 30}}, {{"type", 11}, {"prob", 0}}}}},
          {{"PREDEFINE_ADVENTURE_DICE_LIST", {6}}}}},
        {"WORLD_VILLAIN_STATUS_LIST",
         {{{"statusScale",
            {{{"startStage", 0}, {"baseHp", 100}, {"baseAttack", 10}, {"baseCooltime", 2.5}, {"incHp", 5},
              {"incAttack", 1}, {"incCooltime", -0.01}},
             {{"startStage", 10}, {"baseHp", 200}, {"baseAttack", 20}, {"baseCooltime", 2.0}, {"incHp", 8},
              {"incAttack", 2}, {"incCooltime", -0.02}}}}},
          {{"statusScale", nlohmann::json::array()}}}},
    };
    const nlohmann::json shop = {
        {"SHOP_PRODUCT_LIST",
         {{{"TYPE", "HEART"}, {"ICON_KEY", "ICON_HEART"}, {"TITLE_KEY", "SHOP_TEXT_HEART"},
           {"DESCRIPTION_KEY", "SHOP_TEXT_HEART_DESCRIPTION"}, {"PRICE_TYPE", 1}, {"PRICE_AMOUNT", 15},
           {"AMOUNT", 5}, {"MODE_INDEX", 0}}}},
        {"DIAMOND_PRODUCT_LIST",
         {{{"ID", "pack.60"}, {"TITLE_KEY", "SHOP_TEXT_DIAMOND_PACK_0"}, {"AMOUNT", 60}, {"ICON_KEY", "ICON_PACK_0"},
           {"GOOGLE_ID", "pack.60"}, {"IOS_ID", "ios.pack.60"}}}},
        {"GACHA_ITEM_REWARD_LIST", {{{"ITEM_A", 1}, {"ITEM_B", 1}, {"ITEM_C", 1}}}},
    };
    // STRING_TABLE_FIELD maps a language to the key that holds its table, so EN leads to
    // STRING_TABLE_EN. NULL_TEXT is null in one table and absent from the other. IS_NEED_UPDATE is
    // a real boolean, not text.
    return {
        {"STRING_TABLE_FIELD", R"({"EN":"STRING_TABLE_EN","KO":"STRING_TABLE_KO"})"},
        {"STRING_TABLE_EN", R"({"HELLO":"Hello","SHOP_TEXT_HEART":"Heart","NULL_TEXT":null})"},
        {"STRING_TABLE_KO", R"({"HELLO":"안녕","SHOP_TEXT_HEART":"하트"})"},
        {"META_SETTINGS", R"({"HEART_RFRESH_TIME":1200,"HEART_CHARGE_COUNT":2})"},
        {"WORLD_SETTINGS", world.dump()},
        {"SHOP_SETTINGS", shop.dump()},
        {"IS_NEED_UPDATE", false},
        {"HERO_COOLTIME_LIST", "[2.0,1.9,1.8,1.7,1.6,1.5,1.4,1.3,1.2,1.1]"},
        {"BASE_ROLL_COUNT_LIST", "[5,6]"},
    };
}

// A scene made current, with a frame loop and the given values already activated.
struct Fixture {
    // Declared before the loop, which is constructed from it and is destroyed first.
    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    std::shared_ptr<Platform::EmbeddedRemoteConfigService> service;

    explicit Fixture(const nlohmann::json& values = SmallRemoteValues()) { UseValues(values); }

    void UseValues(const nlohmann::json& values) {
        // Every call makes a new service, which replaces the registered one. It is registered
        // under the interface type because that is the type lookups and removals name.
        service = std::make_shared<Platform::EmbeddedRemoteConfigService>(values, scene.dispatcher());
        scene.services().Set<Platform::RemoteConfigService>(service);
    }
    // The small values with one key replaced (a null value removes it).
    static nlohmann::json With(const std::string& key, const nlohmann::json& value) {
        // Starts from a fresh copy, so variants never build on each other. The value is stored
        // unchecked, which lets a test plant a truncated JSON text. Null means removal, so a key
        // holding null cannot be made this way.
        nlohmann::json values = SmallRemoteValues();
        if (value.is_null())
            values.erase(key);
        else
            values[key] = value;
        return values;
    }
};

}  // namespace ConfigTest
