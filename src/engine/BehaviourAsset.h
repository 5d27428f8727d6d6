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
    void Update() override {}
    void FixedUpdate() override {}
};

}  // namespace App
