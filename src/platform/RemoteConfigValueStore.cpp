/*
 * Holds fetched values apart from the active ones until Activate replaces the whole active set, so
 * a key the new set lacks is gone afterwards.
 */
#include "platform/RemoteConfigValueStore.h"

namespace Platform {

bool RemoteConfigValueStore::Activate() {
    if (!fetched) return false;
    active = std::move(*fetched);
    // Moving from the optional's content leaves it engaged; without the reset the next call would
    // activate a moved-from set.
    fetched.reset();
    return true;
}

RemoteConfigValue RemoteConfigValueStore::GetValue(const std::string& key) const {
    auto it = active.find(key);
    return it == active.end() ? RemoteConfigValue(key) : it->second;
}

std::vector<std::string> RemoteConfigValueStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(active.size());
    for (const auto& [key, value] : active) keys.push_back(key);
    return keys;
}

}  // namespace Platform
