#include "app/pages/StageSelectPageBuilder.h"

namespace App {

void StageSelectPageBuilder::BuildPage(Engine::Scene& scene, const CoreObjects& core) {}

}  // namespace App
