#include "engine/Scene.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/Log.h"

namespace Engine {
namespace {
Scene*& CurrentScene() {
    static Scene* current = nullptr;
    return current;
}
}  // namespace

namespace {
uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Scene::Scene() : serial(NextSerial()), root(std::make_unique<GameObject>(*this, "")) {
    rxScheduler.SetErrorHandler([](const char* what) { Log::Error(std::string("[Scene] a timer failed: ") + what); });
    MakeCurrent();
}

Scene::~Scene() {
    // Another scene may have become current since, and code run while this tree is torn down must
    // reach this one through Current().
    MakeCurrent();
    root->RunDestroyTree();
    root.reset();
    if (CurrentScene() == this) {
        CurrentScene() = nullptr;
        Rx::Scheduler::SetCurrent(nullptr);
    }
}

Scene& Scene::Current() {
    if (!CurrentScene()) throw std::logic_error("no scene is running");
    return *CurrentScene();
}

Scene* Scene::CurrentOrNull() { return CurrentScene(); }

void Scene::MakeCurrent() {
    CurrentScene() = this;
    Rx::Scheduler::SetCurrent(&rxScheduler);
}

namespace {

// Where the object stands in the tree's order: its sibling index at every level from the root.
std::vector<int> TreePlace(const GameObject& object) {
    std::vector<int> place;
    for (const GameObject* p = &object; p->parent(); p = p->parent()) place.push_back(p->SiblingIndex());
    std::reverse(place.begin(), place.end());
    return place;
}

bool Below(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* p = object.parent(); p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// A dice tray raising a die moves one or two objects a frame, a world skill board laid out again a
// dozen; past this many the list is remade.
constexpr size_t kMovesPlacedInPlace = 32;

}  // namespace

void Scene::Destroy(GameObject& object) {
    // The root lives as long as the scene, and an object already marked must not be queued twice.
    if (&object == root.get() || object.destroyRequested) return;
    if (!inFrame) {
        DestroyImmediate(object);
        return;
    }
    object.destroyRequested = true;
    destroyQueue.push_back(&object);
}

void Scene::DestroyImmediate(GameObject& object) {
    if (&object == root.get()) return;
    object.destroyRequested = true;
    ++activationChanges;
    if (object.activeInHierarchy()) {
        object.selfActive = false;
        object.PropagateActivation(false);
    }
    object.RunDestroyTree();
    // Objects queued for the end of the frame inside this subtree go with it.
    std::erase_if(destroyQueue, [&](GameObject* queued) {
        for (GameObject* p = queued; p; p = p->parentObject)
            if (p == &object) return true;
        return false;
    });
    // Moved objects that go with it (also those moved by its components' last calls) are not placed;
    // the components going away have had their slots cleared.
    std::erase_if(movedObjects, [&](const GameObject* moved) { return moved == &object || Below(*moved, object); });
    auto owned = object.DetachFromParent();
}

void Scene::FlushDestroyed() {
    // Takes the front afresh each time instead of iterating, because destroying one object can
    // remove others from the queue or add new ones.
    while (!destroyQueue.empty()) {
        GameObject* next = destroyQueue.front();
        DestroyImmediate(*next);
        std::erase(destroyQueue, next);
    }
}

void Scene::ForgetComponent(Component* component) {
    std::erase(startQueue, component);
    if (component->updateSlot < updateList.size() && updateList[component->updateSlot] == component)
        updateList[component->updateSlot] = nullptr;
    component->updateSlot = SIZE_MAX;
}

std::vector<Component*>& Scene::UpdateList() {
    if (!updateListStale && (movedObjects.empty() || PlaceMovedObjects())) return updateList;
    updateListStale = false;
    movedObjects.clear();
    for (Component* c : updateList)
        if (c) c->updateSlot = SIZE_MAX;
    updateList.clear();
    CollectUpdaters(*root, updateList);
    return updateList;
}

void Scene::ObjectMoved(GameObject& object) {
    if (updateListStale) return;
    // Already to be placed with an object it is in (the components of a view made from a template,
    // added one object after the other).
    for (const GameObject* moved : movedObjects)
        if (moved == &object || Below(object, *moved)) return;
    if (movedObjects.size() >= kMovesPlacedInPlace) {
        UpdateOrderChanged();
        return;
    }
    movedObjects.push_back(&object);
}

Component* Scene::LastListedIn(const GameObject& object, const std::vector<Component*>& list) {
    for (size_t i = object.childObjects.size(); i-- > 0;)
        if (Component* c = LastListedIn(*object.childObjects[i], list)) return c;
    for (size_t i = object.componentList.size(); i-- > 0;)
        if (IsListed(object.componentList[i].get(), list)) return object.componentList[i].get();
    return nullptr;
}

Component* Scene::ListedBefore(const GameObject& object) const {
    for (const GameObject* node = &object; node->parentObject; node = node->parentObject) {
        const GameObject& parent = *node->parentObject;
        const int index = node->SiblingIndex();
        for (int i = index - 1; i >= 0; --i)
            if (Component* c = LastListedIn(*parent.childObjects[static_cast<size_t>(i)], updateList)) return c;
        for (size_t i = parent.componentList.size(); i-- > 0;)
            if (IsListed(parent.componentList[i].get(), updateList)) return parent.componentList[i].get();
    }
    return nullptr;
}

void Scene::Unlist(const GameObject& object) {
    for (const auto& c : object.componentList)
        if (IsListed(c.get(), updateList)) {
            updateList[c->updateSlot] = nullptr;
            c->updateSlot = SIZE_MAX;
        }
    for (const auto& child : object.childObjects) Unlist(*child);
}

bool Scene::PlaceMovedObjects() {
    // The outermost moved objects, in the tree's order: each goes in after what precedes it in the tree,
    // which is then already in place (what comes later is not yet back in the list).
    std::vector<GameObject*> moved;
    moved.reserve(movedObjects.size());
    for (GameObject* object : movedObjects) {
        bool inner = false;
        for (GameObject* other : movedObjects)
            if (other != object && Below(*object, *other)) inner = true;
        if (!inner && std::find(moved.begin(), moved.end(), object) == moved.end()) moved.push_back(object);
    }
    movedObjects.clear();
    if (moved.size() > 1) {
        std::vector<std::pair<std::vector<int>, GameObject*>> ordered;
        for (GameObject* object : moved) ordered.emplace_back(TreePlace(*object), object);
        std::sort(ordered.begin(), ordered.end());
        for (size_t i = 0; i < ordered.size(); ++i) moved[i] = ordered[i].second;
    }

    // Out of the list first, every one of them.
    for (const GameObject* object : moved) Unlist(*object);
    std::erase(updateList, nullptr);
    for (size_t i = 0; i < updateList.size(); ++i) updateList[i]->updateSlot = i;

    std::vector<Component*> block;
    for (GameObject* object : moved) {
        const Component* before = ListedBefore(*object);
        const size_t at = before ? before->updateSlot + 1 : 0;
        block.clear();
        CollectUpdaters(*object, block);
        updateList.insert(updateList.begin() + static_cast<std::ptrdiff_t>(at), block.begin(), block.end());
        for (size_t i = at; i < updateList.size(); ++i) updateList[i]->updateSlot = i;
    }
    return true;
}

void Scene::CompactUpdateList() {
    size_t kept = 0;
    for (Component* c : updateList) {
        if (!c) continue;
        // Components not yet called (inactive ones) of a type since seen to have no Update.
        if (c->updateMissing || KnownWithoutUpdate(*c)) {
            c->updateMissing = true;
            c->updateSlot = SIZE_MAX;
            continue;
        }
        c->updateSlot = kept;
        updateList[kept++] = c;
    }
    updateList.resize(kept);
}

bool Scene::MayUpdate(const GameObject& object) {
    for (const auto& c : object.componentList)
        if (!c->updateMissing && !c->destroyed) return true;
    for (const auto& child : object.childObjects)
        if (MayUpdate(*child)) return true;
    return false;
}

void Scene::CollectUpdaters(GameObject& object, std::vector<Component*>& into) {
    for (auto& c : object.componentList) {
        if (c->updateMissing || c->destroyed) continue;
        c->updateSlot = into.size();
        into.push_back(c.get());
    }
    for (auto& child : object.childObjects) CollectUpdaters(*child, into);
}

void Scene::SetPaused(bool paused) {
    for (Component* c : root->GetComponentsInChildren<Component>(false)) {
        // Caught for each component, so one that throws does not keep the rest from being told.
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::Error(std::string("[Scene] pause handling failed: ") + e.what());
        }
    }
}

}  // namespace Engine
