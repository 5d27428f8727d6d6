#pragma once
// A behaviour attached to a scene object. The scene calls, in order: Awake (once, when the object is
// first active), OnEnable (each time it becomes active and enabled), Start (once, before its first
// Update), Update (each frame while active), OnDisable, OnDestroy (once, at the end of the frame it
// was destroyed in). Subscriptions handed to it with AddTo end when it becomes inactive; routines it
// started stop then too.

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
    Scene& scene() const;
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

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class FrameLoop;

    void Attach(GameObject* object) { owner = object; }
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    void RunUpdate();
    void RunDestroy();

    GameObject* owner = nullptr;
    bool enabledSelf = true;
    bool awakened = false;
    bool started = false;
    bool activeNow = false;
    bool destroyed = false;
    Rx::CompositeDisposable activeSubscriptions;
    Rx::CompositeDisposable lifetimeSubscriptions;
};

}  // namespace Engine
