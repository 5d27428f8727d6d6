#pragma once
// Puts the focused world's background behind a page whenever the page opens: the world's battle-field
// background under `anchor` and, for the board page, the world's board backdrop under `anchorFront`.

#include "core/PageType.h"
#include "engine/Component.h"

namespace Engine {
class GameObject;
}

namespace App {

class BackgroundLoadPresenter : public Engine::Component {
public:
    static constexpr const char* INGAME_BOARD_BACKGROUND_KEY = "INGAME_BOARD_BACKGROUND_{0}";

    // --- Wiring ---
    PageType targetPageType = PageType::STAGE_SELECT;
    Engine::GameObject* anchor = nullptr;
    Engine::GameObject* anchorFront = nullptr;

    // --- Loading ---
    // Replaces the backgrounds with the given world's.
    void Load(int32_t world);

protected:
    void OnEnable() override;

private:
    static void Clear(Engine::GameObject* parent);
    void Place(const std::string& key, Engine::GameObject* parent);
};

}  // namespace App
