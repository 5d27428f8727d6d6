#include "engine/Animator.h"

#include <algorithm>

namespace Engine {

void Animator::SetBool(const std::string& name, bool value) {
    params[name] = value;
    Changed();
}

void Animator::SetInteger(const std::string& name, int value) {
    params[name] = value;
    Changed();
}

void Animator::SetFloat(const std::string& name, float value) {
    params[name] = value;
    Changed();
}

void Animator::SetTrigger(const std::string& name) {
    ++triggerCounts[name];
    pendingTriggers[name] = true;
    Changed();
}

void Animator::ResetTrigger(const std::string& name) {
    pendingTriggers[name] = false;
    Changed();
}

void Animator::Changed() {
    ++version;
    for (Component* follower : followers) follower->WakeUpdates();
}

void Animator::AddFollower(Component* follower) {
    if (std::find(followers.begin(), followers.end(), follower) == followers.end()) followers.push_back(follower);
}

void Animator::RemoveFollower(Component* follower) { std::erase(followers, follower); }

bool Animator::GetBool(const std::string& name) const {
    auto it = params.find(name);
    if (it == params.end()) return false;
    if (auto v = std::get_if<bool>(&it->second)) return *v;
    return false;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = params.find(name);
    if (it == params.end()) return 0;
    if (auto v = std::get_if<int>(&it->second)) return *v;
    return 0;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = params.find(name);
    if (it == params.end()) return 0;
    if (auto v = std::get_if<float>(&it->second)) return *v;
    return 0;
}

int Animator::TriggerCount(const std::string& name) const {
    auto it = triggerCounts.find(name);
    return it == triggerCounts.end() ? 0 : it->second;
}

bool Animator::ConsumeTrigger(const std::string& name) {
    auto it = pendingTriggers.find(name);
    if (it == pendingTriggers.end() || !it->second) return false;
    it->second = false;
    return true;
}

}  // namespace Engine
