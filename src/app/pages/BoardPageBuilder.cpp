#include "app/pages/BoardPageBuilder.h"

namespace App {

void BoardPageBuilder::BuildPage(Engine::Scene& scene, const CoreObjects& core) {}

}  // namespace App
