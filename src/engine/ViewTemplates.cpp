/*
 * Keeps factories by key and runs them on request; registering a key again replaces its factory,
 * and Instantiate returns a pointer so that null can stand for an unknown key.
 */
#include "engine/ViewTemplates.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Engine {

void ViewTemplates::Register(const std::string& key, Factory factory) { factories[key] = std::move(factory); }

bool ViewTemplates::Has(const std::string& key) const { return factories.count(key) > 0; }

GameObject* ViewTemplates::Instantiate(const std::string& key, GameObject& parent) const {
    auto it = factories.find(key);
    if (it == factories.end()) {
        Log::Error("[ViewTemplates] no template named \"" + key + "\"");
        return nullptr;
    }
    return &it->second(parent);
}

}  // namespace Engine
