#include "app/pages/ShellViewBuilder.h"

namespace App {

void ShellViewBuilder::BuildPopups(Engine::Scene& scene, const CoreObjects& core) {}

void ShellViewBuilder::BuildOverlays(Engine::Scene& scene, const CoreObjects& core) {}

}  // namespace App
