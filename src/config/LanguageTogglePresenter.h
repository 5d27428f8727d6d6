#pragma once
// A toggle that switches the texts to its table: every change of the toggle while its view is active
// selects `targetTable`, unless that table is selected already.

#include <string>

#include "engine/Component.h"
#include "engine/Toggle.h"

namespace App {

class LanguageTogglePresenter : public Engine::Component {
public:
    std::string targetTable;
    // The toggle it follows; the toggle of its own object when the scene leaves it unset.
    Engine::Toggle* toggle = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace App
