#pragma once
// Plays the music of the focused world while the stage-select page is shown: "BGM_WORLD_SELECT_{0}",
// again each time the player swipes to another world.

#include <optional>

#include "engine/Component.h"

namespace App {

class StageSelectBgmPresenter : public Engine::Component {
public:
    static constexpr const char* BGM_KEY = "BGM_WORLD_SELECT_{0}";

protected:
    void OnEnable() override;

private:
    std::optional<int> playedWorld;
};

}  // namespace App
