#pragma once
// The start-up readiness flags: one per start-up step, raised once and never lowered. A step that ends in
// a callback off the main thread only asks for the raise (TurnOn...); the store raises the flag on the
// next frame, on the main thread, where observers see it.

#include <atomic>

#include "core/model/ChangeSubject.h"
#include "engine/Component.h"
#include "rx/Observable.h"
#include "rx/ReactiveProperty.h"

namespace App {

class AppPreSetupState : public Engine::Component {
public:
    AppPreSetupState();

    ChangeSubjectPtr Subject;

    // --- Readiness (main thread) ---
    Rx::ReactiveProperty<bool> isGameReady{false};
    Rx::ReactiveProperty<bool> isPurchasedReady{false};
    Rx::ReactiveProperty<bool> isRemoteConfigReady{false};
    Rx::ReactiveProperty<bool> isGameServiceReady{false};
    Rx::ReactiveProperty<bool> isSaveDataReady{false};
    // Blocks entering the game.
    Rx::ReactiveProperty<bool> needUpdate{false};

    // Every readiness flag is up and no update is needed.
    bool IsAllStateClear() const;

    // --- Raise requests (any thread) ---
    std::atomic<bool> gameFlag{false};
    std::atomic<bool> gameServiceFlag{false};
    std::atomic<bool> purchasedFlag{false};
    std::atomic<bool> saveDataFlag{false};
    std::atomic<bool> remoteConfigFlag{false};

    void TurnOnGameReady() { gameFlag = true; }
    void TurnOnGameServiceReady() { gameServiceFlag = true; }
    void TurnOnPurchasedReady() { purchasedFlag = true; }
    void TurnOnSaveDataReady() { saveDataFlag = true; }
    void TurnOnRemoteConfigReady() { remoteConfigFlag = true; }

    // --- Observation ---
    // This store, the frame after a flag changed (coalesced per frame), starting with it at subscription.
    Rx::Observable<AppPreSetupState*> AsObservable();

protected:
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    void Raise(std::atomic<bool>& pending, Rx::ReactiveProperty<bool>& property);
    void NotifyChange() const;
};

}  // namespace App
