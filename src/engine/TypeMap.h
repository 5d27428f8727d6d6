#pragma once
// One shared object per type, looked up by type. The scene keeps its services, loaded data assets and
// per-type singleton records in these, so every test starts from a fresh scene.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class TypeMap {
public:
    template <class T>
    void Set(std::shared_ptr<T> value) {
        items[typeid(T)] = std::move(value);
    }
    template <class T>
    T* Get() const {
        auto it = items.find(typeid(T));
        return it == items.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    std::shared_ptr<T> GetShared() const {
        auto it = items.find(typeid(T));
        return it == items.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    // The object of type T, made with its default constructor on first use.
    template <class T>
    T& GetOrCreate() {
        auto& slot = items[typeid(T)];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    void Remove() {
        items.erase(typeid(T));
    }
    void Clear() { items.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> items;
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
