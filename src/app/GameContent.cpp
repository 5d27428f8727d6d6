/*
 * Reads seven JSON tables from the content folder and adds each one to the scene's resources. The
 * loads are independent: a loader that gives back nothing is passed over by its own test, and the
 * ones after it still run.
 */
#include "app/GameContent.h"

#include "engine/Scene.h"
#include "services/SoundInfoDatabase.h"
#include "shell/common/ColorDatabase.h"
#include "shell/common/IconDatabase.h"
#include "shell/common/ViewTemplateDatabase.h"
#include "stage/BoardLayoutDatabase.h"
#include "worldboards/WorldBoardTemplateDatabase.h"
#include "worldboards/model/WorldBoardDatabase.h"

namespace App {

// The file names are fixed here and joined to contentDir, so renaming a table in the content
// folder means changing its line too.
void GameContent::Load(Engine::Scene& scene, const std::filesystem::path& contentDir) {
    auto& resources = scene.resources();
    if (auto table = SoundInfoDatabase::Load(contentDir / "sound_table.json")) resources.Add(table);
    if (auto table = ColorDatabase::Load(contentDir / "color_table.json")) resources.Add(table);
    if (auto table = IconDatabase::Load(contentDir / "icon_table.json")) resources.Add(table);
    if (auto table = ViewTemplateDatabase::Load(contentDir / "view_templates.json")) resources.Add(table);
    if (auto table = BoardLayoutDatabase::Load(contentDir / "board_layouts.json")) resources.Add(table);
    if (auto table = WorldBoardDatabase::Load(contentDir / "world_boards.json")) resources.Add(table);
    if (auto table = WorldBoardTemplateDatabase::Load(contentDir / "world_board_templates.json")) resources.Add(table);
}

}  // namespace App
