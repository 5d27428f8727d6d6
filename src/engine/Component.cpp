/*
 * Carries a component through its lifecycle, with flags that make repeated or ill-timed calls do
 * nothing. SetEnabled and the Run methods move it between active and inactive, and activeNow
 * decides whether routines may start and which list a subscription joins. Going inactive ends the
 * active list and the routines; destruction ends the lifetime list too.
 */
#include "engine/Component.h"

#include <limits>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace Engine {

void Component::Attach(GameObject* object) {
    owner = object;
    ownerScene = &object->scene();
}

double Component::NextUpdateDue() const { return std::numeric_limits<double>::infinity(); }

RectTransform& Component::rectTransform() const { return owner->rect; }

void Component::SetEnabled(bool value) {
    if (enabledSelf == value) return;
    enabledSelf = value;
    // Without an owner or under an inactive object only the flag is stored; RunEnable reads it
    // later.
    if (!owner || !owner->activeInHierarchy() || destroyed) return;
    if (value) {
        RunAwake();
        RunEnable();
    } else {
        RunDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!activeNow) return 0;  // an inactive component runs no routine
    return scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { scene().routines().Stop(id); }

void Component::StopAllRoutines() { scene().routines().StopAll(this); }

void Component::AddDisposable(const Rx::Disposable& d) {
    if (activeNow) activeSubscriptions.Add(d);
    else lifetimeSubscriptions.Add(d);
}

// On the first activation activeNow is still false here, so subscriptions added in Awake last for
// the component's life.
void Component::RunAwake() {
    if (awakened || destroyed) return;
    awakened = true;
    Awake();
}

void Component::RunEnable() {
    if (activeNow || !enabledSelf || destroyed) return;
    // Set before OnEnable, so that routines and subscriptions begun there belong to this active
    // period.
    activeNow = true;
    OnEnable();
    if (!started) scene().QueueStart(this);
}

void Component::RunDisable() {
    if (!activeNow) return;
    // Cleared before OnDisable, so a routine started there is refused.
    activeNow = false;
    OnDisable();
    activeSubscriptions.Clear();
    StopAllRoutines();
}

void Component::RunStart() {
    if (started || !activeNow || destroyed) return;
    started = true;
    Start();
}

void Component::RunUpdate() {
    if (!activeNow || !started || destroyed) return;
    Update();
}

void Component::RunDestroy() {
    if (destroyed) return;
    // Must precede the destroyed flag, so OnDisable comes before OnDestroy.
    RunDisable();
    destroyed = true;
    if (awakened) OnDestroy();
    activeSubscriptions.Clear();
    lifetimeSubscriptions.Clear();
    StopAllRoutines();
}

}  // namespace Engine
