/*
 * Keeps named parameters and triggers in one flat list of entries and tells followers when
 * something is set. Every setter goes through At, which makes the entry on first use, and ends in
 * Changed, which raises the version and wakes the followers. The getters go through Find and never
 * create an entry, so asking for an unknown name gives false or 0.
 */
#include "engine/Animator.h"

#include <algorithm>

namespace Engine {

namespace {

// Compared from the end: the names of one animator often begin alike ("isIdleRoll", "isBattleButton"),
// and a mismatch shows within a character or two without a call to a general comparison.
bool SameName(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    // The test reads i before lowering it, so the unsigned index never wraps: length 3 visits 2,
    // 1, 0 and length 0 visits nothing.
    for (size_t i = n; i-- > 0;)
        if (x[i] != y[i]) return false;
    return true;
}

}  // namespace

const Animator::Entry* Animator::Find(const std::string& name) const {
    for (const Entry& e : entries)
        if (SameName(e.name, name)) return &e;
    return nullptr;
}

// The reference holds only until the next new name, since push_back may move the entries.
Animator::Entry& Animator::At(const std::string& name) {
    if (Entry* e = Find(name)) return *e;
    entries.push_back(Entry{name, std::nullopt, 0, std::nullopt});
    return entries.back();
}

void Animator::SetBool(const std::string& name, bool value) {
    At(name).value = value;
    Changed();
}

void Animator::SetInteger(const std::string& name, int value) {
    At(name).value = value;
    Changed();
}

void Animator::SetFloat(const std::string& name, float value) {
    At(name).value = value;
    Changed();
}

// Two sets before a consume raise the count by 2 but leave a single pending trigger.
void Animator::SetTrigger(const std::string& name) {
    Entry& e = At(name);
    ++e.triggerCount;
    e.pending = true;
    Changed();
}

void Animator::ResetTrigger(const std::string& name) {
    At(name).pending = false;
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

// A name used only as a trigger has an entry without a value, so this gives false for it.
bool Animator::HasParameter(const std::string& name) const {
    const Entry* e = Find(name);
    return e && e->value;
}

bool Animator::GetBool(const std::string& name) const {
    const Entry* e = Find(name);
    if (!e || !e->value) return false;
    if (auto v = std::get_if<bool>(&*e->value)) return *v;
    return false;
}

// No conversion between types: after SetFloat with 2 this returns 0, because the variant then
// holds a float.
int Animator::GetInteger(const std::string& name) const {
    const Entry* e = Find(name);
    if (!e || !e->value) return 0;
    if (auto v = std::get_if<int>(&*e->value)) return *v;
    return 0;
}

float Animator::GetFloat(const std::string& name) const {
    const Entry* e = Find(name);
    if (!e || !e->value) return 0;
    if (auto v = std::get_if<float>(&*e->value)) return *v;
    return 0;
}

int Animator::TriggerCount(const std::string& name) const {
    const Entry* e = Find(name);
    return e ? e->triggerCount : 0;
}

// Consuming is not a parameter change: the version stays and no follower is woken.
bool Animator::ConsumeTrigger(const std::string& name) {
    Entry* found = Find(name);
    if (!found || !found->pending || !*found->pending) return false;
    found->pending = false;
    return true;
}

}  // namespace Engine
