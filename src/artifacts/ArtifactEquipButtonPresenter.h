#pragma once
// The inventory's equip button: equips the artifact of the card in the middle of the carousel, when the
// player owns it, with the equip sound. An artifact not owned is left alone, without a sound.

#include "engine/Component.h"

namespace Engine {
class Button;
}

namespace App {

class ArtifactScroller;
class ArtifactScrollListPresenter;

class ArtifactEquipButtonPresenter : public Engine::Component {
public:
    ArtifactScroller* scroller = nullptr;
    ArtifactScrollListPresenter* list = nullptr;
    Engine::Button* button = nullptr;

    void OnClick();

protected:
    void OnEnable() override;
};

}  // namespace App
