#pragma once
// The master mixer of the sound table: its exposed volume parameters ("BgmVolume", "SfxVolume") and
// the mixer group each one sets.

#include <map>
#include <optional>
#include <string>

namespace App {

struct AudioMixer {
    std::string name;
    std::map<std::string, std::string> exposedParameters;

    // The group an exposed parameter sets; none when the mixer does not expose it.
    std::optional<std::string> GroupOfParameter(const std::string& parameter) const {
        auto it = exposedParameters.find(parameter);
        if (it == exposedParameters.end()) return std::nullopt;
        return it->second;
    }
};

}  // namespace App
