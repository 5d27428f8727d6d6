#pragma once
// Draws labels with SDL_ttf (DejaVu Sans, regular and bold): lays the rich-text runs out in lines,
// wrapped to the label's width, aligned, centred vertically, with inline sprites. Laid-out labels and
// the textures of their words are cached, so an unchanged label costs a few copies a frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"
#include "render/RichText.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Engine {
class Label;
}

namespace Render {

class TextRenderer {
public:
    // Draws an inline sprite into a box in device pixels with an opacity.
    using SpriteDrawer = std::function<void(const std::string& key, const Engine::Rect& box, float alpha)>;

    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // --- Drawing ---
    // The label inside a box in device pixels; pixelsPerUnit turns its reference sizes into pixels.
    // `zoom` scales the laid-out text about the box centre without laying it out again. With `textColor`
    // every run is drawn in that colour on a halo of `haloColor` (the high-contrast look).
    void Draw(const Engine::Label& label, const Engine::Rect& box, float pixelsPerUnit, float zoom, float alpha,
              const SpriteDrawer& drawSprite, const Engine::Color* textColor = nullptr,
              const Engine::Color* haloColor = nullptr);

    // --- Caches ---
    // Called once a frame: drops what has not been drawn for a while.
    void EndFrame();
    void Clear();
    size_t CachedTextures() const { return words.size(); }

    static std::filesystem::path FontPath(bool bold);
    // Used for the words the main font has no letters for (the Korean texts).
    static std::filesystem::path FallbackFontPath(bool bold);

private:
    struct Word {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
    };
    struct Item {
        TextRun::Kind kind;
        std::string key;  // sprite key
        Word* word = nullptr;
        Engine::Color color;
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };
    struct Layout {
        std::vector<Item> items;
        float height = 0;
        float fit = 1;  // below 1 when the text is shrunk into its box
        int64_t lastUsed = 0;
    };

    TTF_Font* Font(int pixelSize, bool bold, bool fallback = false);
    TTF_Font* FontFor(const std::string& text, int pixelSize, bool bold);
    Word& WordTexture(const std::string& text, int pixelSize, bool bold);
    Layout& LayoutFor(const Engine::Label& label, float boxWidth, float pixelsPerUnit);

    SDL_Renderer* renderer;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts;
    std::unordered_map<std::string, Word> words;
    std::unordered_map<std::string, Layout> layouts;
    int64_t frame = 0;
};

}  // namespace Render
