/*
 * Covers the display settings from text to stored preference: which scale texts are accepted, how
 * the scale is limited and overridden for a run, and how the two flags are read back. The settings
 * are static functions that take a scene and work on its preferences, so each test makes its own
 * scene and checks both what the setting reports and what the store holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/DisplaySettings.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"

namespace {

using Engine::DisplaySettings;

TEST(DisplaySettingsTest, ScalesAreReadAsFactorsOrPercentagesWithinOneToThree) {
    // An empty optional means the text is refused. Small numbers are factors (2.5 gives 250) and
    // large ones percentages (150 stays 150). A value between steps moves onto one, as 137 becomes
    // 125, but a value out of range such as 0.5 or 310 is refused, not clamped.
    const struct {
        const char* text;
        std::optional<int32_t> percent;
    } cases[] = {
        {"1", 100},     {"2", 200},       {"2.5", 250},  {"3", 300},     {"150", 150},   {"150%", 150},
        {"137", 125},   {"300%", 300},    {"0.5", {}},   {"3.5", {}},    {"310", {}},    {"99%", {}},
        {"", {}},       {"two", {}},      {"2x", {}},    {"%", {}},      {"nan", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DisplaySettings::ParseScale(c.text), c.percent);
    }
}

TEST(DisplaySettingsTest, TheStoredScaleStaysOnItsStepsAndARunsScaleIsNotStored) {
    Engine::Scene scene;
    EXPECT_EQ(DisplaySettings::UiScalePercent(scene), 100) << "100% until the player chooses";
    EXPECT_FALSE(scene.preferences().HasKey(DisplaySettings::UI_SCALE_KEY)) << "reading writes nothing";

    DisplaySettings::StepUiScale(scene, -1);
    EXPECT_EQ(DisplaySettings::UiScalePercent(scene), 100) << "nothing below 100%";
    // From 100 to 300 is 200 points, so twenty steps arrive if each is at least 10 points; steps
    // left over press against the upper limit.
    for (int i = 0; i < 20; ++i) DisplaySettings::StepUiScale(scene, +1);
    EXPECT_EQ(DisplaySettings::UiScalePercent(scene), 300) << "nothing above 300%";
    EXPECT_EQ(scene.preferences().GetInt(DisplaySettings::UI_SCALE_KEY), 300);

    // Written past the setter. The limit is applied on reading, so the store itself still holds
    // 9999 further down.
    scene.preferences().SetInt(DisplaySettings::UI_SCALE_KEY, 9999);
    EXPECT_EQ(DisplaySettings::UiScalePercent(scene), 300) << "an edited preference is brought back in range";

    DisplaySettings::OverrideUiScale(scene, 150);
    EXPECT_EQ(DisplaySettings::UiScalePercent(scene), 150);
    EXPECT_EQ(scene.preferences().GetInt(DisplaySettings::UI_SCALE_KEY), 9999) << "the run's scale is not stored";
    DisplaySettings::SetUiScalePercent(scene, 175);
    EXPECT_EQ(DisplaySettings::UiScalePercent(scene), 175) << "the player's choice replaces the run's scale";

    EXPECT_FALSE(DisplaySettings::HighContrast(scene));
    EXPECT_FALSE(DisplaySettings::ReducedMotion(scene));
    DisplaySettings::SetHighContrast(scene, true);
    DisplaySettings::SetReducedMotion(scene, true);
    EXPECT_EQ(scene.preferences().GetInt(DisplaySettings::HIGH_CONTRAST_KEY), 1);
    EXPECT_EQ(scene.preferences().GetInt(DisplaySettings::REDUCED_MOTION_KEY), 1);
}

// Moving views ask for the flags every frame; what they read follows the store however it changed: the
// setting, a write of the key itself, a removed key, another store put in.
TEST(DisplaySettingsTest, TheFlagsFollowEveryChangeOfTheStore) {
    Engine::Scene scene;
    auto& prefs = scene.preferences();
    EXPECT_FALSE(DisplaySettings::ReducedMotion(scene));
    prefs.SetInt(DisplaySettings::REDUCED_MOTION_KEY, 1);
    EXPECT_TRUE(DisplaySettings::ReducedMotion(scene));
    EXPECT_FALSE(DisplaySettings::HighContrast(scene));
    prefs.SetInt(DisplaySettings::HIGH_CONTRAST_KEY, 1);
    EXPECT_TRUE(DisplaySettings::HighContrast(scene));
    prefs.DeleteKey(DisplaySettings::REDUCED_MOTION_KEY);
    EXPECT_FALSE(DisplaySettings::ReducedMotion(scene));
    EXPECT_TRUE(DisplaySettings::HighContrast(scene));

    // The reference prefs was taken from the store replaced here, so the checks from now on go
    // through the scene again.
    scene.SetPreferences(std::make_unique<Engine::Preferences>());
    EXPECT_FALSE(DisplaySettings::HighContrast(scene)) << "a new store starts without the flag";
    Engine::Scene other;
    other.preferences().SetInt(DisplaySettings::REDUCED_MOTION_KEY, 1);
    // Asking one scene right after the other would expose a remembered flag that is not tied to
    // its own store.
    EXPECT_TRUE(DisplaySettings::ReducedMotion(other));
    EXPECT_FALSE(DisplaySettings::ReducedMotion(scene)) << "each scene reads its own store";
}

}  // namespace
