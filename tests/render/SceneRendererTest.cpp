/*
 * Drives the scene renderer over a small in-memory surface and checks when it redraws, what it
 * draws and how much it caches. The fixture builds a scene with a label and an animated popup;
 * each test changes the scene, mostly steps the frame loop, then draws and looks at the result,
 * the pixels or the texture count. The 360x640 viewport shows the 720x1280 layout at half size, so
 * a pixel position is half the layout position.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/Animator.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "render/Motion.h"
#include "render/SceneRenderer.h"
#include "render/SdlSession.h"
#include "render/SpritePainter.h"

namespace {

// A software renderer on a small surface, with a label and a popup that fades.
class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when it starts, so the variable must be set before the
        // session is created; the dummy driver needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        session = std::make_unique<Render::SdlSession>();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        sceneRenderer = std::make_unique<Render::SceneRenderer>(renderer);

        auto& title = scene.CreateObject("Title");
        title.rect.SetRect(0, 0, 720, 100);
        label = &title.AddComponent<Engine::Label>();
        label->SetText("Stage 1");
        auto& popup = scene.CreateObject("Popup");
        popup.rect.SetRect(100, 300, 500, 500);
        animator = &popup.AddComponent<Engine::Animator>();
        popup.AddComponent<Render::Motion>(Render::MotionSet::Popup());
        popup.AddComponent<Engine::Image>().sprite = "dice_3";
    }
    void TearDown() override {
        // The order follows what uses what: the scene renderer holds textures of the SDL renderer,
        // which in turn draws into the surface. The session is a member and goes after this
        // method, so SDL is still running here.
        sceneRenderer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    uint32_t PixelAt(int x, int y) const {
        // The pitch counts bytes, so the row is found through a byte pointer before the cast to
        // 32-bit pixels. The caller keeps x and y inside the surface.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x];
    }

    std::unique_ptr<Render::SdlSession> session;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Render::SceneRenderer> sceneRenderer;
    Engine::Scene scene;
    // Built from the scene, so it must stay declared after it.
    Engine::FrameLoop loop{scene};
    Engine::Label* label = nullptr;
    Engine::Animator* animator = nullptr;
    const Render::Viewport viewport{360, 640};
};

TEST_F(SceneRendererTest, UnchangedScreenIsNotDrawnAgain) {
    loop.Step();
    EXPECT_TRUE(sceneRenderer->DrawIfChanged(scene, viewport)) << "the first frame";
    loop.Step();
    EXPECT_FALSE(sceneRenderer->DrawIfChanged(scene, viewport));

    // Changes pile up from case to case: the popup opened by the third is still open when the last
    // one replaces the painter of its sprite.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a new text", [&] { label->SetText("Stage 2"); }},
        {"a new colour", [&] { label->color = Engine::Color::FromHex("#FF0000"); }},
        {"a popup opening", [&] { animator->SetBool("isOpened", true); }},
        {"a moved view", [&] { label->gameObject().rect.anchoredPosition.y += 10; }},
        {"a repainted sprite", [&] { Render::SpritePainter::For(scene).Register("dice_3", [](Render::Canvas&) {}); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        loop.Step();
        EXPECT_TRUE(sceneRenderer->DrawIfChanged(scene, viewport));
        loop.RunFor(0.5);  // let motions come to rest
        // The result is ignored because the motion may or may not have changed the picture since
        // the last draw. This draw brings the renderer up to date, so the next one must find
        // nothing to do.
        sceneRenderer->DrawIfChanged(scene, viewport);
        EXPECT_FALSE(sceneRenderer->DrawIfChanged(scene, viewport));
    }
}

TEST_F(SceneRendererTest, ReplacedSpritePainterIsUsedOnTheNextFrame) {
    animator->SetBool("isOpened", true);
    loop.RunFor(0.5);
    sceneRenderer->Draw(scene, viewport);
    // The popup spans 100..600 by 300..800, so its middle is (350, 550) in the layout and (175,
    // 275) at half size.
    const uint32_t before = PixelAt(175, 275);  // middle of the popup's die
    Render::SpritePainter::For(scene).Register("dice_3", [](Render::Canvas& canvas) {
        canvas.FillRect({0, 0, float(canvas.Width()), float(canvas.Height())}, Engine::Color::FromHex("#00FF00"));
    });
    sceneRenderer->Draw(scene, viewport);
    EXPECT_NE(PixelAt(175, 275), before);
    // The mask drops the alpha byte, leaving red, green and blue.
    EXPECT_EQ(PixelAt(175, 275) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(SceneRendererTest, IdleFramesKeepTheCacheSteady) {
    animator->SetBool("isOpened", true);
    loop.RunFor(0.5);
    sceneRenderer->Draw(scene, viewport);
    const size_t textures = sceneRenderer->CachedTextures();
    for (int i = 0; i < 200; ++i) sceneRenderer->Draw(scene, viewport);
    EXPECT_EQ(sceneRenderer->CachedTextures(), textures);
    // A label whose text changes every frame (a countdown) leaves no pile of old words behind.
    for (int i = 0; i < 1000; ++i) {
        // All 1000 texts differ, so a cache that kept a texture for each would break the limit of
        // 400 extra.
        label->SetText("Next heart in " + std::to_string(i));
        sceneRenderer->Draw(scene, viewport);
    }
    EXPECT_LT(sceneRenderer->CachedTextures(), textures + 400);
}

}  // namespace
