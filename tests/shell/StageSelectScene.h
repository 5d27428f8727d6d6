#pragma once
// The stores of a FlowScene with a string table of the stage-select texts loaded, for the tests of the
// stage-select and status views.

#include <string>

#include <nlohmann/json.hpp>

#include "config/StringTableModel.h"
#include "config/WorldSettingModel.h"
#include "stage/FlowScene.h"

namespace ShellTest {

inline nlohmann::json StageSelectTexts() {
    return {
        {"STAGE_SELECT_TEXT_STAGE", "Stage {0}"},
        {"TEXT_LOCKED_WORLD_DESCRIPTION_TITLE", "To open:\n"},
        {"TEXT_LOCKED_WORLD_DESCRIPTION", "{1} in {0}\n"},
        {"TEXT_LOCKED_WORLD_DESCRIPTION_END", "{1} in {0}."},
        {"WORLD_A", "Meadow"},
        {"WORLD_B", "Desert"},
    };
}

class StageSelectScene : public StageTest::FlowScene {
public:
    App::StringTableModel& strings =
        scene.CreateObject("StringTableModel").AddComponent<App::StringTableModel>();

    StageSelectScene() { LoadTexts("EN", StageSelectTexts()); }

    // Selects the table by name and loads its texts, as a language change does.
    void LoadTexts(const std::string& table, const nlohmann::json& texts) {
        strings.targetStringTableKey = table;
        App::StringTableModel::UpdateStringTable(texts.dump());
    }
    // World _world opens once each (target world, stage count) pair is reached.
    void Restrict(int32_t _world, std::vector<int32_t> targets, std::vector<int32_t> stages) {
        auto& restrictions = App::WorldSettingModel::Instance()->settings->WORLD_LEVEL_RESTRICTION;
        restrictions.at(_world).TARGET_WORLD_LIST = std::move(targets);
        restrictions.at(_world).STAGE_WORLD_CONDITION = std::move(stages);
    }
};

}  // namespace ShellTest
