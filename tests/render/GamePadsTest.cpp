#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>

#include "platform/TempDirectory.h"
#include "render/GamePads.h"
#include "render/SdlSession.h"

namespace {

using Render::GamePads;
using Render::PadAxis;
using Render::PadButton;
using Render::PadEvent;

class GamePadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        unsetenv("SDL_GAMECONTROLLERCONFIG");
    }
    Render::SdlSession session;
};

TEST_F(GamePadsTest, ControllerEventsBecomePadEventsAndOtherEventsNone) {
    GamePads pads;
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.which = 3;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    auto pad = pads.Handle(event);
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->kind, PadEvent::Kind::BUTTON_DOWN);
    EXPECT_EQ(pad->pad, 3);
    EXPECT_EQ(pad->button, PadButton::DPAD_LEFT);

    event.type = SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    pad = pads.Handle(event);
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->kind, PadEvent::Kind::BUTTON_UP);
    EXPECT_EQ(pad->button, PadButton::A);

    struct Axis {
        int sdlAxis;
        Sint16 value;
        PadAxis axis;
        float expected;
    };
    const Axis axes[] = {{SDL_CONTROLLER_AXIS_LEFTX, 32767, PadAxis::LEFT_X, 1.0f},
                         {SDL_CONTROLLER_AXIS_LEFTY, -32768, PadAxis::LEFT_Y, -1.0f},
                         {SDL_CONTROLLER_AXIS_LEFTY, 0, PadAxis::LEFT_Y, 0.0f},
                         {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000, PadAxis::OTHER, 20000 / 32767.0f}};
    for (const Axis& a : axes) {
        SCOPED_TRACE(a.sdlAxis);
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = static_cast<Uint8>(a.sdlAxis);
        event.caxis.value = a.value;
        pad = pads.Handle(event);
        ASSERT_TRUE(pad);
        EXPECT_EQ(pad->axis, a.axis);
        EXPECT_FLOAT_EQ(pad->value, a.expected);
    }

    // A pad announced that cannot be opened (gone again already) is left out with a warning.
    event.type = SDL_CONTROLLERDEVICEADDED;
    event.cdevice.which = 42;
    EXPECT_FALSE(pads.Handle(event));
    EXPECT_EQ(pads.Connected(), 0u);

    // A pad pulled out that was never opened, and events of other kinds, give nothing.
    event.type = SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = 99;
    EXPECT_FALSE(pads.Handle(event));
    event.type = SDL_KEYDOWN;
    EXPECT_FALSE(pads.Handle(event));
}

TEST_F(GamePadsTest, EveryButtonHasItsName) {
    const std::pair<int, PadButton> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::A},           {SDL_CONTROLLER_BUTTON_B, PadButton::B},
        {SDL_CONTROLLER_BUTTON_X, PadButton::X},           {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
        {SDL_CONTROLLER_BUTTON_START, PadButton::START},   {SDL_CONTROLLER_BUTTON_BACK, PadButton::BACK},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DPAD_UP}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DPAD_RIGHT}, {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::OTHER},
    };
    for (const auto& [sdl, ours] : buttons) EXPECT_EQ(GamePads::ButtonOf(sdl), ours) << sdl;
}

TEST_F(GamePadsTest, TheMappingDatabaseIsReadFromTheFoldersAndTheVariable) {
    TempDirectory data, other;
    // Two mappings in SDL's format for made-up controllers; a broken line is skipped by SDL.
    {
        std::ofstream file(data.Path() / GamePads::MAPPING_FILE);
        file << "# a comment\n"
                "03000000aaaa0000bbbb000000000000,Test Pad One,a:b0,b:b1,x:b2,y:b3,start:b7,leftx:a0,lefty:a1,platform:Linux,\n"
                "03000000aaaa0000cccc000000000000,Test Pad Two,a:b1,b:b0,platform:Linux,\n";
    }
    {
        std::ofstream file(other.Path() / "pads.txt");
        file << "03000000aaaa0000dddd000000000000,Test Pad Three,a:b0,platform:Linux,\n";
    }
    setenv("SDL_GAMECONTROLLERCONFIG", (other.Path() / "pads.txt").string().c_str(), 1);
    GamePads pads;
    ASSERT_TRUE(pads.Start({data.Path(), other.Path() / "missing", {}}));
    EXPECT_TRUE(pads.IsStarted());
    EXPECT_EQ(pads.MappingsRead(), 3) << "two from the data folder, one named by the variable";
    EXPECT_EQ(pads.Connected(), 0u);
    unsetenv("SDL_GAMECONTROLLERCONFIG");
}

}  // namespace
