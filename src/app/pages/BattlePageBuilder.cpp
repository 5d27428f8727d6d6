#include "app/pages/BattlePageBuilder.h"

namespace App {

void BattlePageBuilder::BuildPage(Engine::Scene& scene, const CoreObjects& core) {}

void BattlePageBuilder::BuildPopups(Engine::Scene& scene, const CoreObjects& core) {}

}  // namespace App
