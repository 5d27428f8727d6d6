#pragma once
// A component that lends its scene object's lifecycle to something that is not a component (a data
// asset): creation, start, each frame and each physics step are passed to Parent while it is set.

#include "engine/IBehaviour.h"
#include "engine/Component.h"

namespace App {

class BehaviourProxy : public Engine::Component {
public:
    // Not owned; null passes nothing on.
    IBehaviour* Parent = nullptr;

    // --- Physics ---
    // The engine has no physics step of its own; whatever steps physics calls this.
    void FixedUpdate();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // What the asset's Update needs: nothing once it is known to be empty.
    bool UpdateNeedsEveryFrame() const override { return Parent && !Parent->UpdateIsEmpty(); }
};

}  // namespace App
