#pragma once
// A label showing the localised text of a key, refreshed whenever a string table loads.

#include <string>

#include "engine/Component.h"
#include "engine/Label.h"

namespace App {

class StringtableBasedText : public Engine::Component {
public:
    std::string stringKey;
    // The label it sets; the label of its own object when the scene leaves it unset.
    Engine::Label* label = nullptr;

    // --- Texts ---
    void SetStringKey(std::string key);
    void Refresh();

protected:
    void OnEnable() override;

private:
    Engine::Label* Target();
};

}  // namespace App
