#pragma once
// Draws a scene's view tree on an SDL renderer, in tree order: images (rectangles, rounded panels,
// circles, painted sprites, cut by fillAmount for gauges), labels, with canvas-group and motion opacity
// and every scale applied. Shapes and sprites are painted once per size into cached textures that are
// tinted when drawn, so an idle frame is a list of copies.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL_rect.h>

#include "engine/Geometry.h"
#include "render/Canvas.h"
#include "render/TextRenderer.h"
#include "render/Viewport.h"
#include "render/ViewLayout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {
class Image;
class RawImage;
class Scene;
}  // namespace Engine

namespace Render {

class SpritePainter;

class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // --- Drawing ---
    // Clears the target and draws the scene into the viewport.
    void Draw(Engine::Scene& scene, const Viewport& viewport);
    // Draws only when something visible changed since the last drawing; returns whether it drew. An
    // unchanged screen then costs one walk over the tree instead of a frame of drawing. Where the renderer
    // can draw into a texture, the picture is kept there and only the areas around the views that changed
    // are drawn again before it is shown.
    bool DrawIfChanged(Engine::Scene& scene, const Viewport& viewport);
    // The share of the screen the last drawing painted (1 for a whole frame).
    double LastRedrawnShare() const { return lastRedrawnShare; }

    // --- Focus ---
    // The control the keyboard or gamepad focus is on: a ring is drawn around it above everything, in a
    // bright band between two dark ones, so it reads on light and dark screens alike. Null for none.
    void SetFocus(const Engine::GameObject* object) { focusObject = object; }
    const Engine::GameObject* Focus() const { return focusObject; }
    // Where the ring lies around a control's box, in pixels, for a viewport's scale.
    static Engine::Rect FocusRingBounds(const Engine::Rect& box, float unit);
    // Controls to light up (the tiles the selected dice fit), drawn above the tree with a green edge.
    void SetHighlights(std::vector<const Engine::GameObject*> objects) { highlights = std::move(objects); }
    static constexpr const char* HIGHLIGHT = "#1E9A47";
    static constexpr const char* FOCUS_BRIGHT = "#FFE14D";
    static constexpr const char* FOCUS_DARK = "#1F2029";

    // --- Look ---
    Engine::Color backgroundColor = Engine::Color::FromHex("#F5EFE6");
    Engine::Color barColor = Engine::Color::FromHex("#1F2029");
    // Off to see what lies behind the texts (the contrast check).
    bool drawLabels = true;

    // Frames drawn so far.
    int64_t FramesDrawn() const { return frame; }

    // --- Caches ---
    // The cache key of a rounded panel painted whole: its size and corner in pixels and its colour.
    static std::string PanelKey(int width, int height, int corner, Engine::Color color);
    bool HasCachedTexture(const std::string& key) const { return textures.count(key) != 0; }
    void ClearCaches();
    size_t CachedTextures() const { return textures.size() + text.CachedTextures(); }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int64_t lastUsed = 0;
    };

    // Collects the views and hashes what decides each one's look, keeping the hashes and the pixel
    // boxes they reach.
    uint64_t Signature(Engine::Scene& scene, const Viewport& viewport);
    // Draws the collected views; with areas, only within them.
    void DrawPlaced(Engine::Scene& scene, const Viewport& viewport, const std::vector<SDL_Rect>& areas);
    bool UseKeptPicture(const Viewport& viewport);
    static std::vector<SDL_Rect> DirtyAreas(const std::vector<Engine::Rect>& changed, const SDL_Rect& whole);
    // The first placed view worth drawing: the last one that covers the screen opaquely, or 0.
    size_t FirstVisible(const Viewport& viewport) const;
    void DrawImage(const Engine::Image& image, const PlacedView& view, const Viewport& viewport);
    // A decoded picture, fitted into the box keeping its proportions.
    void DrawRaw(const Engine::RawImage& image, const PlacedView& view, const Viewport& viewport);
    void DrawRounded(const Engine::Rect& box, float radius, Engine::Color color, float alpha);
    // A plain rectangle; translucent ones on the software renderer are laid with solid tiles.
    void FillBox(const SDL_Rect& rect, Engine::Color color, float alpha);
    SDL_Texture* SolidTile(Engine::Color color);
    // zoom: the motion scale in the box, painted at the size without it.
    void DrawSprite(const std::string& key, const Engine::Rect& box, float zoom, Engine::Color color, float alpha);
    SDL_Texture* ShapeTexture(const std::string& cacheKey, int width, int height, const std::function<void(Canvas&)>& paint);
    void DrawFocusRing(const Viewport& viewport);
    void DrawHighlights(const Viewport& viewport);
    void EvictUnused();
    // Thin bars at the right and bottom edges showing which part of a zoomed layout is in view.
    void DrawScrollBars(const Viewport& viewport);

    SDL_Renderer* renderer;
    // The software renderer, whose blending is done pixel by pixel on the processor.
    bool software = false;
    TextRenderer text;
    SpritePainter* painter = nullptr;
    uint64_t painterVersion = 0;
    std::unordered_map<std::string, CachedTexture> textures;
    struct DecodedPicture {
        std::weak_ptr<const std::string> bytes;
        SDL_Texture* texture = nullptr;  // null when the bytes are no picture
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
    };
    std::unordered_map<const std::string*, DecodedPicture> pictures;
    std::unordered_set<std::string> missingSprites;
    std::vector<PlacedView> placed;
    // Per collected view: the hash of its look, the pixels it may reach and which object it is.
    uint64_t sceneHash = 0;
    std::vector<uint64_t> viewHashes;
    std::vector<Engine::Rect> viewBoxes;
    std::vector<const Engine::GameObject*> viewObjects;
    // The clip of the area being drawn again, which gauges' own clips stay inside.
    std::optional<SDL_Rect> frameClip;
    bool targetsSupported = false;
    SDL_Texture* keptPicture = nullptr;
    int keptWidth = 0;
    int keptHeight = 0;
    bool keptPictureValid = false;
    double lastRedrawnShare = 1;
    const Engine::GameObject* focusObject = nullptr;
    std::vector<const Engine::GameObject*> highlights;
    uint64_t lastSignature = 0;
    int64_t frame = 0;
};

}  // namespace Render
