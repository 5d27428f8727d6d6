#pragma once
// One entry of the sound table: the key it is played by, the clip, its kind and how it plays. Several
// entries may share a key; one of them is picked at random each time.

#include <string>

#include "services/SoundType.h"

namespace App {

struct SoundInfo {
    std::string key;
    // The clip's key on the audio device.
    std::string source;
    SoundType type = SoundType::SFX;
    bool isLoop = false;
    bool isAutoRelease = false;
    float volume = 0.5f;
};

}  // namespace App
