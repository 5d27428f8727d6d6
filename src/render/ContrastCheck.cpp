/*
 * Draws the scene once without its labels into a surface in memory, then compares the colour of
 * each label still in play with the pixels under its estimated text area. The position in the
 * placed list serves as the drawing order throughout, so panels, covers and shadows must all be
 * worked out from the same list. With high contrast the text colour comes from stacking flat
 * panels instead of from pixels, and the ratio is taken against the halo.
 */
#include "render/ContrastCheck.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include <SDL.h>

#include "engine/Button.h"
#include "engine/DisplaySettings.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "render/SceneRenderer.h"
#include "render/SdlSession.h"
#include "render/ViewLayout.h"
#include "render/Viewport.h"

namespace Render {
namespace {

// Applied to the view's alpha times the label's own, so a label faded out by either one is left
// out.
constexpr float kUnseen = 0.05f;

// Undoes the sRGB curve of one channel, so that luminance is summed in linear light: 0.5 becomes
// about 0.214. Clamping first keeps the base of the power positive.
float Channel(float c) {
    const float v = std::clamp(c, 0.0f, 1.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

// Where the text of a label lies in its box, in reference pixels: its lines estimated from the letters
// (Latin about half the font size wide, Hangul and other wide letters about the full size), wrapped to
// the box, aligned and centred vertically as the text renderer does.
Engine::Rect TextSpan(const Engine::Label& label, const PlacedView& view) {
    const std::string text = label.PlainText();
    const float size = label.fontSize * view.scale.y * view.motionScale.y;
    float width = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The first byte of a UTF-8 character tells its length. One- and two-byte characters count
        // 0.56 of the size, longer ones the full size: "Dice" at size 20 is 4 * 0.56 * 20 = 44.8
        // wide.
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        width += (length >= 3 ? 1.0f : 0.56f) * size;
        i += length;
    }
    const Engine::Rect& box = view.rect;
    float lines = 1;
    // Text 250 wide in a box of 100 gives ceil(2.5) = 3 lines of the full box width. The test for
    // a positive width keeps the division from meeting zero.
    if (width > box.width && label.wrap && box.width > 0) {
        lines = std::ceil(width / box.width);
        width = box.width;
    }
    // Text that does not wrap is cut to its box, so the samples stay inside it.
    width = std::min(width, box.width);
    const float height = std::min(box.height, lines * size * 1.2f);
    float x = box.x + (box.width - width) / 2;
    if (label.align == Engine::TextAlign::LEFT) x = box.x;
    if (label.align == Engine::TextAlign::RIGHT) x = box.x + box.width - width;
    return {x, box.y + (box.height - height) / 2, width, height};
}

// The right and bottom edges are outside, so two boxes that share an edge never both hold a point,
// and an empty box holds none.
bool Contains(const Engine::Rect& r, Engine::Vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

// A panel drawn after the label over the middle of its text: a popup's shade, the tutorial's dimming, a
// page on top. What lies below is out of play (or hidden) and is not read.
bool CoveredLater(const std::vector<PlacedView>& placed, size_t index, Engine::Vec2 middle) {
    for (size_t i = index + 1; i < placed.size(); ++i) {
        const PlacedView& view = placed[i];
        const auto* image = view.object->GetComponent<Engine::Image>();
        // The panel's own alpha and its view's are multiplied: 0.5 in a view at 0.4 gives 0.2, too
        // faint to count as a cover.
        if (!image || !image->isActiveAndEnabled() || image->shape == Engine::ImageShape::NONE ||
            !image->sprite.empty() || image->color.a * view.alpha < 0.25f || image->fillAmount < 1)
            continue;
        if (Contains(view.rect, middle)) return true;
    }
    return false;
}

// The same text drawn again a few pixels away by a later label: this one is its drop shadow.
bool IsShadowOfLater(const std::vector<PlacedView>& placed, size_t index, const std::string& text) {
    const Engine::Rect& own = placed[index].rect;
    // Looks only at later views, so the last of several copies is never dropped by this test.
    for (size_t i = index + 1; i < placed.size(); ++i) {
        const auto* label = placed[i].object->GetComponent<Engine::Label>();
        if (!label || !label->isActiveAndEnabled() || label->PlainText() != text) continue;
        const Engine::Rect& other = placed[i].rect;
        if (std::abs(other.x - own.x) <= 12 && std::abs(other.y - own.y) <= 12) return true;
    }
    return false;
}

// Climbs from the object itself to the root; one disabled button at any level is enough, even
// above an enabled one.
bool UnderDisabledButton(const Engine::GameObject& object) {
    for (const Engine::GameObject* at = &object; at; at = at->parent())
        if (auto* button = at->GetComponent<Engine::Button>(); button && !button->interactable) return true;
    return false;
}

}  // namespace

float ContrastCheck::Luminance(Engine::Color color) {
    return 0.2126f * Channel(color.r) + 0.7152f * Channel(color.g) + 0.0722f * Channel(color.b);
}

float ContrastCheck::Ratio(Engine::Color a, Engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The result is opaque, so it can serve as `under` for the next layer. White with alpha 0.5 at
// opacity 0.5 over black gives a grey of 0.25.
Engine::Color ContrastCheck::Over(Engine::Color top, float alpha, Engine::Color under) {
    const float a = std::clamp(top.a * alpha, 0.0f, 1.0f);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

// A tie goes to black. The choice turns at a luminance of about 0.18, so a grey of 0.5 (luminance
// 0.214) already takes black, at about 5.3 against 4.0.
Engine::Color ContrastCheck::MostContrasting(Engine::Color background) {
    const Engine::Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
    return Ratio(black, background) >= Ratio(white, background) ? black : white;
}

std::vector<ContrastCheck::Panel> ContrastCheck::Panels(const std::vector<PlacedView>& placed) {
    std::vector<Panel> panels;
    for (size_t i = 0; i < placed.size(); ++i) {
        const PlacedView& view = placed[i];
        const auto* image = view.object->GetComponent<Engine::Image>();
        if (!image || !image->isActiveAndEnabled() || !image->sprite.empty() || image->shape == Engine::ImageShape::NONE ||
            image->fillAmount < 1)
            continue;
        // The view's index is stored because skipped views make a panel's place in this list
        // differ from its place in the drawing order.
        panels.push_back({i, view.rect, image->color, view.alpha});
    }
    return panels;
}

Engine::Color ContrastCheck::PanelColourBehind(const std::vector<Panel>& panels, const std::vector<PlacedView>& placed,
                                               size_t index, Engine::Color screen) {
    if (index >= placed.size()) return screen;
    const Engine::Vec2 middle = placed[index].rect.Center();
    Engine::Color colour = screen;
    for (const Panel& panel : panels) {
        // Panels come in ascending index, so the first one at or past the view ends the search;
        // the view's own panel does not count as behind it.
        if (panel.index >= index) break;
        if (Contains(panel.rect, middle)) colour = Over(panel.color, panel.alpha, colour);
    }
    return colour;
}

// The index must lie within `placed`, as it is used unchecked here. Only the hue is replaced with
// high contrast: the label's own alpha is kept, so a fading label still fades.
Engine::Color ContrastCheck::DrawnTextColor(const std::vector<Panel>& panels, const std::vector<PlacedView>& placed,
                                            size_t index, Engine::Color screen, bool highContrast) {
    const auto* label = placed[index].object->GetComponent<Engine::Label>();
    const Engine::Color own = label ? label->color : Engine::Color{};
    if (!highContrast) return own;
    Engine::Color chosen = MostContrasting(PanelColourBehind(panels, placed, index, screen));
    chosen.a = own.a;
    return chosen;
}

// Takes the text's alpha along, so halo and letter fade together.
Engine::Color ContrastCheck::HaloColor(Engine::Color text) {
    const Engine::Color opposite = MostContrasting(text);
    return {opposite.r, opposite.g, opposite.b, text.a};
}

std::vector<ContrastCheck::Reading> ContrastCheck::Measure(Engine::Scene& scene) {
    // All the screens on show cover, one pixel for each reference pixel: 720x1280, or at a large interface
    // scale the narrower and taller screens laid out for it.
    const Engine::Vec2 content =
        ViewLayout::Content(scene, Viewport::FrameOf(Engine::DisplaySettings::UiScale(scene)));
    const int W = static_cast<int>(std::ceil(content.x));
    const int H = static_cast<int>(std::ceil(content.y));
    // Declared before the surface, so it is destroyed after it.
    SdlSession session;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!surface) throw std::runtime_error(SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    if (!renderer) throw std::runtime_error(SDL_GetError());
    Engine::Color screen;
    {
        // The inner scope ends the SceneRenderer before the SDL renderer it was given is destroyed
        // below.
        SceneRenderer sceneRenderer(renderer);
        // With labels drawn, the samples would hit the letters themselves instead of what lies
        // behind them.
        sceneRenderer.drawLabels = false;
        sceneRenderer.Draw(scene, Viewport(W, H, content, content, {0, 0}));
        screen = sceneRenderer.backgroundColor;
    }
    // SDL may queue drawing commands; presenting carries them out, so the surface holds the
    // finished picture before it is read.
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);

    auto pixel = [&](float x, float y) {
        // Only the middle of a text has to be on screen, so samples near its ends can fall outside
        // and are pulled to the nearest edge pixel.
        const int px = std::clamp(static_cast<int>(x), 0, W - 1), py = std::clamp(static_cast<int>(y), 0, H - 1);
        // The pitch counts bytes, so the row is found through a byte pointer before it is read as
        // 32-bit pixels.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + py * surface->pitch;
        const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[px];
        return Engine::Color{((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f, 1};
    };

    const bool highContrast = Engine::DisplaySettings::HighContrast(scene);
    const std::vector<PlacedView> placed = ViewLayout::Collect(scene);
    const std::vector<Panel> panels = Panels(placed);
    const Engine::Rect area{0, 0, content.x, content.y};
    std::vector<Reading> readings;
    for (size_t i = 0; i < placed.size(); ++i) {
        const PlacedView& view = placed[i];
        const auto* label = view.object->GetComponent<Engine::Label>();
        if (!label || !label->isActiveAndEnabled() || label->PlainText().find_first_not_of(" \n") == std::string::npos)
            continue;
        if (view.alpha * label->color.a < kUnseen || UnderDisabledButton(*view.object)) continue;
        const Engine::Rect span = TextSpan(*label, view);
        if (span.width < 1 || span.height < 1 || !Contains(area, span.Center()) ||
            CoveredLater(placed, i, span.Center()) || IsShadowOfLater(placed, i, label->PlainText()))
            continue;

        Reading reading;
        reading.object = view.object;
        reading.path = view.object->Path();
        reading.text = label->PlainText();
        // Above the highest possible ratio of 21, so the first sample always replaces it.
        reading.ratio = 1000;
        const Engine::Color colour = DrawnTextColor(panels, placed, i, screen, highContrast);
        if (highContrast) {
            // Each letter stands on its halo of the opposite colour.
            const Engine::Color halo = HaloColor(colour);
            // A translucent letter is mixed towards its halo, which lowers the ratio. The halo's
            // own alpha plays no part, since neither Over nor Ratio reads the alpha of the colour
            // beneath.
            reading.textColor = Over(colour, view.alpha, halo);
            reading.background = halo;
            reading.ratio = Ratio(reading.textColor, halo);
            readings.push_back(reading);
            continue;
        }
        for (float fx : {0.15f, 0.5f, 0.85f})
            for (float fy : {0.3f, 0.5f, 0.7f}) {
                // Nine points set in from the edges: a span starting at 100 and 200 wide is read
                // at x = 130, 200 and 270.
                const Engine::Color behind = pixel(span.x + span.width * fx, span.y + span.height * fy);
                // Translucent text takes on some of what is behind it, so its colour is worked out
                // anew for each sample and stored with the background that gave the lowest ratio.
                const Engine::Color text = Over(colour, view.alpha, behind);
                const float ratio = Ratio(text, behind);
                if (ratio < reading.ratio) {
                    reading.ratio = ratio;
                    reading.textColor = text;
                    reading.background = behind;
                }
            }
        readings.push_back(reading);
    }
    return readings;
}

}  // namespace Render
