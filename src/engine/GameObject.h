#pragma once
// A node of the scene tree: a name, a rectangle in its parent, children and components. Active in the
// hierarchy when it and every ancestor are active.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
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
            if (auto t = As<T>(c.get())) return t;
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
            if (auto t = As<T>(c.get())) found.push_back(t);
        for (auto& child : childObjects) child->CollectComponents<T>(found, includeInactive);
    }
    // The component as a T, or null: what dynamic_cast gives, remembered per concrete type. Whether a
    // component is a T and where its T part lies depend only on its concrete type, so each thread works
    // that out once per type and afterwards only looks the type up.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_same_v<T, Component>) {
            return c;
        } else {
            thread_local CastTable known;
            const std::type_info* type = &typeid(*c);
            if (const auto* offset = known.Find(type))
                return *offset == CastTable::NOT_A ? nullptr
                                                   : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + *offset);
            T* t = dynamic_cast<T*>(c);
            known.Insert(type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : CastTable::NOT_A);
            return t;
        }
    }
    // Concrete component types with the offset of their part of one type (NOT_A: not of that type).
    class CastTable {
    public:
        static constexpr std::ptrdiff_t NOT_A = PTRDIFF_MIN;
        const std::ptrdiff_t* Find(const std::type_info* type) const {
            if (slots.empty()) return nullptr;
            for (size_t i = Hash(type);; i = (i + 1) & (slots.size() - 1)) {
                if (slots[i].type == type) return &slots[i].offset;
                if (!slots[i].type) return nullptr;
            }
        }
        void Insert(const std::type_info* type, std::ptrdiff_t offset) {
            if ((used + 1) * 2 > slots.size()) Grow();
            size_t i = Hash(type);
            while (slots[i].type) i = (i + 1) & (slots.size() - 1);
            slots[i] = {type, offset};
            ++used;
        }

    private:
        struct Slot {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
        };
        size_t Hash(const std::type_info* type) const {
            const auto bits = reinterpret_cast<uintptr_t>(type);
            return static_cast<size_t>((bits >> 4) ^ (bits >> 12)) & (slots.size() - 1);
        }
        void Grow() {
            std::vector<Slot> old = std::move(slots);
            slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
            used = 0;
            for (const Slot& s : old)
                if (s.type) Insert(s.type, s.offset);
        }
        std::vector<Slot> slots;
        size_t used = 0;
    };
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
