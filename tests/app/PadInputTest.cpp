/*
 * Checks how a stream of pad events turns into input intents. The fixture wraps button and stick
 * changes in events, hands them to one PadInput and gathers what its callback reports in a list
 * that the tests compare. The tests move time forward with Advance, so repeats can be counted
 * without waiting. What is held carries over between events, so the order of steps inside a test
 * matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PadInput.h"

namespace {

using App::InputIntent;
using App::PadInput;
using Render::PadAxis;
using Render::PadButton;
using Render::PadEvent;

class PadInputTest : public ::testing::Test {
protected:
    // Declared before the pad, so the list exists before the callback that fills it and outlives
    // it.
    std::vector<InputIntent> intents;
    PadInput pad{[this](InputIntent intent) { intents.push_back(intent); }};

    void Button(PadButton button, bool down, int32_t which = 0) {
        PadEvent event;
        event.kind = down ? PadEvent::Kind::BUTTON_DOWN : PadEvent::Kind::BUTTON_UP;
        event.button = button;
        event.pad = which;
        pad.Handle(event);
    }
    void Axis(PadAxis axis, float value, int32_t which = 0) {
        PadEvent event;
        event.kind = PadEvent::Kind::AXIS;
        event.axis = axis;
        event.value = value;
        event.pad = which;
        pad.Handle(event);
    }
};

TEST_F(PadInputTest, EachButtonStandsForTheIntentOfItsKey) {
    struct Case {
        PadButton button;
        std::vector<InputIntent> intents;
    };
    const Case cases[] = {
        {PadButton::A, {InputIntent::ACTIVATE}},
        {PadButton::B, {InputIntent::BACK}},
        {PadButton::X, {InputIntent::QUICK}},
        {PadButton::START, {InputIntent::SETTINGS}},
        {PadButton::LEFT_SHOULDER, {InputIntent::PREVIOUS}},
        {PadButton::RIGHT_SHOULDER, {InputIntent::NEXT}},
        {PadButton::DPAD_UP, {InputIntent::UP}},
        {PadButton::DPAD_DOWN, {InputIntent::DOWN}},
        {PadButton::DPAD_LEFT, {InputIntent::LEFT}},
        {PadButton::DPAD_RIGHT, {InputIntent::RIGHT}},
        {PadButton::Y, {}},
        {PadButton::GUIDE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        intents.clear();
        Button(c.button, true);
        Button(c.button, false);
        EXPECT_EQ(intents, c.intents) << "once on the press, nothing on the release";
    }
}

TEST_F(PadInputTest, AHeldDirectionRepeatsAfterAPauseAndStopsOnRelease) {
    Button(PadButton::DPAD_DOWN, true);
    ASSERT_EQ(intents.size(), 1u);
    // The two advances add up to the delay plus 0.01 s, which brings the first repeat; three more
    // intervals bring three more, so 1 + 1 + 3 = 5. The 0.01 s margin keeps rounding from deciding
    // the counts.
    pad.Advance(PadInput::REPEAT_DELAY - 0.01);
    EXPECT_EQ(intents.size(), 1u) << "no repeat before the pause";
    pad.Advance(0.02);
    EXPECT_EQ(intents.size(), 2u);
    pad.Advance(PadInput::REPEAT_INTERVAL * 3);
    EXPECT_EQ(intents.size(), 5u) << "then one every interval";
    Button(PadButton::DPAD_DOWN, false);
    pad.Advance(5);
    EXPECT_EQ(intents.size(), 5u);
    // A held button of a pad that is pulled out stops too.
    Button(PadButton::DPAD_LEFT, true, 7);
    // The press on pad 7 made the sixth intent. No release is sent, so the removal alone has to
    // end the repeats.
    PadEvent removed;
    removed.kind = PadEvent::Kind::REMOVED;
    removed.pad = 7;
    pad.Handle(removed);
    pad.Advance(5);
    EXPECT_EQ(intents.size(), 6u);
    // Repeats never come from the other buttons.
    Button(PadButton::A, true);
    pad.Advance(5);
    EXPECT_EQ(intents.size(), 7u);
}

TEST_F(PadInputTest, TheStickCountsBeyondItsDeadZoneAlongItsStrongerAxis) {
    struct Step {
        PadAxis axis;
        float value;
        std::vector<InputIntent> added;
        const char* why;
    };
    // The steps share one stick, so each builds on the axis values before it. With y at -0.7, x at
    // 0.3 loses and x at 0.95 wins, since sizes are compared without their signs. Letting y go
    // then adds nothing because right is already held.
    const Step steps[] = {
        {PadAxis::LEFT_X, 0.3f, {}, "a stick resting off centre"},
        {PadAxis::LEFT_X, 0.49f, {}, "still inside the dead zone"},
        {PadAxis::LEFT_X, 0.8f, {InputIntent::RIGHT}, "pushed right"},
        {PadAxis::LEFT_X, 0.9f, {}, "pushed further: the same direction"},
        {PadAxis::LEFT_X, 0.4f, {}, "easing off but not let go"},
        {PadAxis::LEFT_X, 0.1f, {}, "let go"},
        {PadAxis::LEFT_Y, -0.7f, {InputIntent::UP}, "up (negative)"},
        {PadAxis::LEFT_X, 0.3f, {}, "a little right while up: up is stronger"},
        {PadAxis::LEFT_X, 0.95f, {InputIntent::RIGHT}, "turned right fully"},
        {PadAxis::LEFT_Y, 0, {}, "up let go: still right"},
        {PadAxis::LEFT_X, 0, {}, "back in the middle"},
        {PadAxis::LEFT_Y, 1, {InputIntent::DOWN}, "down"},
        {PadAxis::OTHER, 1, {}, "a trigger is no direction"},
    };
    size_t seen = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        Axis(step.axis, step.value);
        const std::vector<InputIntent> added(intents.begin() + seen, intents.end());
        EXPECT_EQ(added, step.added);
        seen = intents.size();
    }
}

TEST_F(PadInputTest, AHeldStickRepeatsLikeTheDpad) {
    Axis(PadAxis::LEFT_Y, 0.9f);
    // One long advance has to deliver both repeats due within it: the push, the repeat at the
    // delay and the one an interval later make three.
    pad.Advance(PadInput::REPEAT_DELAY + PadInput::REPEAT_INTERVAL + 0.01);
    EXPECT_EQ(intents, std::vector<InputIntent>(3, InputIntent::DOWN));
    Axis(PadAxis::LEFT_Y, 0);
    pad.Advance(2);
    EXPECT_EQ(intents.size(), 3u);
    // Two pads each hold their own stick.
    Axis(PadAxis::LEFT_X, -1, 1);
    // Opposite pushes on pads 1 and 2 each count, taking 3 to 5, so neither pad overwrites the
    // other's state; ReleaseAll then has to end both.
    Axis(PadAxis::LEFT_X, 1, 2);
    EXPECT_EQ(intents.size(), 5u);
    pad.ReleaseAll();
    pad.Advance(2);
    EXPECT_EQ(intents.size(), 5u);
}

}  // namespace
