#pragma once
// Marks the language button of the selected string table, so the settings popup shows which language
// is in use: its base and caption take the selected colours while `targetTable` is selected.

#include <string>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace App {

class LanguageSelectionMarkView : public Engine::Component {
public:
    std::string targetTable;
    Engine::Image* base = nullptr;
    Engine::Label* caption = nullptr;
    Engine::Color selectedColor;
    Engine::Color idleColor;
    Engine::Color selectedTextColor;
    Engine::Color idleTextColor;

    // --- Display ---
    void Show(bool _isSelected);

protected:
    void OnEnable() override;
};

}  // namespace App
