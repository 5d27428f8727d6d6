/*
 * Checks that sprite keys lead to real pictures. The fixture registers the game's painters on a
 * scene, and each test paints keys onto a fresh canvas through the SpritePainter of that scene.
 * The keys come from the icon table, from a written list or from GameSprites::Keys(), and the
 * results are judged by their alpha, their exact pixels or the painter's success.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSprites.h"
#include "engine/Scene.h"
#include "engine/UserDataDir.h"
#include "render/Canvas.h"
#include "render/SpritePainter.h"

namespace {

std::vector<std::string> IconTableSprites() {
    // A missing list or sprite field makes at() throw, so a changed table fails the test instead
    // of quietly giving fewer names.
    std::ifstream file(Engine::ContentDir::Resolve() / "icon_table.json");
    const auto table = nlohmann::json::parse(file);
    std::vector<std::string> sprites;
    for (const char* list : {"rewardIconTable", "commonIconTable"})
        for (const auto& entry : table.at(list)) sprites.push_back(entry.at("sprite").get<std::string>());
    return sprites;
}

// The mean alpha over the canvas, so a half-transparent pixel counts only in part.
float Coverage(const Render::Canvas& canvas) {
    float covered = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) covered += canvas.Pixel(x, y).a;
    return covered / static_cast<float>(canvas.Width() * canvas.Height());
}

class GameSpritesTest : public ::testing::Test {
protected:
    GameSpritesTest() { App::GameSprites::Register(scene); }

    Engine::Scene scene;
    // Declared after scene because members are initialised in that order and this one is looked up
    // from it.
    Render::SpritePainter& painters = Render::SpritePainter::For(scene);
};

TEST_F(GameSpritesTest, EverySpriteOfTheIconTableIsPainted) {
    const auto sprites = IconTableSprites();
    // With an empty list the loop below would pass without painting anything.
    ASSERT_FALSE(sprites.empty());
    for (const std::string& sprite : sprites) {
        SCOPED_TRACE(sprite);
        Render::Canvas canvas(72, 72);
        ASSERT_TRUE(painters.PaintSprite(sprite, canvas));
        EXPECT_GT(Coverage(canvas), 0.1f) << "something a player can see";
    }
}

TEST_F(GameSpritesTest, TheBattleFiguresAndWorldLooksArePainted) {
    // Written out by hand, so dropping or renaming one of these keys fails here, while a loop over
    // Keys() would only get shorter.
    for (const char* key : {"hero", "villain_bramble_troll", "villain_sand_pharaoh", "villain_frost_wyrm",
                            "world_background_0", "world_background_1", "world_background_2", "tile_open",
                            "tile_used", "tile_locked"}) {
        SCOPED_TRACE(key);
        Render::Canvas canvas(120, 160);
        ASSERT_TRUE(painters.PaintSprite(key, canvas));
        EXPECT_GT(Coverage(canvas), 0.1f);
    }
}

// Icons of different rewards must not be mistaken for each other: no two paint the same picture.
TEST_F(GameSpritesTest, NoTwoGameSpritesLookTheSame) {
    std::map<std::vector<uint32_t>, std::string> seen;
    for (const std::string& key : App::GameSprites::Keys()) {
        SCOPED_TRACE(key);
        Render::Canvas canvas(64, 64);
        ASSERT_TRUE(painters.PaintSprite(key, canvas));
        // emplace keeps the entry already there when the pixels match, so other points to the
        // sprite that painted this picture first.
        const auto [other, fresh] = seen.emplace(canvas.ToArgb(), key);
        EXPECT_TRUE(fresh) << "looks like " << other->second;
    }
}

TEST_F(GameSpritesTest, PaintersStayInsideTinyAndOddCanvases) {
    for (const std::string& key : App::GameSprites::Keys()) {
        SCOPED_TRACE(key);
        // A single pixel, a tall strip and a wide strip, for painters that count on a roomy or
        // square canvas.
        for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 40}, std::pair{300, 7}}) {
            Render::Canvas canvas(w, h);
            EXPECT_TRUE(painters.PaintSprite(key, canvas));
        }
    }
}

}  // namespace
