#pragma once
// Which mixer group the sounds of one kind play through.

#include <string>

#include "services/SoundType.h"

namespace App {

struct EnumMixerGroupPair {
    SoundType type = SoundType::MASTER;
    // The group's name on the audio device.
    std::string mixerGroup;
};

}  // namespace App
