#pragma once
// A short sideways shake of a view, the answer to a tap the rules refused (a die on a tile that does
// not take it). The view ends where it was; a new shake during one starts it over.

#include <optional>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
}

namespace App {

class ShakeView : public Engine::Component {
public:
    static constexpr double DURATION_SECONDS = 0.32;
    static constexpr float AMPLITUDE = 9;  // reference pixels
    static constexpr double SWINGS_PER_SECOND = 14;

    // Shakes the object, giving it a ShakeView when it has none.
    static void Shake(Engine::GameObject& _object);

    void Shake();
    bool IsShaking() const { return rest.has_value(); }

protected:
    void OnDisable() override;

private:
    Engine::Routine Run();
    void Settle();

    std::optional<Engine::Vec2> rest;  // where the view sits when it is still
    std::optional<Engine::RoutineId> running;
};

}  // namespace App
