#pragma once
// Plays the music of the focused world while the stage-select page is shown: "BGM_WORLD_SELECT_{0}",
// again each time the player swipes to another world.

#include "services/WorldMusicPresenter.h"

namespace App {

class StageSelectBgmPresenter : public WorldMusicPresenter {
public:
    static constexpr const char* BGM_KEY = "BGM_WORLD_SELECT_{0}";

    StageSelectBgmPresenter() : WorldMusicPresenter(PageType::STAGE_SELECT, BGM_KEY) {}
};

}  // namespace App
