#pragma once
// Lets views and animation events play a sound by its key without knowing the sound manager.

#include <string>

#include "engine/Component.h"

namespace App {

class PlaySound : public Engine::Component {
public:
    void Play(const std::string& _sound);
};

}  // namespace App
