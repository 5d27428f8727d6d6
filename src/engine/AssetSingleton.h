#pragma once
// One data asset of type T per scene: the table the content loader registered among the scene's
// resources (scene.resources().Add<T>(...)), set up on first access. Editor-made tables derive from it
// (class IconDatabase : public AssetSingleton<IconDatabase>). The asset takes part in the scene's
// lifecycle through a BehaviourProxy on a scene object named after the type. The per-type record lives
// in the running scene, so each test's scene starts clean.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/BehaviourAsset.h"
#include "engine/BehaviourProxy.h"
#include "engine/TypeName.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"

namespace App {

template <class T>
class AssetSingleton : public BehaviourAsset {
public:
    // --- Access ---
    // The asset of the running scene. With several registered the first is used, with none an empty
    // one is made; both are logged as errors. Never null; throws std::logic_error without a scene.
    static T* Instance() {
        Engine::Scene& scene = Engine::Scene::Current();
        Record& r = scene.singletons().GetOrCreate<Record>();
        if (r.instance) return r.instance.get();

        std::vector<std::shared_ptr<T>> found = scene.resources().LoadAll<T>();
        std::erase_if(found, [](const std::shared_ptr<T>& asset) { return asset == nullptr; });
        const std::string name = TypeName<T>();
        if (found.size() >= 2) {
            Engine::Log::Error(Engine::TextFormat::Format(
                "[{0}] There must be only one {0} asset, but {1} were found; the first one is used", name,
                found.size()));
        }
        if (found.empty()) {
            Engine::Log::Error(Engine::TextFormat::Format(
                "[{0}] No {0} asset was found; an empty one is created at run time and will not persist", name));
            found.push_back(std::make_shared<T>());
        }
        r.instance = found.front();
        r.IsBuilt = true;

        // Kept inactive until Parent is set, so the asset's creation call sees a complete proxy.
        Engine::GameObject& holder = scene.CreateObject(name);
        holder.SetActive(false);
        auto& proxy = holder.template AddComponent<BehaviourProxy>();
        proxy.Parent = r.instance.get();
        holder.SetActive(true);
        return r.instance.get();
    }
    static bool IsBuilt() {
        auto* scene = Engine::Scene::CurrentOrNull();
        if (!scene) return false;
        auto* r = scene->singletons().template Get<Record>();
        return r && r->IsBuilt;
    }

private:
    struct Record {
        std::shared_ptr<T> instance;
        bool IsBuilt = false;
    };
};

}  // namespace App
