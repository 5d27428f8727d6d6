#pragma once
// Plays the music of the focused world while the board page is shown: "BGM_WORLD_PLAY_{0}",
// again whenever the focused world changes.

#include "services/WorldMusicPresenter.h"

namespace App {

class InGameBoardBgmPresenter : public WorldMusicPresenter {
public:
    static constexpr const char* BGM_KEY = "BGM_WORLD_PLAY_{0}";

    InGameBoardBgmPresenter() : WorldMusicPresenter(PageType::INGMAE_BOARD, BGM_KEY) {}
};

}  // namespace App
