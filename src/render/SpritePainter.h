#pragma once
// Sprites are drawn in code: a registry from sprite key to a function that paints it on a canvas of the
// size it is shown at. Each scene has one (SpritePainter::For), filled with the generic sprites below;
// the scene description registers the game's own. Painters draw in their own colours on white-tinted
// images; an Image's colour tints the result.
//
// Generic sprites: "dice_1".."dice_6", "dice_joker", "dice_symbol", "pair_symbol", "heart", "coin", "diamond", "star", "lock",
// "arrow_left", "arrow_right".

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "render/Canvas.h"

namespace Engine {
class Scene;
}

namespace Render {

class SpritePainter {
public:
    using Paint = std::function<void(Canvas&)>;

    // Comes with the generic sprites.
    SpritePainter();

    // The scene's registry, made on first use.
    static SpritePainter& For(Engine::Scene& scene);

    // --- Registry ---
    // Replaces an earlier painter of the key; bumps Version() so drawn copies are repainted.
    void Register(const std::string& key, Paint paint);
    bool Has(const std::string& key) const;
    std::vector<std::string> Keys() const;
    // Paints the key on the canvas; false when no painter has the key.
    bool PaintSprite(const std::string& key, Canvas& canvas) const;
    uint64_t Version() const { return version; }

private:
    std::map<std::string, Paint> painters;
    uint64_t version = 0;
};

}  // namespace Render
