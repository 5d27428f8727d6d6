/*
 * Captures a small scene to PNG files and reads them back to check the picture at chosen points.
 * The fixture builds a panel with a die, a title and two half-full gauges in layout coordinates of
 * 720x1280, and gives each test its own temporary folder. Tests capture at full, wide and half
 * size, then compare pixels through the Picture reader; others check that failures and an unknown
 * sprite reach the log. The chosen points depend on the numbers in SetUp, so a changed rectangle
 * means changed points.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "render/Screenshot.h"
#include "render/SdlSession.h"

namespace {

using Engine::Color;

struct Rgb {
    int r, g, b;
};

// A captured picture read back from its PNG file.
class Picture {
public:
    // Leaves the surface null if the file cannot be read, so tests must assert Loaded() before
    // they ask for a size or a pixel.
    explicit Picture(const std::filesystem::path& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        // Whatever format the PNG loads in, converting it to one 32-bit layout lets At() use fixed
        // shifts.
        surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    bool Loaded() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    Rgb At(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        // In ARGB8888 the bytes from high to low are alpha, red, green and blue; alpha is dropped.
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }

private:
    SDL_Surface* surface = nullptr;
};

// Compares channel by channel, after turning the colour's 0..1 floats into rounded 0..255 values:
// 0.5 becomes 128. The tolerance leaves room for small rounding and blending differences.
bool Near(Rgb a, Color b, int tolerance = 6) {
    const auto c = [](float v) { return int(v * 255 + 0.5f); };
    return std::abs(a.r - c(b.r)) <= tolerance && std::abs(a.g - c(b.g)) <= tolerance &&
           std::abs(a.b - c(b.b)) <= tolerance;
}

// The sum runs up to 765. The panel colour adds up to 431 and the page background to 714, so
// neither counts as dark, but the side bars of a wide capture, at 104, would.
bool Dark(Rgb p) { return p.r + p.g + p.b < 200; }

std::string Describe(Rgb p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

const Color kPanel = Color::FromHex("#4C6EF5");
const Color kTrack = Color::FromHex("#DEE2E6");
const Color kFill = Color::FromHex("#40C057");

// A rounded panel with a title, a die and a gauge half full, as a page of the game would hold them.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        session = std::make_unique<Render::SdlSession>();
        // The process id and the test's name keep runs and tests that go on at the same time out
        // of each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("diceworlds_render_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);

        auto& panel = scene.CreateObject("Panel");
        panel.rect.SetRect(60, 100, 600, 700);
        auto& panelImage = panel.AddComponent<Engine::Image>();
        panelImage.shape = Engine::ImageShape::ROUNDED;
        panelImage.cornerRadius = 40;
        panelImage.color = kPanel;

        auto& title = scene.CreateObject("Title");
        title.rect.SetRect(60, 860, 600, 80);
        auto& label = title.AddComponent<Engine::Label>();
        label.SetText("<b>Stage</b> 12 <sprite name=coin>");
        label.fontSize = 56;

        auto& die = panel.CreateChild("Die");
        // Relative to the panel at (60, 100), so the die covers 300..420 by 180..300 on the page.
        // The points probed on its face rely on this.
        die.rect.SetRect(240, 80, 120, 120);
        die.AddComponent<Engine::Image>().sprite = "dice_5";

        auto& track = scene.CreateObject("Track");
        track.rect.SetRect(60, 1000, 600, 40);
        auto& trackImage = track.AddComponent<Engine::Image>();
        trackImage.color = kTrack;
        auto& fill = track.CreateChild("Fill");
        fill.rect.Stretch();
        auto& fillImage = fill.AddComponent<Engine::Image>();
        fillImage.color = kFill;
        // Half of the 600 wide track is 300, so the fill ends at x = 360; the tests probe just
        // before and just after it.
        fillImage.fillAmount = 0.5f;

        auto& pill = scene.CreateObject("Pill");
        pill.rect.SetRect(60, 1100, 600, 40);
        auto& pillImage = pill.AddComponent<Engine::Image>();
        pillImage.shape = Engine::ImageShape::ROUNDED;
        pillImage.cornerRadius = 20;
        pillImage.color = kTrack;
        auto& pillFill = pill.CreateChild("Fill");
        pillFill.rect.Stretch();
        auto& pillFillImage = pillFill.AddComponent<Engine::Image>();
        pillFillImage.shape = Engine::ImageShape::ROUNDED;
        // A radius of 20 on a bar 40 high makes each end a half circle. The fill's right end is
        // centred at (340, 1120), so at y = 1102 it reaches only about x = 349, and the track must
        // show at x = 358.
        pillFillImage.cornerRadius = 20;
        pillFillImage.color = kFill;
        pillFillImage.fillAmount = 0.5f;
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed clean-up cannot fail a test.
        std::filesystem::remove_all(dir, ignored);
    }

    std::unique_ptr<Render::SdlSession> session;
    Engine::Scene scene;
    std::filesystem::path dir;
};

TEST_F(ScreenshotTest, DrawsPanelLabelSpriteAndGauge) {
    const auto path = dir / "page.png";
    ASSERT_TRUE(Render::Screenshot::Capture(scene, path));
    Picture picture(path);
    ASSERT_TRUE(picture.Loaded());
    ASSERT_EQ(picture.Width(), 720);
    ASSERT_EQ(picture.Height(), 1280);

    // The panel's corner circle is centred at (100, 140) with radius 40. The point (63, 103) is
    // about 52 away from it and shows the background, while (62, 450) lies on the straight part of
    // the edge and shows the panel.
    const struct {
        const char* what;
        int x, y;
        Color expected;
    } points[] = {
        {"panel middle", 360, 600, kPanel},
        {"panel edge beside a corner", 62, 450, kPanel},
        {"outside the rounded corner", 63, 103, Color::FromHex("#F5EFE6")},
        {"gauge filled near its end", 355, 1020, kFill},
        {"gauge empty past the half", 370, 1020, kTrack},
        {"gauge empty at its end", 650, 1020, kTrack},
        {"rounded gauge filled before its end", 335, 1120, kFill},
        {"rounded gauge keeps a rounded end", 358, 1102, kTrack},
        {"rounded gauge empty past the half", 375, 1120, kTrack},
        {"die face between two pips", 360, 212, Color::FromHex("#FFFFFF")},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.what);
        EXPECT_TRUE(Near(picture.At(p.x, p.y), p.expected)) << Describe(picture.At(p.x, p.y));
    }
    // The middle pip of a five.
    EXPECT_TRUE(Dark(picture.At(360, 234))) << Describe(picture.At(360, 234));

    // Glyph shapes depend on the font, so the test counts dark pixels over the title's whole box
    // rather than probing single points.
    int darkInTitle = 0;
    for (int y = 860; y < 940; ++y)
        for (int x = 60; x < 660; ++x) darkInTitle += Dark(picture.At(x, y)) ? 1 : 0;
    EXPECT_GT(darkInTitle, 500) << "the title's letters";
    int darkBesideTitle = 0;
    for (int y = 860; y < 940; ++y)
        for (int x = 0; x < 60; ++x) darkBesideTitle += Dark(picture.At(x, y)) ? 1 : 0;
    EXPECT_EQ(darkBesideTitle, 0) << "centred text stays inside its box";
}

TEST_F(ScreenshotTest, WideSurfaceKeepsTheLayoutCentredBetweenBars) {
    const auto path = dir / "wide.png";
    // The height limits the scale: 1280 / 1280 is 1, while the width alone would allow about 1.78.
    ASSERT_TRUE(Render::Screenshot::Capture(scene, path, 1280, 1280));
    Picture picture(path);
    ASSERT_TRUE(picture.Loaded());
    // 720 reference pixels scaled 1:1 into the middle of 1280: bars of 280 on each side.
    EXPECT_TRUE(Near(picture.At(100, 600), Color::FromHex("#1F2029")));
    EXPECT_TRUE(Near(picture.At(280 + 360, 600), kPanel));
    EXPECT_TRUE(Near(picture.At(1200, 600), Color::FromHex("#1F2029")));
}

TEST_F(ScreenshotTest, HalfSizeCaptureScalesEverything) {
    const auto path = dir / "small.png";
    ASSERT_TRUE(Render::Screenshot::Capture(scene, path, 360, 640));
    Picture picture(path);
    ASSERT_TRUE(picture.Loaded());
    EXPECT_TRUE(Near(picture.At(180, 300), kPanel));
    // The fill's end at 360 falls on x = 180 at half size, so 177 is filled and 186 is empty
    // track.
    EXPECT_TRUE(Near(picture.At(177, 510), kFill));
    EXPECT_TRUE(Near(picture.At(186, 510), kTrack));
}

TEST_F(ScreenshotTest, FailsAndLogsWhenTheFileCannotBeWritten) {
    Engine::LogCapture log;
    // A plain file used as a folder makes the path impossible to create, whatever rights the user
    // running the test has.
    const auto blocker = dir / "file";
    std::FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_FALSE(Render::Screenshot::Capture(scene, blocker / "inside.png"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "[Screenshot] cannot write"));
    // A width of zero must be refused with a message of its own.
    EXPECT_FALSE(Render::Screenshot::Capture(scene, dir / "zero.png", 0, 100));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "[Screenshot] invalid size 0x100"));
}

TEST_F(ScreenshotTest, UnknownSpriteIsLoggedOnceAndDrawnAsAStandIn) {
    Engine::LogCapture log;
    auto& mystery = scene.CreateObject("Mystery");
    mystery.rect.SetRect(600, 1100, 100, 100);
    mystery.AddComponent<Engine::Image>().sprite = "no_such_sprite";
    ASSERT_TRUE(Render::Screenshot::Capture(scene, dir / "missing.png"));
    // Counts warnings of every kind, so an unrelated warning during the capture would fail this
    // too.
    EXPECT_EQ(log.Texts(Engine::LogLevel::WARNING).size(), 1u);
    EXPECT_TRUE(log.Contains("[SceneRenderer] no painter for sprite \"no_such_sprite\""));
}

}  // namespace
