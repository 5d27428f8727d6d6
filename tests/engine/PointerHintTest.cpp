/*
 * Checks when a PointerHint counts as shown, driving Enter, Exit, Press and Release by hand and
 * letting the FrameLoop supply the time that a press needs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/PointerHint.h"
#include "engine/Scene.h"

namespace {

// The hint of the mouse comes at once; a press must be held; it ends only once neither holds.
TEST(PointerHintTest, HoverShowsAtOnceAndAPressOnlyOnceHeld) {
    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    auto& object = scene.CreateObject("Tile");
    auto& hint = object.AddComponent<Engine::PointerHint>();
    std::vector<bool> heard;
    hint.OnHintAsObservable().Subscribe([&](bool shown) { heard.push_back(shown); });
    loop.Step();

    hint.Enter();
    EXPECT_TRUE(hint.IsHinting());
    hint.Press();
    // The extra 0.1 s puts the clock clearly past HOLD_SECONDS, so the resting mouse and the held
    // press both apply when Release ends one of them.
    loop.RunFor(Engine::PointerHint::HOLD_SECONDS + 0.1);
    hint.Release();
    EXPECT_TRUE(hint.IsHinting()) << "the mouse still rests on it";
    hint.Exit();
    EXPECT_FALSE(hint.IsHinting());

    hint.Press();
    loop.RunFor(Engine::PointerHint::HOLD_SECONDS / 2);
    EXPECT_FALSE(hint.IsHinting()) << "a tap is no hold";
    hint.Release();
    loop.RunFor(Engine::PointerHint::HOLD_SECONDS);
    EXPECT_FALSE(hint.IsHinting()) << "a released press never turns into a hold";

    hint.Press();
    loop.RunFor(Engine::PointerHint::HOLD_SECONDS + 0.1);
    EXPECT_TRUE(hint.IsHinting());
    object.SetActive(false);
    EXPECT_FALSE(hint.IsHinting()) << "a view that goes takes its hint along";
    // Only changes are heard: the hold gained and lost under the resting mouse adds no entry, so
    // two hints give two pairs.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
