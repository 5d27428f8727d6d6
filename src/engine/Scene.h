#pragma once
// The running game world: the object tree, its clock, the dispatcher, the routines, the random source,
// the preferences, the services and data assets it was given, and the per-type singleton records.
// One scene is current at a time; static accessors of the game (GlobalModel::UserState() and the like)
// reach it through Scene::Current(), so each test builds a fresh scene and injects what it needs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "engine/Dispatcher.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/RoutineRunner.h"
#include "engine/Time.h"
#include "engine/TypeMap.h"
#include "engine/ViewTemplates.h"
#include "rx/Scheduler.h"

namespace Engine {

class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The scene being run; throws std::logic_error when there is none.
    static Scene& Current();
    static Scene* CurrentOrNull();
    void MakeCurrent();

    // --- Objects ---
    GameObject& Root() { return *root; }
    GameObject& CreateObject(std::string name) { return root->CreateChild(std::move(name)); }
    GameObject* Find(std::string_view path) const { return root->Find(path); }
    template <class T>
    T* FindComponent(bool includeInactive = true) const {
        return root->GetComponentInChildren<T>(includeInactive);
    }
    // Destroyed at the end of the current frame; immediately when no frame is running.
    void Destroy(GameObject& object);
    void DestroyImmediate(GameObject& object);

    // --- Clock and scheduling ---
    Time& time() { return clock; }
    const Time& time() const { return clock; }
    Dispatcher& dispatcher() { return postQueue; }
    RoutineRunner& routines() { return routineRunner; }
    Rx::Scheduler& scheduler() { return rxScheduler; }
    bool InFrame() const { return inFrame; }
    // A number of this scene's own, never given to another scene of the process: what is kept for one
    // frame of one scene is told apart from another scene's at the same address.
    uint64_t Serial() const { return serial; }

    // --- Shared facilities ---
    Random& random() { return randomSource; }
    Preferences& preferences() { return *prefs; }
    void SetPreferences(std::unique_ptr<Preferences> p) { prefs = std::move(p); }
    TypeMap& services() { return serviceMap; }
    Resources& resources() { return resourceList; }
    ViewTemplates& templates() { return templateList; }
    // Per-type records of the singleton forms.
    TypeMap& singletons() { return singletonRecords; }

    // Tells every active component that the player left (true) or returned (false).
    void SetPaused(bool paused);

private:
    friend class FrameLoop;
    friend class Component;
    friend class GameObject;

    void QueueStart(Component* component) { startQueue.push_back(component); }
    void ForgetComponent(Component* component);
    // The components that may have an Update, in the order of the tree (an object's components, then
    // its children's), remade after the tree's order changed. Slots of components that went away or
    // turned out to have no Update are null.
    std::vector<Component*>& UpdateList();
    void UpdateOrderChanged() {
        updateListStale = true;
        movedObjects.clear();
    }
    // The object moved in the tree (a new parent or place among its siblings): the list takes its
    // components' new place at the next UpdateList, without being remade, while few objects moved.
    void ObjectMoved(GameObject& object);
    // The object was given a component that may have an Update: its components take their places the
    // same way (a view made from a template or a motion added to a view needs no walk of the whole tree).
    void ComponentAdded(GameObject& object) { ObjectMoved(object); }
    // Puts the moved objects' components at their places in the tree's order; false when too many moved.
    bool PlaceMovedObjects();
    // The last component in the list that comes before the object in the tree's order; null for none.
    Component* ListedBefore(const GameObject& object) const;
    static Component* LastListedIn(const GameObject& object, const std::vector<Component*>& list);
    static bool IsListed(const Component* c, const std::vector<Component*>& list) {
        return c->updateSlot < list.size() && list[c->updateSlot] == c;
    }
    // Drops the cleared slots and the components of types known to have no Update, keeping the order.
    void CompactUpdateList();
    // Appends the components below the object that may update, in the tree's order, giving each its
    // slot as if `into` were the list.
    void CollectUpdaters(GameObject& object, std::vector<Component*>& into);
    // Clears the list's slots of the components below the object.
    void Unlist(const GameObject& object);
    // A component of a type already seen to have no Update of its own is known not to need one: it
    // leaves the update list as it is.
    void NoteWithoutUpdate(const Component& component) { typesWithoutUpdate.insert(typeid(component)); }
    bool KnownWithoutUpdate(const Component& component) const { return typesWithoutUpdate.count(typeid(component)) > 0; }
    // Whether the object or one below it holds a component that may have an Update (moving it then
    // changes the order of the update list).
    static bool MayUpdate(const GameObject& object);
    void FlushDestroyed();

    Time clock;
    Dispatcher postQueue;
    Rx::Scheduler rxScheduler;
    RoutineRunner routineRunner{clock};
    Random randomSource;
    std::unique_ptr<Preferences> prefs = std::make_unique<Preferences>();
    TypeMap serviceMap;
    Resources resourceList;
    ViewTemplates templateList;
    TypeMap singletonRecords;
    std::vector<Component*> startQueue;
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> updateList;
    bool updateListStale = true;
    // Moved since the list was last brought up to date (see ObjectMoved); cleared when it is remade.
    std::vector<GameObject*> movedObjects;
    // Counts every change of an object's own active state or place in the tree (see
    // GameObject::PropagateActivation).
    uint64_t activationChanges = 0;
    std::unordered_set<std::type_index> typesWithoutUpdate;
    uint64_t serial;
    bool inFrame = false;
    std::unique_ptr<GameObject> root;
};

}  // namespace Engine
