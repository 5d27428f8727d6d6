#pragma once
// Plays the music of the focused world while the board page is shown: "BGM_WORLD_PLAY_{0}",
// again whenever the focused world changes.

#include <optional>

#include "engine/Component.h"

namespace App {

class InGameBoardBgmPresenter : public Engine::Component {
public:
    static constexpr const char* BGM_KEY = "BGM_WORLD_PLAY_{0}";

protected:
    void OnEnable() override;

private:
    std::optional<int> playedWorld;
};

}  // namespace App
