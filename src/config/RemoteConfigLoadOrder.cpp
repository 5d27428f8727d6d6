/*
 * Keeps a list of named loaders and hands it out sorted by stage. The constructor joins the
 * built-in ones, other callers add or replace theirs through Join on the scene's shared instance,
 * and Loaders returns a sorted copy. The load functions are only stored here, not run.
 */
#include "config/RemoteConfigLoadOrder.h"

#include <algorithm>

#include "config/MetaSettingModel.h"
#include "config/RemoteListCheck.h"
#include "config/ShopSettingModel.h"
#include "config/StringTableModel.h"
#include "config/WorldSettingModel.h"
#include "engine/Scene.h"

namespace App {

RemoteConfigLoadOrder::RemoteConfigLoadOrder() {
    Join(RemoteConfigLoadStage::STRING_TABLE, "StringTableModel", [] {
        StringTableModel::UpdateTableList();
        StringTableModel::UpdateStringTable();
    });
    Join(RemoteConfigLoadStage::META_SETTINGS, "MetaSettingModel", [] { MetaSettingModel::UpdateSetting(); });
    Join(RemoteConfigLoadStage::WORLD_SETTINGS, "WorldSettingModel", [] { WorldSettingModel::UpdateSetting(); });
    // Shares its stage with the world settings and comes after them only because it joins after
    // them.
    Join(RemoteConfigLoadStage::WORLD_SETTINGS, "RemoteListCheck", [] { RemoteListCheck::CheckAll(); });
    Join(RemoteConfigLoadStage::SHOP_SETTINGS, "ShopSettingModel", [] { ShopSettingModel::UpdateSetting(); });
}

RemoteConfigLoadOrder& RemoteConfigLoadOrder::Current() {
    return Engine::Scene::Current().singletons().GetOrCreate<RemoteConfigLoadOrder>();
}

void RemoteConfigLoadOrder::Join(RemoteConfigLoadStage stage, std::string name, std::function<void()> load) {
    auto same = std::find_if(loaders.begin(), loaders.end(), [&](const Loader& l) { return l.name == name; });
    // With the same stage only the function is swapped, so the loader keeps its turn. With another
    // stage the old entry is removed and the new one appended, which makes it the last of its new
    // stage.
    if (same != loaders.end() && same->stage == stage) {
        same->load = std::move(load);
        return;
    }
    if (same != loaders.end()) loaders.erase(same);
    loaders.push_back(Loader{stage, std::move(name), std::move(load)});
}

void RemoteConfigLoadOrder::Leave(const std::string& name) {
    std::erase_if(loaders, [&](const Loader& l) { return l.name == name; });
}

std::vector<RemoteConfigLoadOrder::Loader> RemoteConfigLoadOrder::Loaders() const {
    std::vector<Loader> ordered = loaders;
    // Has to be stable, since joining order is kept only by position: loaders joined at stages 5,
    // 2, 5 come out as 2, then both 5s in the order they joined.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Loader& a, const Loader& b) { return a.stage < b.stage; });
    return ordered;
}

std::vector<std::string> RemoteConfigLoadOrder::Names() const {
    std::vector<std::string> names;
    for (const Loader& l : Loaders()) names.push_back(l.name);
    return names;
}

}  // namespace App
