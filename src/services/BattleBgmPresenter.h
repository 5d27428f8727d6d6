#pragma once
// Plays the music of the focused world while the battle page is shown: "BGM_WORLD_BATTLE_{0}",
// again whenever the focused world changes.

#include "services/WorldMusicPresenter.h"

namespace App {

class BattleBgmPresenter : public WorldMusicPresenter {
public:
    static constexpr const char* BGM_KEY = "BGM_WORLD_BATTLE_{0}";

    BattleBgmPresenter() : WorldMusicPresenter(PageType::INGAME_BATTLE, BGM_KEY) {}
};

}  // namespace App
