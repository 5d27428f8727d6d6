#pragma once
// A sound effect played by key from the game's rules and models (a die focused, a reward paid). The sound
// manager provides the implementation (Engine::Provided); without one the cue is silent.

#include <string>

#include "engine/Provided.h"

namespace App {

class SoundCue : public Engine::Provided<SoundCue> {
public:
    virtual ~SoundCue() = default;
    virtual void PlaySound(const std::string& _key) = 0;

    static void Play(const std::string& _key) {
        if (SoundCue* cue = Get()) cue->PlaySound(_key);
    }
};

}  // namespace App
