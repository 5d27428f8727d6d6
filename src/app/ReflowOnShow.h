#pragma once
// Lays its screen out again each time a part of it comes on show (a popup's card shown by its presenter),
// for an arrangement that sizes boxes by the texts they hold then.

#include "engine/Component.h"

namespace Engine {
class GameObject;
}

namespace App {

class ReflowOnShow : public Engine::Component {
public:
    Engine::GameObject* watched = nullptr;

protected:
    void Update() override;
    // A part comes on show only on a frame something happens.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    bool shown = false;
};

}  // namespace App
