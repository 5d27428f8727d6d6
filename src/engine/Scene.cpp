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

void Scene::Destroy(GameObject& object) {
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
    auto owned = object.DetachFromParent();
}

void Scene::FlushDestroyed() {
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
    if (!updateListStale) return updateList;
    updateListStale = false;
    for (Component* c : updateList)
        if (c) c->updateSlot = SIZE_MAX;
    updateList.clear();
    CollectUpdaters(*root);
    return updateList;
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

void Scene::CollectUpdaters(GameObject& object) {
    for (auto& c : object.componentList) {
        if (c->updateMissing || c->destroyed) continue;
        c->updateSlot = updateList.size();
        updateList.push_back(c.get());
    }
    for (auto& child : object.childObjects) CollectUpdaters(*child);
}

void Scene::SetPaused(bool paused) {
    for (Component* c : root->GetComponentsInChildren<Component>(false)) {
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::Error(std::string("[Scene] pause handling failed: ") + e.what());
        }
    }
}

}  // namespace Engine
