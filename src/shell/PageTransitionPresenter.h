#pragma once
// Shows the page of AppState::CurrentPage: at every notification of the app state the animator's
// integer "PageType" takes the current page, and the page's motion shows or hides it.

#include "engine/Component.h"

namespace Engine {
class Animator;
}

namespace App {

class PageTransitionPresenter : public Engine::Component {
public:
    static constexpr const char* PAGE_TYPE_KEY = "PageType";

    // The page's animator; the one on the same object when the scene leaves it unset.
    Engine::Animator* animator = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace App
