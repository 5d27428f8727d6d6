#include "engine/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Scene.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name) : ownerScene(&scene), objectName(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(*ownerScene, std::move(name));
    child->parentObject = this;
    GameObject& ref = *child;
    childObjects.push_back(std::move(child));
    return ref;
}

// The returned pointer is the sole owner of this object and its subtree, so dropping it deletes
// them. An object without a parent gives null.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (!parentObject) return nullptr;
    auto& siblings = parentObject->childObjects;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parentObject = nullptr;
    return self;
}

void GameObject::SetParent(GameObject& newParent) {
    if (&newParent == parentObject || !parentObject) return;
    for (const GameObject* p = &newParent; p; p = p->parentObject)
        if (p == this) throw std::logic_error("cannot move " + Path() + " under its own descendant");
    const bool was = activeInHierarchy();
    auto self = DetachFromParent();
    parentObject = &newParent;
    newParent.childObjects.push_back(std::move(self));
    ++ownerScene->activationChanges;
    if (Scene::MayUpdate(*this)) ownerScene->ObjectMoved(*this);
    const bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

int GameObject::SiblingIndex() const {
    if (!parentObject) return 0;
    auto& siblings = parentObject->childObjects;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parentObject) return;
    auto& siblings = parentObject->childObjects;
    const int current = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(self));
    if (index != current && Scene::MayUpdate(*siblings[index])) ownerScene->ObjectMoved(*siblings[index]);
}

void GameObject::SetAsLastSibling() {
    if (parentObject) SetSiblingIndex(static_cast<int>(parentObject->childObjects.size()) - 1);
}

// Descends one name per step, taking the first child that matches and is not due for destruction.
// An empty path gives this object itself.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : node->childObjects)
            if (child->objectName == part && !child->destroyRequested) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
    // The root adds no name, so paths start at its children and can be handed to Find on the root.
    if (!parentObject) return "";
    const std::string up = parentObject->Path();
    return up.empty() ? objectName : up + "/" + objectName;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* p = this; p; p = p->parentObject)
        if (!p->selfActive) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (selfActive == value) return;
    // The object's state in the tree changes with its own exactly when its parent is active in the tree.
    const bool parentActive = !parentObject || parentObject->activeInHierarchy();
    selfActive = value;
    ++ownerScene->activationChanges;
    if (parentActive) PropagateActivation(value);
}

void GameObject::Destroy() { ownerScene->Destroy(*this); }

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->Attach(this);
    componentList.push_back(std::move(component));
    if (ownerScene->KnownWithoutUpdate(*c)) c->updateMissing = true;
    else ownerScene->ComponentAdded(*this);
    if (activeInHierarchy() && !destroyRequested) {
        c->RunAwake();
        c->RunEnable();
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    // Whether a callback deactivated us (or a parent) again: the walk up the tree is needed only once an
    // object's active state or place has changed anywhere since it last found us active. An activation
    // starts on an object active in the tree.
    uint64_t confirmed = ownerScene->activationChanges;
    const auto stillActive = [&] {
        if (ownerScene->activationChanges == confirmed) return true;
        if (!activeInHierarchy()) return false;
        confirmed = ownerScene->activationChanges;
        return true;
    };
    // Indexes, not iterators: a component may add components or children while it is enabled.
    for (size_t i = 0; i < componentList.size(); ++i) {
        Component* c = componentList[i].get();
        if (nowActive) {
            if (!stillActive()) return;
            c->RunAwake();
            c->RunEnable();
        } else {
            c->RunDisable();
        }
    }
    for (size_t i = 0; i < childObjects.size(); ++i) {
        GameObject* child = childObjects[i].get();
        if (child->selfActive) child->PropagateActivation(nowActive && stillActive());
    }
}

void GameObject::RunDestroyTree() {
    for (size_t i = 0; i < childObjects.size(); ++i) childObjects[i]->RunDestroyTree();
    for (size_t i = 0; i < componentList.size(); ++i) {
        Component* c = componentList[i].get();
        c->RunDestroy();
        ownerScene->ForgetComponent(c);
    }
}

}  // namespace Engine
