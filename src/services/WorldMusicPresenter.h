#pragma once
// Plays the focused world's music while one page is shown: the page's key filled with the world
// ({0}), again each time the focused world changes. Leaving the page forgets the world, so coming back
// starts its music again. The stage-select, board and battle pages each have one.

#include <optional>

#include "core/PageType.h"
#include "engine/Component.h"

namespace App {

class WorldMusicPresenter : public Engine::Component {
protected:
    WorldMusicPresenter(PageType page, const char* keyFormat) : page(page), keyFormat(keyFormat) {}
    void OnEnable() override;

private:
    PageType page;
    const char* keyFormat;
    std::optional<int> playedWorld;
};

}  // namespace App
