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
        sceneRenderer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    uint32_t PixelAt(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x];
    }

    std::unique_ptr<Render::SdlSession> session;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Render::SceneRenderer> sceneRenderer;
    Engine::Scene scene;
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
        sceneRenderer->DrawIfChanged(scene, viewport);
        EXPECT_FALSE(sceneRenderer->DrawIfChanged(scene, viewport));
    }
}

TEST_F(SceneRendererTest, ReplacedSpritePainterIsUsedOnTheNextFrame) {
    animator->SetBool("isOpened", true);
    loop.RunFor(0.5);
    sceneRenderer->Draw(scene, viewport);
    const uint32_t before = PixelAt(175, 275);  // middle of the popup's die
    Render::SpritePainter::For(scene).Register("dice_3", [](Render::Canvas& canvas) {
        canvas.FillRect({0, 0, float(canvas.Width()), float(canvas.Height())}, Engine::Color::FromHex("#00FF00"));
    });
    sceneRenderer->Draw(scene, viewport);
    EXPECT_NE(PixelAt(175, 275), before);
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
        label->SetText("Next heart in " + std::to_string(i));
        sceneRenderer->Draw(scene, viewport);
    }
    EXPECT_LT(sceneRenderer->CachedTextures(), textures + 400);
}

}  // namespace

namespace {

// The colour channels of an ARGB pixel.
struct Rgb {
    int r, g, b;
};
Rgb Channels(uint32_t pixel) { return {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)}; }

TEST_F(SceneRendererTest, TheFocusRingIsABrightBandBetweenTwoDarkOnesAroundTheFocusedControl) {
    auto& button = scene.CreateObject("Button");
    button.rect.SetRect(200, 900, 320, 100);  // pixels 100..260 x 450..500 at half size
    button.AddComponent<Engine::Image>().color = Engine::Color::FromHex("#FFFFFF");
    loop.Step();
    sceneRenderer->Draw(scene, viewport);
    const uint32_t plain = PixelAt(180, 444);
    EXPECT_FALSE(sceneRenderer->DrawIfChanged(scene, viewport));

    sceneRenderer->SetFocus(&button);
    EXPECT_TRUE(sceneRenderer->DrawIfChanged(scene, viewport)) << "a new focus is a new frame";
    const Engine::Rect ring = Render::SceneRenderer::FocusRingBounds({100, 450, 160, 50}, viewport.Scale());
    EXPECT_LT(ring.y, 450 - 6) << "the ring stands clear of the control";
    // Down through the ring's top side: dark, bright, dark, then the gap before the control.
    const int x = 180;
    const int top = static_cast<int>(ring.y);
    const Rgb outer = Channels(PixelAt(x, top + 1));
    const Rgb middle = Channels(PixelAt(x, top + 4));
    EXPECT_LT(outer.r + outer.g + outer.b, 200) << "dark outside";
    EXPECT_GT(middle.r, 200);
    EXPECT_GT(middle.g, 180);
    EXPECT_LT(middle.b, 140) << "bright yellow in the middle";
    EXPECT_NE(PixelAt(180, 444), plain);
    EXPECT_EQ(PixelAt(180, 475), PixelAt(180, 476)) << "the control itself is not covered";

    sceneRenderer->SetFocus(nullptr);
    sceneRenderer->Draw(scene, viewport);
    EXPECT_EQ(PixelAt(180, 444), plain) << "no ring without a focus";
    // A focus on something not drawn draws nothing.
    button.SetActive(false);
    sceneRenderer->SetFocus(&button);
    sceneRenderer->Draw(scene, viewport);
    EXPECT_NE(Channels(PixelAt(x, top + 4)).b, 0x4D);
}

}  // namespace
