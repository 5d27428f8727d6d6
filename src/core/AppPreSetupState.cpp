/*
 * Carries start-up requests to the main thread: Update takes each pending atomic flag once a frame
 * and raises the matching property, whose subscription from the constructor signals Subject for
 * AsObservable.
 */
#include "core/AppPreSetupState.h"

#include "rx/Unit.h"

namespace App {

AppPreSetupState::AppPreSetupState() : Subject(std::make_shared<ChangeSubject>()) {
    // A flag raised directly on the main thread notifies like one raised through a request.
    for (auto* property : {&isGameReady, &isPurchasedReady, &isRemoteConfigReady, &isGameServiceReady,
                           &isSaveDataReady, &needUpdate}) {
        // A subscription first delivers the current value; Skip(1) drops it, so constructing the
        // store signals nothing.
        property->AsObservable().Skip(1).Subscribe([this](bool) { NotifyChange(); });
    }
}

bool AppPreSetupState::IsAllStateClear() const {
    return isGameReady.Value() && isPurchasedReady.Value() && isRemoteConfigReady.Value() &&
           isGameServiceReady.Value() && isSaveDataReady.Value() && !needUpdate.Value();
}

Rx::Observable<AppPreSetupState*> AppPreSetupState::AsObservable() {
    return Subject->AsObservable()
        .Select([this](const Rx::Unit&) { return this; })
        .ThrottleFrame(1)
        .StartWith(this);
}

void AppPreSetupState::Update() {
    Raise(gameFlag, isGameReady);
    Raise(purchasedFlag, isPurchasedReady);
    Raise(remoteConfigFlag, isRemoteConfigReady);
    Raise(gameServiceFlag, isGameServiceReady);
    Raise(saveDataFlag, isSaveDataReady);
}

void AppPreSetupState::Raise(std::atomic<bool>& pending, Rx::ReactiveProperty<bool>& property) {
    // exchange reads and clears in one step, so a request landing just after it stays pending for
    // the next Update.
    if (pending.exchange(false)) property.SetValue(true);
}

void AppPreSetupState::NotifyChange() const {
    Subject->OnNext(Rx::Unit{});
}

}  // namespace App
