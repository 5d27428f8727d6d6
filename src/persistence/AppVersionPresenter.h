#pragma once
// A version label: the engine's version, then the app's on a second line (only the app's when the
// engine's is left empty).

#include <string>

#include "engine/Component.h"

namespace Engine {
class Label;
}

namespace App {

class AppVersionPresenter : public Engine::Component {
public:
    static constexpr const char* ENGINE_VERSION = "Dice Worlds engine 1.0 (C++20, SDL2)";
    static constexpr const char* APP_VERSION = "0.1.0";

    // --- Wiring ---
    Engine::Label* label = nullptr;
    std::string engineVersion = ENGINE_VERSION;
    std::string appVersion = APP_VERSION;

    // The label's text.
    std::string VersionText() const;

protected:
    void OnEnable() override;
};

}  // namespace App
