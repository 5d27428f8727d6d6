#pragma once
// Plays the main music while the shop page is shown, and makes room for the gacha result's own sound:
// the music stops while the gacha result popup is open and starts again when it closes.

#include <optional>

#include "engine/Component.h"

namespace App {

class ShopBgmPresenter : public Engine::Component {
public:
    static constexpr const char* BGM_KEY = "BGM_MAIN";

protected:
    void OnEnable() override;

private:
    std::optional<bool> gachaResultOpened;
};

}  // namespace App
