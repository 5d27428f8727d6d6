#pragma once
// How readable each label is: its text colour against what is drawn behind it, as the contrast ratio of
// the web's accessibility guidelines ((L1 + 0.05) / (L2 + 0.05) of the relative luminances; 4.5 is
// the least for normal text). The background is read from the scene drawn without its labels, at points
// spread over where the text lies, and the worst of them counts. The high-contrast look takes its text
// colours from here too: black or white, whichever stands out more from the panels behind, each letter
// drawn on a halo of the other, so it reads on any picture.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "render/ViewLayout.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Render {

class ContrastCheck {
public:
    static constexpr float AA_NORMAL_TEXT = 4.5f;

    struct Reading {
        Engine::GameObject* object = nullptr;
        std::string path;  // from the scene root, "SettingPopup/Card/Title"
        std::string text;
        Engine::Color textColor;   // as drawn, its opacity blended in
        Engine::Color background;  // the worst sample
        float ratio = 21;
    };

    // --- Colour arithmetic ---
    static float Luminance(Engine::Color color);
    static float Ratio(Engine::Color a, Engine::Color b);
    // `top` with opacity `alpha` (times its own) over an opaque `under`.
    static Engine::Color Over(Engine::Color top, float alpha, Engine::Color under);
    // Black or white, whichever contrasts more with the background (never less than 4.58:1).
    static Engine::Color MostContrasting(Engine::Color background);

    // --- Backgrounds from the layout ---
    // A plain panel (a shape without a sprite, wholly drawn) of the placed views, in drawing order.
    struct Panel {
        size_t index = 0;  // in the placed views
        Engine::Rect rect;
        Engine::Color color;
        float alpha = 1;
    };
    static std::vector<Panel> Panels(const std::vector<PlacedView>& placed);
    // The flat colour behind the middle of the view at placed[index]: the screen colour with every panel
    // drawn before it and covering that point blended on top.
    static Engine::Color PanelColourBehind(const std::vector<Panel>& panels, const std::vector<PlacedView>& placed,
                                           size_t index, Engine::Color screen);
    // The halo drawn around each letter with high contrast: white for dark text, black for light.
    static Engine::Color HaloColor(Engine::Color text);
    // The colour the label at placed[index] is drawn in: its own, or with high contrast the most
    // contrasting one.
    static Engine::Color DrawnTextColor(const std::vector<Panel>& panels, const std::vector<PlacedView>& placed,
                                        size_t index, Engine::Color screen, bool highContrast);

    // --- Measuring a screen ---
    // Every label a player can see now (drawn, not fully faded, with text, on screen, not the caption of
    // a button that takes no click, not covered by a panel drawn later such as a popup's shade),
    // measured on a 720x1280 drawing of the scene; with high contrast against the letters' halo.
    static std::vector<Reading> Measure(Engine::Scene& scene);
};

}  // namespace Render
