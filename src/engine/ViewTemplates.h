#pragma once
// Named factories that build a subtree of views under an anchor (board templates, backgrounds, villain
// figures, cards). The scene description registers them; presenters instantiate and destroy instances.

#include <functional>
#include <map>
#include <string>

namespace Engine {

class GameObject;

class ViewTemplates {
public:
    using Factory = std::function<GameObject&(GameObject& parent)>;

    void Register(const std::string& key, Factory factory);
    bool Has(const std::string& key) const;
    // Builds the template under the parent; null (and an error in the log) for an unknown key.
    GameObject* Instantiate(const std::string& key, GameObject& parent) const;

private:
    std::map<std::string, Factory> factories;
};

}  // namespace Engine
