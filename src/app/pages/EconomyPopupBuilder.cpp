#include "app/pages/EconomyPopupBuilder.h"

namespace App {

void EconomyPopupBuilder::BuildPopups(Engine::Scene& scene, const CoreObjects& core) {}

}  // namespace App
