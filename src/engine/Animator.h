#pragma once
// An animation state machine addressed by parameter names. Views set parameters (bool, int, float,
// trigger); the scene description declares what each looks like and the front-end plays it. Marked
// points of an animation are reported as events, which the front-end (or, headless, the scene's
// declared timings) fires with FireEvent.

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Component.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace Engine {

class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;
    // How many times the trigger has been set since the animator was made (tests and the front-end
    // read it to play one-shot motions).
    int TriggerCount(const std::string& name) const;
    // Consumes a pending trigger: true once per SetTrigger.
    bool ConsumeTrigger(const std::string& name);

    // Bumped on every parameter change, so the front-end can notice changes cheaply.
    uint64_t Version() const { return version; }

    // Components woken (Component::WakeUpdates) at every parameter change: what follows this animator can
    // sleep while nothing changes. A follower leaves before it goes away.
    void AddFollower(Component* follower);
    void RemoveFollower(Component* follower);

    Rx::Observable<std::string> OnEventAsObservable() const { return events.AsObservable(); }
    void FireEvent(const std::string& name) { events.OnNext(name); }

private:
    using Value = std::variant<bool, int, float>;
    // One name's parameter value (once set), trigger count and pending trigger (once set or reset). An
    // animator has a handful of names, read every frame by the views following it: a short list compared
    // by length first finds one faster than a tree of names.
    struct Entry {
        std::string name;
        std::optional<Value> value;
        int triggerCount = 0;
        std::optional<bool> pending;
    };
    std::vector<Entry> entries;
    const Entry* Find(const std::string& name) const;
    Entry* Find(const std::string& name) { return const_cast<Entry*>(std::as_const(*this).Find(name)); }
    Entry& At(const std::string& name);
    void Changed();

    uint64_t version = 0;
    std::vector<Component*> followers;
    Rx::Subject<std::string> events;
};

}  // namespace Engine
