#pragma once
// Base of the game's data assets (the editor-made tables). The lifecycle calls do nothing unless an
// asset overrides them.

#include "engine/IBehaviour.h"

namespace App {

class BehaviourAsset : public IBehaviour {
public:
    // --- Lifecycle ---
    void Awake() override {}
    void Start() override {}
    // An asset that overrides Update does its work there; this one only notes that there is none.
    void Update() override { updateCalled = true; }
    bool UpdateIsEmpty() const override { return updateCalled; }
    void FixedUpdate() override {}

private:
    bool updateCalled = false;
};

}  // namespace App
