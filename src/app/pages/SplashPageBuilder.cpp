#include "app/pages/SplashPageBuilder.h"

namespace App {

void SplashPageBuilder::BuildPage(Engine::Scene& scene, const CoreObjects& core) {}

void SplashPageBuilder::BuildPopups(Engine::Scene& scene, const CoreObjects& core) {}

}  // namespace App
