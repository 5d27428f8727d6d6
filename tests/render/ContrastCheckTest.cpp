#include <gtest/gtest.h>

#include <string>

#include "engine/Geometry.h"
#include "render/ContrastCheck.h"

namespace {

using Engine::Color;
using Render::ContrastCheck;

TEST(ContrastCheckTest, RatiosFollowTheRelativeLuminanceFormula) {
    const struct {
        const char* a;
        const char* b;
        float ratio;
    } cases[] = {
        {"#000000", "#FFFFFF", 21.0f},  {"#FFFFFF", "#000000", 21.0f},  {"#777777", "#FFFFFF", 4.48f},
        {"#767676", "#FFFFFF", 4.54f},  {"#FFFFFF", "#8C8FA6", 3.18f},  {"#FFFFFF", "#5DBB63", 2.40f},
        {"#2B2A33", "#2B2A33", 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " on " + c.b);
        EXPECT_NEAR(ContrastCheck::Ratio(Color::FromHex(c.a), Color::FromHex(c.b)), c.ratio, 0.01f);
    }
}

TEST(ContrastCheckTest, TheHighContrastColoursAlwaysReachTheLeastRatio) {
    // Over every grey and a few strong colours, black or white stands out at least 4.5:1.
    for (int v = 0; v <= 255; v += 5) {
        const Color grey{v / 255.0f, v / 255.0f, v / 255.0f, 1};
        EXPECT_GE(ContrastCheck::Ratio(ContrastCheck::MostContrasting(grey), grey), 4.5f) << v;
    }
    for (const char* hex : {"#FF0000", "#00FF00", "#0000FF", "#FFC53D", "#4F8FD6", "#7CC36A"}) {
        const Color c = Color::FromHex(hex);
        EXPECT_GE(ContrastCheck::Ratio(ContrastCheck::MostContrasting(c), c), 4.5f) << hex;
        const Color text = ContrastCheck::MostContrasting(c);
        EXPECT_FLOAT_EQ(ContrastCheck::Ratio(text, ContrastCheck::HaloColor(text)), 21.0f) << "the halo is its opposite";
    }
}

TEST(ContrastCheckTest, OverBlendsByOpacity) {
    const Color shade = Color::FromHex("#000000");
    const Color paper = Color::FromHex("#FFFFFF");
    const Color half = ContrastCheck::Over(shade, 0.5f, paper);
    EXPECT_NEAR(half.r, 0.5f, 1e-5);
    const Color seeThrough = ContrastCheck::Over(Color::FromHex("#00000080"), 1.0f, paper);
    EXPECT_NEAR(seeThrough.g, 1 - 128 / 255.0f, 1e-3) << "the colour's own opacity counts too";
}

}  // namespace
