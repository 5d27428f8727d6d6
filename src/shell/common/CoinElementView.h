#pragma once
// The player's coins on the status panel of the outer pages.

#include <cstdint>

#include "engine/Component.h"

namespace Engine {
class Label;
}

namespace App {

class CoinElementView : public Engine::Component {
public:
    Engine::Label* textMesh = nullptr;

    // --- Display ---
    void UpdateView(int64_t credit);
};

}  // namespace App
