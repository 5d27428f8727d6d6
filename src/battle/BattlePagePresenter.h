#pragma once
// Opens and closes the battle on the battle page: the page's content is active only while the app shows
// the battle page, so each visit starts a new battle, and the result popups close when the page is left.

#include <vector>

#include "engine/Component.h"

namespace Engine {
class GameObject;
}

namespace App {

class BattlePagePresenter : public Engine::Component {
public:
    // Active exactly while the battle page is shown.
    std::vector<Engine::GameObject*> contentObjects;
    // Closed whenever the battle page is not shown.
    std::vector<Engine::GameObject*> popupObjects;

    // --- Display ---
    void Show(bool shown);

protected:
    void OnEnable() override;
};

}  // namespace App
