// What only looks (a view's motions, a die's tumble, a reward's flight, tweens and shakes) must not hold
// the frames of a headless run that jumps over quiet ones, and must be exactly where a run stepped frame
// by frame has it on every frame the jumping run reaches.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "engine/Animator.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "render/DiceTumble.h"
#include "render/HitNumber.h"
#include "render/Motion.h"
#include "render/RewardFlight.h"
#include "tween/Tweener.h"

namespace {

using Render::Motion;
using Render::MotionSet;

class Host : public Engine::Component {};

Engine::Routine AfterSeconds(double seconds, std::function<void()> act) {
    co_await Engine::WaitRealSeconds{seconds};
    act();
}

std::string Describe(const Motion& m) {
    char text[160];
    std::snprintf(text, sizeof text, "hidden %d interactive %d rest %d alpha %.9g scale %.9g,%.9g offset %.9g,%.9g",
                  m.IsHidden(), m.IsInteractive(), m.IsAtRest(), m.Alpha(), m.Scale().x, m.Scale().y, m.Offset().x,
                  m.Offset().y);
    return text;
}

// A case sets up its views, starts what moves (as a click would, before the first frame) and says what
// the game could see of it now.
struct Case {
    const char* name;
    std::function<std::function<std::string()>(Engine::Scene&, Engine::FrameLoop&, Host&)> arrange;
};

struct Played {
    std::map<int64_t, std::string> seen;  // frame -> what was seen, at every frame reached
    int64_t visited = 0;
};

Played Play(const Case& c, bool jump) {
    Engine::Scene scene;
    scene.MakeCurrent();
    Engine::FrameLoop loop(scene);
    auto& host = scene.CreateObject("Host").AddComponent<Host>();
    loop.StepFrames(3);
    const auto look = c.arrange(scene, loop, host);
    loop.NoteInput();
    Played run;
    const int64_t end = scene.time().frameCount + 120;
    while (scene.time().frameCount < end) {
        loop.Step();
        ++run.visited;
        run.seen[scene.time().frameCount] = look();
        if (jump && loop.SkipQuietFrames(end - scene.time().frameCount) > 0) run.seen[scene.time().frameCount] = look();
    }
    return run;
}

TEST(MotionTimeJumpTest, WhatOnlyLooksIsWhereTheSteppedRunHasItWithoutHoldingFrames) {
    const Case cases[] = {
        {"a popup coming in",
         [](Engine::Scene& scene, Engine::FrameLoop&, Host&) {
             auto& popup = scene.CreateObject("Popup");
             auto& animator = popup.AddComponent<Engine::Animator>();
             auto& motion = popup.AddComponent<Motion>(MotionSet::Popup().And(MotionSet::Bounce("Damping")));
             animator.SetBool("isOpened", true);
             animator.SetTrigger("Damping");
             return [&motion] { return Describe(motion); };
         }},
        {"a page turned back while it fades in",
         [](Engine::Scene& scene, Engine::FrameLoop&, Host& host) {
             auto& page = scene.CreateObject("Page");
             auto& animator = page.AddComponent<Engine::Animator>();
             auto& motion = page.AddComponent<Motion>(MotionSet::Page(2));
             animator.SetInteger("PageType", 2);
             host.StartRoutine(AfterSeconds(0.1, [&animator] { animator.SetInteger("PageType", 3); }));
             return [&motion] { return Describe(motion); };
         }},
        {"a damage number floating up",
         [](Engine::Scene& scene, Engine::FrameLoop&, Host&) {
             auto& fighter = scene.CreateObject("Villain");
             auto& animator = fighter.AddComponent<Engine::Animator>();
             auto& number = fighter.CreateChild("HitNumber");
             auto& text = number.AddComponent<Engine::Label>();
             auto& motion = number.AddComponent<Motion>(MotionSet::FloatUp("Hit", 80, 0.8f), &animator);
             auto& view = number.AddComponent<Render::HitNumber>();
             view.animator = &animator;
             view.text = &text;
             animator.SetFloat(Render::HitNumber::DAMAGE_KEY, 12);
             animator.SetTrigger("Hit");
             return [&motion, &text] { return Describe(motion) + " " + text.text(); };
         }},
        {"a rolled die tumbling",
         [](Engine::Scene& scene, Engine::FrameLoop&, Host&) {
             auto& die = scene.CreateObject("Face0");
             auto& animator = die.AddComponent<Engine::Animator>();
             animator.SetBool(Render::DiceTumble::CONSUMED_KEY, false);
             auto& number = die.CreateChild("Number").AddComponent<Engine::Label>();
             auto& spin = die.CreateChild("SpinFace").AddComponent<Engine::Label>();
             auto& tumble = die.AddComponent<Render::DiceTumble>();
             tumble.face = &number;
             tumble.spinFace = &spin;
             tumble.animator = &animator;
             auto& hop = die.AddComponent<Motion>(MotionSet::Bounce(Render::DiceTumble::START_TRIGGER, 0.16f), &animator);
             number.SetText("5");
             return [&tumble, &animator, &hop] {
                 return std::to_string(tumble.IsSpinning()) +
                        std::to_string(animator.GetInteger(Render::DiceTumble::SPINNING_KEY)) + " " + Describe(hop);
             };
         }},
        {"a reward flying to its counter",
         [](Engine::Scene& scene, Engine::FrameLoop&, Host&) {
             auto& page = scene.CreateObject("BoardPage");
             page.rect.SetRect(0, 0, 720, 1280);
             auto& counter = page.CreateChild("Coins");
             counter.rect.SetRect(600, 20, 80, 40);
             auto& flights = page.CreateChild("RewardFlights");
             auto& flight = flights.AddComponent<Render::RewardFlight>();
             auto& flyer = flights.CreateChild("Flyer");
             flight.flyers = {&flyer.AddComponent<Engine::Image>()};
             flyer.SetActive(false);
             flight.targets = {{"", &counter}};
             auto& tile = page.CreateChild("Tile");
             tile.rect.SetRect(100, 600, 90, 90);
             auto& animator = tile.AddComponent<Engine::Animator>();
             auto& icon = tile.CreateChild("Icon").AddComponent<Engine::Image>();
             icon.sprite = "coin";
             auto& source = tile.AddComponent<Render::FlightSource>();
             source.animator = &animator;
             source.icon = &icon;
             // The collect comes a frame after the tile has taken its place.
             scene.CreateObject("Collector").AddComponent<Host>().StartRoutine(
                 AfterSeconds(0, [&animator] { animator.SetTrigger("Damping"); }));
             return [&flight, &flyer] { return std::to_string(flight.Flying()) + std::to_string(flyer.activeSelf()); };
         }},
        {"a tween and a shake",
         [](Engine::Scene&, Engine::FrameLoop&, Host& host) {
             auto value = std::make_shared<float>(0);
             auto offset = std::make_shared<Engine::Vec2>(Engine::Vec2{1, 1});
             host.StartRoutine(Tween::Tweener::Value(0, 10, 0.7, Tween::Ease::OUT_QUAD, [value](float v) { *value = v; }));
             host.StartRoutine(Tween::Tweener::Shake(0.5, 8, 20, [offset](Engine::Vec2 o) { *offset = o; }, 3));
             // Between their ends the values are only redrawn; the ends are what the game could wait for.
             return [value, offset] {
                 return std::to_string(*value == 10) + std::to_string(offset->x == 0 && offset->y == 0);
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Played stepped = Play(c, false);
        const Played jumped = Play(c, true);
        ASSERT_EQ(stepped.seen.size(), 120u);
        std::set<std::string> distinct;
        for (const auto& [frame, seen] : stepped.seen) distinct.insert(seen);
        EXPECT_GE(distinct.size(), 2u) << "nothing moved";
        for (const auto& [frame, seen] : jumped.seen) {
            ASSERT_TRUE(stepped.seen.count(frame));
            EXPECT_EQ(seen, stepped.seen.at(frame)) << "frame " << frame;
        }
        EXPECT_EQ(jumped.seen.rbegin()->first, stepped.seen.rbegin()->first);
        EXPECT_LE(jumped.visited, 8) << "the frames while it moved were run, not passed over";
    }
}

TEST(MotionTimeJumpTest, TheNextEndIsTheNearestMotionStillUnderWay) {
    Engine::Scene scene;
    scene.MakeCurrent();
    Engine::FrameLoop loop(scene);
    auto& a = scene.CreateObject("A");
    auto& aAnimator = a.AddComponent<Engine::Animator>();
    auto& aMotion = a.AddComponent<Motion>(MotionSet::FadeWhile("on"));  // 0.2 s
    auto& b = scene.CreateObject("B");
    auto& bAnimator = b.AddComponent<Engine::Animator>();
    b.AddComponent<Motion>(MotionSet::Popup());  // 0.22 s
    loop.Step();
    EXPECT_EQ(Motion::NextEnd(scene), std::numeric_limits<double>::infinity()) << "nothing moves yet";

    aAnimator.SetBool("on", true);
    bAnimator.SetBool("isOpened", true);
    loop.Step();
    const double first = Motion::NextEnd(scene);
    // It began with the frame that saw the change, a step ago.
    EXPECT_NEAR(first - scene.time().unscaledTime, 0.2 - Engine::FrameLoop::kDefaultStep, 1e-6);
    loop.StepFrames(2);
    EXPECT_FALSE(aMotion.IsAtRest());
    // No frame in between: the clock alone brings the motion to rest, and the next end is the other's.
    EXPECT_EQ(loop.SkipQuietFrames(10), 10);
    EXPECT_TRUE(aMotion.IsAtRest());
    EXPECT_FLOAT_EQ(aMotion.Alpha(), 1);
    EXPECT_GT(Motion::NextEnd(scene), first);
    loop.RunFor(0.1);
    EXPECT_EQ(Motion::NextEnd(scene), std::numeric_limits<double>::infinity());
}

}  // namespace
