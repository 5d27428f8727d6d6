/*
 * Checks that animation events handed to the setter change the parameters of the animator on the
 * same object, and that callback events are passed on to a state machine component beside it when
 * there is one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ObservableStateCallbackMachine.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "shell/AnimationPrameterSetter.h"

namespace {

using Mirel_Utils::AnimationEvent;
using Mirel_Utils::AnimationPrameterSetter;

TEST(AnimationPrameterSetterTest, EventsSetTheNeighbouringAnimatorsParameters) {
    Engine::Scene scene;
    auto& object = scene.CreateObject("Cover");
    auto& animator = object.AddComponent<Engine::Animator>();
    auto& setter = object.AddComponent<AnimationPrameterSetter>();

    // Every event carries both the integer 3 and the float 0.75, so a method that read the wrong
    // field would store a visibly different value.
    setter.SetInteger(AnimationEvent{"Phase", 3, 0.75f});
    setter.SetFloat(AnimationEvent{"Speed", 3, 0.75f});
    setter.SetTrigger(AnimationEvent{"Close", 3, 0.75f});
    EXPECT_EQ(animator.GetInteger("Phase"), 3);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.75f);
    EXPECT_EQ(animator.TriggerCount("Close"), 1);
}

TEST(AnimationPrameterSetterTest, CallbackEventsReachTheEventMachineWhenThereIsOne) {
    Engine::Scene scene;
    auto& object = scene.CreateObject("Cover");
    object.AddComponent<Engine::Animator>();
    auto& setter = object.AddComponent<AnimationPrameterSetter>();
    setter.TriggerCallbackEvent(AnimationEvent{"Covered"});  // no machine yet: nothing happens

    // The machine arrives after the setter has already handled an event, so the setter must not
    // remember that none was there. The earlier event is not replayed either: only one is heard.
    auto& machine = object.AddComponent<App::ObservableStateCallbackMachine>();
    std::vector<std::string> heard;
    auto subscription = machine.OnAnimatorEventAsObservable().Subscribe([&](const std::string& e) { heard.push_back(e); });
    setter.TriggerCallbackEvent(AnimationEvent{"Covered"});
    EXPECT_EQ(heard, std::vector<std::string>{"Covered"});
    subscription.Dispose();
}

}  // namespace
