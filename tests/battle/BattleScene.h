#pragma once
// The battle page on top of the board page's stores: a BattleManageModel beside them, a world whose
// villain templates are given by the test, and remote values for the hero's cool times, the battle
// speeds and the victory reward.

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/BattleManageModel.h"
#include "config/ConfigTestScene.h"
#include "config/WorldSettingModel.h"
#include "engine/UserDataDir.h"
#include "persistence/GameSaveManager.h"
#include "stage/StageScene.h"

namespace BattleTest {

inline nlohmann::json BattleRemoteValues() {
    nlohmann::json values = ConfigTest::SmallRemoteValues();
    // The bundled worlds, whose boards can be generated for any stage.
    std::ifstream bundled(Engine::ContentDir::Resolve() / "remote_config.json");
    const nlohmann::json content = nlohmann::json::parse(bundled);
    nlohmann::json world = nlohmann::json::parse(content.at("WORLD_SETTINGS").get<std::string>());
    values["WORLD_SETTINGS"] = world.dump();
    values["BASE_ROLL_COUNT_LIST"] = "[5, 6, 7]";
    values["HERO_COOLTIME_LIST"] = "[2.0,1.9,1.8,1.7,1.6,1.5,1.4,1.3,1.2,1.1]";
    values["BATTLE_TIME_SCALE_LIST"] = "[1, 1.5, 2]";
    values["REWARD_COIN_AMOUNT"] = 100;
    values["REWARD_DIAMOND_PROB_LIST"] = "[0, 50, 30, 20]";
    return values;
}

class BattleScene : public StageTest::StageScene {
public:
    App::BattleManageModel* model = nullptr;

    explicit BattleScene(const nlohmann::json& values = BattleRemoteValues()) : StageScene(values) {
        App::WorldSettingModel::UpdateSetting();
        model = &scene.CreateObject("BattleModel").AddComponent<App::BattleManageModel>();
    }

    // World 0's only villain template.
    void SetVillainTemplate(const nlohmann::json& statusTemplate) {
        nlohmann::json world = nlohmann::json::parse(BattleRemoteValues()["WORLD_SETTINGS"].get<std::string>());
        world["WORLD_VILLAIN_STATUS_LIST"][0]["statusScale"] = nlohmann::json::array({statusTemplate});
        App::WorldSettingModel::UpdateSetting(world.dump());
    }
};

}  // namespace BattleTest
