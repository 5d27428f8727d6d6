/*
 * Runs one set of checks over a table of settings, so a new setting needs a row in kToggles rather
 * than a new test. MakeSwitch builds a toggle, an animator and the presenter on one object; the
 * tests then activate it or click it and compare four places that must agree: the toggle, the
 * animator parameter, the stored flag and the reported button click. The looping tests build a new
 * scene per setting, so no state carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellScene.h"
#include "engine/Animator.h"
#include "engine/Toggle.h"
#include "shell/SettingTogglePresenter.h"

namespace {

using App::SettingTogglePresenter;
using App::SettingToggleType;

struct ToggleCase {
    SettingToggleType type;
    const char* name;
    // The key the flag is stored under. It can differ from the name used in analytics: BGM is
    // stored as BGM_ACTIVE but reported as TOGGLE_BGM_ON or TOGGLE_BGM_OFF.
    const char* preference;
    bool onByDefault;
};

const ToggleCase kToggles[] = {
    {SettingToggleType::BGM, "BGM", "BGM_ACTIVE", true},
    {SettingToggleType::SFX, "SFX", "SFX_ACTIVE", true},
    {SettingToggleType::PUSH, "PUSH", "PUSH_ACTIVE", true},
    {SettingToggleType::VIBE, "VIBE", "VIBE_ACTIVE", true},
    // The display settings start off: a player turns them on.
    {SettingToggleType::HIGH_CONTRAST, "HIGH_CONTRAST", "HIGH_CONTRAST", false},
    {SettingToggleType::REDUCED_MOTION, "REDUCED_MOTION", "REDUCED_MOTION", false},
};

struct Switch {
    Engine::GameObject* object = nullptr;
    Engine::Toggle* toggle = nullptr;
    Engine::Animator* animator = nullptr;
};

Switch MakeSwitch(ShellTest::ShellScene& shell, SettingToggleType type) {
    Switch made;
    made.object = &shell.scene.CreateObject("Switch");
    // The object stays inactive while it is put together, so the presenter has its animator and
    // type before its first activation, which already shows and reports the flag.
    made.object->SetActive(false);
    made.toggle = &made.object->AddComponent<Engine::Toggle>();
    made.animator = &made.object->AddComponent<Engine::Animator>();
    auto& presenter = made.object->AddComponent<SettingTogglePresenter>();
    presenter.animator = made.animator;
    presenter.type = type;
    made.object->SetActive(true);
    return made;
}

TEST(SettingTogglePresenterTest, EachActivationShowsTheFlagAndReportsItEvenWithoutAChange) {
    for (const auto& c : kToggles) {
        SCOPED_TRACE(c.name);
        ShellTest::ShellScene shell;
        shell.scene.preferences().SetInt(c.preference, 0);
        SettingTogglePresenter::SetFlag(c.type, false);
        // Forgets whatever the setup above reported, so the list checked below holds only the
        // clicks caused by activation.
        shell.analytics->events.clear();

        auto view = MakeSwitch(shell, c.type);
        EXPECT_FALSE(view.toggle->isOn());
        EXPECT_FALSE(view.animator->GetBool(SettingTogglePresenter::IS_ON_KEY));
        // Going off and on again is a second activation with the flag unchanged, which is why the
        // same OFF name is expected twice.
        view.object->SetActive(false);
        view.object->SetActive(true);
        const std::string off = std::string("TOGGLE_") + c.name + "_OFF";
        EXPECT_EQ(shell.ButtonClicks(), (std::vector<std::string>{off, off}));
        EXPECT_FALSE(SettingTogglePresenter::GetFlag(c.type));
    }
}

TEST(SettingTogglePresenterTest, FlippingTheSwitchStoresReportsAndShowsTheValue) {
    for (const auto& c : kToggles) {
        SCOPED_TRACE(c.name);
        ShellTest::ShellScene shell;
        auto view = MakeSwitch(shell, c.type);
        ASSERT_EQ(view.toggle->isOn(), c.onByDefault);
        // Building the switch has already reported its state. Without emptying both records, an
        // old entry could pass for the result of a click.
        shell.analytics->events.clear();
        shell.analytics->properties.clear();

        // The first flip leaves the default and the second returns to it: BGM, on by default, goes
        // false with _OFF and then true with _ON, while HIGH_CONTRAST goes true with _ON and then
        // false with _OFF.
        const struct {
            bool value;
            const char* suffix;
        } flips[] = {{!c.onByDefault, c.onByDefault ? "_OFF" : "_ON"}, {c.onByDefault, c.onByDefault ? "_ON" : "_OFF"}};
        for (const auto& flip : flips) {
            SCOPED_TRACE(flip.suffix);
            ASSERT_TRUE(view.toggle->Click());
            EXPECT_EQ(SettingTogglePresenter::GetFlag(c.type), flip.value);
            // The fallback of -1 tells a stored 0 from a value that was never written.
            EXPECT_EQ(shell.scene.preferences().GetInt(c.preference, -1), flip.value ? 1 : 0);
            EXPECT_EQ(view.animator->GetBool(SettingTogglePresenter::IS_ON_KEY), flip.value);
            ASSERT_FALSE(shell.ButtonClicks().empty());
            EXPECT_EQ(shell.ButtonClicks().back(), std::string("TOGGLE_") + c.name + flip.suffix);
            // Only the notification switch tells analytics about itself.
            EXPECT_EQ(shell.analytics->Property("push_active"),
                      c.type == SettingToggleType::PUSH ? (flip.value ? "True" : "False") : "");
        }
    }
}

TEST(SettingTogglePresenterTest, AnInactiveSwitchLeavesTheFlagAlone) {
    ShellTest::ShellScene shell;
    auto view = MakeSwitch(shell, SettingToggleType::BGM);
    view.object->SetActive(false);
    // The toggle changes while its object is inactive, so it now disagrees with the flag, which is
    // still on.
    view.toggle->SetIsOn(false);
    EXPECT_TRUE(shell.app->IsBgmActive());
    // Coming back, the switch shows the flag again rather than its stale value.
    view.object->SetActive(true);
    EXPECT_TRUE(view.toggle->isOn());
}

}  // namespace
