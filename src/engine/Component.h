#pragma once
// A behaviour attached to a scene object. The scene calls, in order: Awake (once, when the object is
// first active), OnEnable (each time it becomes active and enabled), Start (once, before its first
// Update), Update (each frame while active), OnDisable, OnDestroy (once, at the end of the frame it
// was destroyed in). Subscriptions handed to it with AddTo end when it becomes inactive; routines it
// started stop then too.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Routine.h"
#include "engine/RoutineRunner.h"
#include "rx/Disposable.h"

namespace Engine {

class GameObject;
class Scene;
struct RectTransform;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner; }
    Scene& scene() const { return *ownerScene; }
    RectTransform& rectTransform() const;

    // --- Activity ---
    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return activeNow; }

    // --- Routines ---
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // --- Subscriptions ---
    // Ends with the active period when added while active, else with the component's life.
    void AddDisposable(const Rx::Disposable& d);

    // Called by the app when the player leaves (true) or returns to (false) the game.
    virtual void OnApplicationPause(bool paused) {}

    // --- Per-frame work ---
    // Whether the frame loop calls Update: a component without an Update of its own is dropped from the
    // frame loop's list after its first frame, and a sleeping one is passed over until woken.
    bool HasUpdate() const { return !updateMissing; }
    bool IsUpdateAsleep() const { return updateAsleep; }
    // Calls Update again from the next visit of the frame loop on (in this frame when its turn is still
    // to come). Whatever an update waits for wakes it: an animator wakes the motions that follow it.
    void WakeUpdates() { updateAsleep = false; }

    // Headless time jumps: whether this component's Update, while it is active and awake, must see every
    // frame. Most updates only bring a view in line with the game's state, and a frame in which nothing
    // else happens leaves them with nothing to do; those say so (false). A component whose Update counts
    // frames or time, or changes the game by itself, keeps the default (true) while it does.
    virtual bool UpdateNeedsEveryFrame() const { return true; }
    // Headless time jumps: the unscaled game time at which this component's Update will next have
    // something to do although nothing else changed (a refill due, a day turning); infinity when none.
    virtual double NextUpdateDue() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that overrides Update is called every frame; this one only notes that there is none.
    virtual void Update() { updateMissing = true; }
    // Leaves the frame loop's calls off until WakeUpdates; for an update with nothing left to do.
    void SleepUpdates() { updateAsleep = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class FrameLoop;

    void Attach(GameObject* object);
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    void RunUpdate();
    void RunDestroy();

    GameObject* owner = nullptr;
    Scene* ownerScene = nullptr;  // the owner's, kept here for the views that ask every frame
    bool enabledSelf = true;
    bool awakened = false;
    bool started = false;
    bool activeNow = false;
    bool destroyed = false;
    bool updateMissing = false;
    bool updateAsleep = false;
    size_t updateSlot = SIZE_MAX;  // where the scene's update list holds it
    Rx::CompositeDisposable activeSubscriptions;
    Rx::CompositeDisposable lifetimeSubscriptions;
};

}  // namespace Engine
