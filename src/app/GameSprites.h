#pragma once
// The game's own pictures, drawn in code: every sprite of the icon table (reward marks, items, gacha
// tickets, diamond packs, popup art), the hero and the villains of the battle page and a backdrop per
// world. Registered into the scene's sprite painters (Render::SpritePainter::For) when the scene is built.
//
// Keys beyond the icon table: "hero", the villains "villain_bramble_troll", "villain_sand_pharaoh",
// "villain_frost_wyrm", "world_background_0".."world_background_2", "tile_open", "tile_used",
// "tile_locked".

#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace App {

class GameSprites {
public:
    static constexpr int kWorldLooks = 3;

    // Registers every painter below into the scene's sprite painters.
    static void Register(Engine::Scene& scene);
    // The keys Register adds.
    static std::vector<std::string> Keys();
};

}  // namespace App
