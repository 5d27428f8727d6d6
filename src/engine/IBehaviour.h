#pragma once
// The four lifecycle calls a data asset can take part in while its scene runs, in the order a scene
// object receives them. A BehaviourProxy on a scene object passes its own calls on.

namespace App {

class IBehaviour {
public:
    virtual ~IBehaviour() = default;

    // --- Lifecycle, in slot order ---
    // When the proxy's scene object is created (first activated).
    virtual void Awake() = 0;
    // Before the proxy's first frame.
    virtual void Start() = 0;
    // Every frame while the proxy is active.
    virtual void Update() = 0;
    // Whether Update has been found to do nothing (then quiet frames may be passed over).
    virtual bool UpdateIsEmpty() const { return false; }
    // Every physics step while the proxy is active.
    virtual void FixedUpdate() = 0;
};

}  // namespace App
