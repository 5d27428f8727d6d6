/*
 * Vibrates through the scene's registered device unless the player's setting forbids it.
 */
#include "services/VibeUtils.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Scene.h"
#include "platform/Vibration.h"

namespace Mirel_Utils {

void VibeUtils::Vibrate() {
    const auto* app = App::GlobalModel::AppState();
    // The setting is checked first, so a refused call registers no device.
    if (app && !app->IsVibeActive()) return;
    Device()->Vibrate();
}

std::shared_ptr<Platform::Vibration> VibeUtils::Device() {
    auto& services = Engine::Scene::Current().services();
    if (auto device = services.GetShared<Platform::Vibration>()) return device;
    std::shared_ptr<Platform::Vibration> silent = Platform::Vibration::Silent();
    // Registered so that later calls find this one.
    services.Set<Platform::Vibration>(silent);
    return silent;
}

}  // namespace Mirel_Utils
