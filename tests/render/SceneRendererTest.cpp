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

// A rounded panel is painted once for its size, corner and colour: a change of any of them (a new
// colour, a new size, a scaled view, a rounder corner) is drawn anew, never from the old copy.
TEST_F(SceneRendererTest, PanelCopiesFollowTheirSizeColourAndScale) {
    auto& object = scene.CreateObject("Panel");
    object.rect.SetRect(100, 100, 100, 100);  // 50x50 pixels at (50, 50) at this viewport's half scale
    auto& panel = object.AddComponent<Engine::Image>();
    panel.shape = Engine::ImageShape::ROUNDED;
    panel.cornerRadius = 20;
    const Engine::Color red = Engine::Color::FromHex("#FF0000");
    const Engine::Color blue = Engine::Color::FromHex("#0000FF");
    panel.color = red;
    loop.Step();
    sceneRenderer->Draw(scene, viewport);
    ASSERT_TRUE(sceneRenderer->HasCachedTexture(Render::SceneRenderer::PanelKey(50, 50, 10, red)));
    ASSERT_EQ(PixelAt(75, 75) & 0xFFFFFF, 0xFF0000u);
    const uint32_t background = PixelAt(20, 200);
    ASSERT_EQ(PixelAt(51, 51), background) << "the corner is cut";

    struct Case {
        const char* change;
        std::function<void()> apply;
        std::string key;
        // A pixel and what it must show afterwards: the panel's colour, or the background.
        int x, y;
        bool showsPanel;
    };
    const Case cases[] = {
        {"a new colour", [&] { panel.color = blue; }, Render::SceneRenderer::PanelKey(50, 50, 10, blue), 75, 75,
         true},
        {"a wider panel", [&] { object.rect.sizeDelta.x = 160; }, Render::SceneRenderer::PanelKey(80, 50, 10, blue),
         125, 75, true},
        {"a rounder corner", [&] { panel.cornerRadius = 40; }, Render::SceneRenderer::PanelKey(80, 50, 20, blue),
         53, 53, false},
        {"a view scaled down", [&] { object.rect.localScale = {0.5f, 0.5f}; },
         Render::SceneRenderer::PanelKey(40, 25, 10, blue), 125, 75, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        loop.Step();
        sceneRenderer->Draw(scene, viewport);
        EXPECT_TRUE(sceneRenderer->HasCachedTexture(c.key)) << c.key;
        if (c.showsPanel) {
            EXPECT_EQ(PixelAt(c.x, c.y) & 0xFFFFFF, 0x0000FFu);
        } else {
            EXPECT_EQ(PixelAt(c.x, c.y), background);
        }
        const size_t textures = sceneRenderer->CachedTextures();
        sceneRenderer->Draw(scene, viewport);
        EXPECT_EQ(sceneRenderer->CachedTextures(), textures) << "an unchanged panel reuses its copy";
    }
}

// A translucent fill is laid with tiles on the software renderer: it must cover exactly its rectangle
// and blend as a plain fill does.
TEST_F(SceneRendererTest, TranslucentFillsCoverTheirRectangleAndBlend) {
    auto& object = scene.CreateObject("Shade");
    object.rect.SetRect(0, 200, 720, 700);  // 360x350 pixels from y 100: several tiles each way
    auto& shade = object.AddComponent<Engine::Image>();
    shade.shape = Engine::ImageShape::RECT;
    shade.color = Engine::Color{0, 0, 0, 0.5f};
    loop.Step();
    sceneRenderer->Draw(scene, viewport);
    const uint32_t background = PixelAt(10, 50);
    const auto half = [](uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF) / 2; };
    for (const auto& [x, y] : {std::pair{0, 100}, {359, 449}, {200, 300}, {130, 230}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const uint32_t pixel = PixelAt(x, y);
        for (int shift : {0, 8, 16}) EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), half(background, shift), 2);
    }
    EXPECT_EQ(PixelAt(10, 99), background);
    EXPECT_EQ(PixelAt(10, 450), background);
}

// Drawing only the changed areas of the kept picture must show exactly what drawing everything shows,
// whatever changed: moves, colours, texts, gauges, views hidden or shown, a popup animating open.
TEST_F(SceneRendererTest, RedrawingTheChangedAreasShowsWhatAWholeFrameShows) {
    auto& panelObject = scene.CreateObject("Panel");
    panelObject.rect.SetRect(40, 900, 300, 120);
    auto& panel = panelObject.AddComponent<Engine::Image>();
    panel.shape = Engine::ImageShape::ROUNDED;
    panel.cornerRadius = 24;
    panel.color = Engine::Color::FromHex("#5C7CFA");
    auto& gaugeObject = scene.CreateObject("Gauge");
    gaugeObject.rect.SetRect(400, 950, 280, 30);
    auto& gauge = gaugeObject.AddComponent<Engine::Image>();
    gauge.shape = Engine::ImageShape::RECT;
    gauge.color = Engine::Color::FromHex("#40C057");
    gauge.fillAmount = 0.5f;
    auto& shadeObject = scene.CreateObject("Shade");
    shadeObject.rect.SetRect(0, 1100, 720, 180);
    auto& shade = shadeObject.AddComponent<Engine::Image>();
    shade.shape = Engine::ImageShape::RECT;
    shade.color = Engine::Color{0, 0, 0, 0.4f};
    auto& valueObject = scene.CreateObject("Value");
    valueObject.rect.SetRect(40, 1150, 300, 60);
    auto& value = valueObject.AddComponent<Engine::Label>();
    value.SetText("HP 100");

    SDL_Surface* wholeSurface = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(wholeSurface, nullptr);
    SDL_Renderer* wholeRenderer = SDL_CreateSoftwareRenderer(wholeSurface);
    ASSERT_NE(wholeRenderer, nullptr);
    {
        Render::SceneRenderer whole(wholeRenderer);
        const auto differingPixels = [&] {
            int differing = 0;
            for (int y = 0; y < 640; ++y) {
                const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                  y * surface->pitch);
                const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(wholeSurface->pixels) +
                                                                  y * wholeSurface->pitch);
                for (int x = 0; x < 360; ++x) differing += a[x] != b[x] ? 1 : 0;
            }
            return differing;
        };
        const struct {
            const char* what;
            std::function<void()> change;
        } changes[] = {
            {"nothing yet", [] {}},
            {"a moved panel", [&] { panelObject.rect.anchoredPosition.y -= 37; }},
            {"a new colour", [&] { panel.color = Engine::Color::FromHex("#FF922B"); }},
            {"a longer text", [&] { value.SetText("HP 100 / 250, shield 12"); }},
            {"a shorter text", [&] { value.SetText("HP 9"); }},
            {"a gauge going down", [&] { gauge.fillAmount = 0.2f; }},
            {"a lighter shade", [&] { shade.color.a = 0.2f; }},
            {"a hidden panel", [&] { panelObject.SetActive(false); }},
            {"the panel back", [&] { panelObject.SetActive(true); }},
            {"a popup opening", [&] { animator->SetBool("isOpened", true); }},
            {"a new title", [&] { label->SetText("Stage 2"); }},
        };
        for (const auto& c : changes) {
            SCOPED_TRACE(c.what);
            c.change();
            // Several frames, so that motions are caught half way.
            for (int step = 0; step < 4; ++step) {
                loop.Step(0.05);
                sceneRenderer->DrawIfChanged(scene, viewport);
                whole.Draw(scene, viewport);
                ASSERT_EQ(differingPixels(), 0) << "frame " << step;
            }
        }
        EXPECT_LT(sceneRenderer->LastRedrawnShare(), 1.0) << "a small change redraws a part of the screen";
    }
    SDL_DestroyRenderer(wholeRenderer);
    SDL_FreeSurface(wholeSurface);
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
