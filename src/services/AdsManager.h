#pragma once
// Wraps the rewarded-video advertising service of the scene: whether an advert is ready, showing one,
// and its outcomes as a stream of booleans (true: watched, reward the player; false: skipped).

#include <memory>
#include <optional>

#include "engine/SceneSingleton.h"
#include "platform/AdService.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace App {

class AdsManager : public SceneSingleton<AdsManager> {
public:
    Rx::Subject<bool> subject;

    // --- Adverts (no service registered: never ready) ---
    static bool IsReady();
    // Shows the ready advert and returns the outcome stream; none when no advert is ready.
    static std::optional<Rx::Observable<bool>> TriggerRewardedAds();

    // --- Outcomes ---
    static Rx::Observable<bool> AsObservable();

    // --- Service ---
    static std::shared_ptr<Platform::AdService> Service();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void SingletonDestroyed() override;

private:
    void Listen();
    void StopListening();

    std::shared_ptr<Platform::AdService> listened;
};

}  // namespace App
