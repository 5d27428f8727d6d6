/*
 * Sends named events with an optional value over the scene's global bus and checks who hears them.
 * DispatchEvent calls the current subscribers before it returns and keeps nothing for later ones,
 * so a listener has to be subscribed, and for a component active, at the moment of sending.
 * Listeners filter by eventName and must read the value with the type it was sent as.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <thread>
#include <vector>

#include "core/GlobalEventStream.h"
#include "engine/Component.h"
#include "engine/Scene.h"

namespace {

using Mirel_Utils::EventData;
using Mirel_Utils::GlobalEventStream;

// Shows toasts while active, as the tip toast does.
class ToastListener : public Engine::Component {
public:
    std::vector<std::string> shown;

protected:
    void OnEnable() override {
        // Subscribes anew on each activation, with AddTo tying the subscription to this component.
        // The any_cast accepts a std::string and nothing else, so senders wrap their text in one;
        // another type would throw.
        GlobalEventStream::OnAsObservable()
            .Where([](const EventData& e) { return e.eventName == "OnToastEvent"; })
            .Subscribe([this](const EventData& e) { shown.push_back(std::any_cast<std::string>(e.value)); })
            .AddTo(this);
    }
};

TEST(GlobalEventStreamTest, EventsReachTheCurrentSubscribersAtOnce) {
    Engine::Scene scene;
    std::vector<std::string> names;
    bool panelShown = false;
    auto subscription = GlobalEventStream::OnAsObservable().Subscribe([&](const EventData& e) {
        names.push_back(e.eventName);
        if (e.eventName == "OnLoginPanelEvent") panelShown = std::any_cast<bool>(e.value);
    });
    GlobalEventStream::DispatchEvent("OnToastEvent", std::string("TIP_TOAST_TEXT_WORLD_IS_LOCKED"));
    GlobalEventStream::DispatchEvent("OnLoginPanelEvent", true);
    // Sent without a value, which works here because the subscriber reads the value for the login
    // panel event alone.
    GlobalEventStream::DispatchEvent("Bare");
    EXPECT_EQ(names, (std::vector<std::string>{"OnToastEvent", "OnLoginPanelEvent", "Bare"}));
    EXPECT_TRUE(panelShown);
    subscription.Dispose();
}

TEST(GlobalEventStreamTest, InactiveListenersMissEventsAndNothingIsStored) {
    Engine::Scene scene;
    GlobalEventStream::DispatchEvent("OnToastEvent", std::string("before anyone listens"));
    auto& object = scene.CreateObject("TipToast");
    auto& toast = object.AddComponent<ToastListener>();
    EXPECT_TRUE(toast.shown.empty()) << "events are not stored";

    GlobalEventStream::DispatchEvent("OnToastEvent", std::string("A"));
    GlobalEventStream::DispatchEvent("OnLoginPanelEvent", false);
    object.SetActive(false);
    GlobalEventStream::DispatchEvent("OnToastEvent", std::string("B"));
    object.SetActive(true);
    GlobalEventStream::DispatchEvent("OnToastEvent", std::string("C"));
    // C appears once although the object was enabled twice, so the first subscription ended with
    // the deactivation instead of piling up.
    EXPECT_EQ(toast.shown, (std::vector<std::string>{"A", "C"}));
}

TEST(GlobalEventStreamTest, EachSceneHasItsOwnBus) {
    int heard = 0;
    {
        Engine::Scene first;
        // This subscription is not disposed of by hand. The count staying at 1 shows that it does
        // not reach into the second scene's bus.
        GlobalEventStream::OnAsObservable().Subscribe([&](const EventData&) { ++heard; });
        GlobalEventStream::DispatchEvent("OnToastEvent", std::string("first"));
    }
    Engine::Scene second;
    GlobalEventStream::DispatchEvent("OnToastEvent", std::string("second"));
    EXPECT_EQ(heard, 1);
}

TEST(GlobalEventStreamTest, ConcurrentFirstAccessMakesOneBus) {
    Engine::Scene scene;
    // Sized in advance so that each thread writes to its own element and the vector does not move
    // while they run.
    std::vector<GlobalEventStream*> seen(8, nullptr);
    std::vector<std::thread> threads;
    // The index is captured by copy, since the loop variable goes on changing while the threads
    // run.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &GlobalEventStream::Instance(); });
    // All threads must have finished before their results are compared.
    for (auto& t : threads) t.join();
    for (auto* bus : seen) EXPECT_EQ(bus, seen.front());
}

}  // namespace
