#pragma once
// A node of the scene tree: a name, a rectangle in its parent, children and components. Active in the
// hierarchy when it and every ancestor are active.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace Engine {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return objectName; }
    void SetName(std::string name) { objectName = std::move(name); }
    Scene& scene() const { return *ownerScene; }
    RectTransform rect;

    // --- Tree ---
    GameObject* parent() const { return parentObject; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return childObjects; }
    GameObject& CreateChild(std::string name);
    // Moves this object under another parent (at the end of its children), keeping it whole.
    void SetParent(GameObject& newParent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // A descendant by path relative to this object ("Board/Tile3"); null when missing.
    GameObject* Find(std::string_view path) const;
    // The path from the scene root ("BoardPage/DiceTable/Dice2").
    std::string Path() const;

    // --- Activity ---
    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    // Destroyed at the end of the frame (see Scene::Destroy).
    void Destroy();
    bool IsDestroyRequested() const { return destroyRequested; }

    // --- Components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : componentList)
            if (auto t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto t = GetComponent<T>()) return t;
        for (auto& child : childObjects)
            if (auto t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponents<T>(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }

private:
    friend class Scene;
    friend class FrameLoop;

    template <class T>
    void CollectComponents(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : componentList)
            if (auto t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (auto& child : childObjects) child->CollectComponents<T>(found, includeInactive);
    }
    void AttachComponent(std::unique_ptr<Component> component);
    void PropagateActivation(bool nowActive);
    void RunDestroyTree();
    std::unique_ptr<GameObject> DetachFromParent();

    Scene* ownerScene;
    std::string objectName;
    GameObject* parentObject = nullptr;
    std::vector<std::unique_ptr<GameObject>> childObjects;
    std::vector<std::unique_ptr<Component>> componentList;
    bool selfActive = true;
    bool destroyRequested = false;
};

}  // namespace Engine
