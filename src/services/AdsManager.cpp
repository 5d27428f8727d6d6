/*
 * Passes the rewarded-advert service's outcomes on to subject and lets one request run at a time.
 * Listen ties the manager to the current scene's service, TriggerRewardedAds marks the request and
 * shows the advert, and the listener clears the mark before it emits.
 */
#include "services/AdsManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace App {

std::shared_ptr<Platform::AdService> AdsManager::Service() {
    auto* scene = Engine::Scene::CurrentOrNull();
    return scene ? scene->services().GetShared<Platform::AdService>() : nullptr;
}

bool AdsManager::IsReady() {
    auto* manager = Instance();
    if (manager && manager->requestPending) return false;
    auto service = Service();
    return service && service->IsRewardedReady();
}

bool AdsManager::IsRequestPending() {
    auto* manager = Instance();
    return manager && manager->requestPending;
}

std::optional<Rx::Observable<bool>> AdsManager::TriggerRewardedAds() {
    auto* manager = Instance();
    if (!manager || !IsReady()) return std::nullopt;
    // A service registered after the manager was enabled is picked up here.
    if (manager->isActiveAndEnabled()) manager->Listen();
    // One advert at a time in the whole game: its outcome belongs to the one request that showed it.
    manager->requestPending = true;
    // The mark is set before this call, so a listener run from inside it can clear the mark
    // without being overwritten.
    Service()->ShowRewarded();
    return manager->subject.AsObservable();
}

Rx::Observable<bool> AdsManager::AsObservable() {
    auto* manager = Instance();
    if (!manager) return Rx::Observable<bool>();
    return manager->subject.AsObservable();
}

void AdsManager::OnEnable() {
    Listen();
}

void AdsManager::OnDisable() {
    StopListening();
}

void AdsManager::SingletonDestroyed() { StopListening(); }

void AdsManager::Listen() {
    auto service = Service();
    // The same service keeps its listener and a pending request; going on would clear
    // requestPending through StopListening.
    if (service == listened) return;
    StopListening();
    listened = service;
    if (!listened) return;
    listened->SetRewardedListener([this](bool completed) {
        if (completed) {
            Engine::Log::Info("Rewarded ad has completed. The user should be rewarded now.");
        } else {
            Engine::Log::Info("Rewarded ad was skipped. The user should NOT be rewarded.");
        }
        // Cleared first so an observer can request the next advert from inside its callback.
        requestPending = false;
        subject.OnNext(completed);
    });
}

void AdsManager::StopListening() {
    // The listener holds a raw this and must not outlast the manager.
    if (listened) listened->SetRewardedListener({});
    listened.reset();
    requestPending = false;
}

}  // namespace App
