#pragma once
// One shared object per type, looked up by type. The scene keeps its services, loaded data assets and
// per-type singleton records in these, so every test starts from a fresh scene. Each type gets a small
// number of its own on first use, so a lookup is an index into a vector rather than a hash of the
// type's name (singletons and services are looked up many times a frame).

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class TypeMap {
public:
    template <class T>
    void Set(std::shared_ptr<T> value) {
        Slot(SlotOf<T>()) = std::move(value);
    }
    template <class T>
    T* Get() const {
        const size_t slot = SlotOf<T>();
        return slot < items.size() ? static_cast<T*>(items[slot].get()) : nullptr;
    }
    template <class T>
    std::shared_ptr<T> GetShared() const {
        const size_t slot = SlotOf<T>();
        return slot < items.size() ? std::static_pointer_cast<T>(items[slot]) : nullptr;
    }
    // The object of type T, made with its default constructor on first use.
    template <class T>
    T& GetOrCreate() {
        auto& slot = Slot(SlotOf<T>());
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    void Remove() {
        const size_t slot = SlotOf<T>();
        if (slot < items.size()) items[slot].reset();
    }
    void Clear() { items.clear(); }

private:
    static size_t NextSlot() {
        static std::atomic<size_t> next{0};
        return next++;
    }
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }
    std::shared_ptr<void>& Slot(size_t slot) {
        if (slot >= items.size()) items.resize(slot + 1);
        return items[slot];
    }

    std::vector<std::shared_ptr<void>> items;
};

// The loadable resources of the app: data assets registered by type, as the content loader found them.
class Resources {
public:
    template <class T>
    void Add(std::shared_ptr<T> asset) {
        lists.GetOrCreate<std::vector<std::shared_ptr<T>>>().push_back(std::move(asset));
    }
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll() const {
        auto* list = lists.Get<std::vector<std::shared_ptr<T>>>();
        return list ? *list : std::vector<std::shared_ptr<T>>{};
    }

private:
    TypeMap lists;
};

}  // namespace Engine
