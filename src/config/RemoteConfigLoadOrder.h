#pragma once
// What the fetch step loads from the activated remote values, in order: the string tables, the meta,
// world and shop settings, and whatever the later subsystems join at their stage (the artifact
// catalogue, the in-app messages, the purchase module). Loaders of one stage run in the order they
// joined. One order per scene.
//
//   App::RemoteConfigLoadOrder::Current().Join(App::RemoteConfigLoadStage::IN_APP_MESSAGES,
//                                                "InAppMessageModel", [] { InAppMessageModel::UpdateSetting(); });

#include <functional>
#include <string>
#include <vector>

#include "config/RemoteConfigLoadStage.h"

namespace App {

class RemoteConfigLoadOrder {
public:
    struct Loader {
        RemoteConfigLoadStage stage;
        std::string name;
        std::function<void()> load;
    };

    // Starts with the loaders of the configuration models themselves.
    RemoteConfigLoadOrder();

    // The order of the running scene.
    static RemoteConfigLoadOrder& Current();

    // --- Joining ---
    // A loader of the same name is replaced, keeping its place when the stage is the same.
    void Join(RemoteConfigLoadStage stage, std::string name, std::function<void()> load);
    void Leave(const std::string& name);

    // --- Running ---
    // The loaders by stage, each stage in joining order.
    std::vector<Loader> Loaders() const;
    std::vector<std::string> Names() const;

private:
    std::vector<Loader> loaders;
};

}  // namespace App
