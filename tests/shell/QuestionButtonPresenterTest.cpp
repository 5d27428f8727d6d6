/*
 * Clicks a question button twice and checks that each click puts one toast event on the global
 * stream, carrying the text key itself and not the translated text.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "ShellScene.h"
#include "core/GlobalEventStream.h"
#include "engine/Button.h"
#include "shell/QuestionButtonPresenter.h"

namespace {

TEST(QuestionButtonPresenterTest, EachClickRaisesTheToastEventWithItsKey) {
    ShellTest::ShellScene shell;
    std::vector<std::string> raised;
    auto listening = Mirel_Utils::GlobalEventStream::OnAsObservable().Subscribe([&](const Mirel_Utils::EventData& e) {
        // A toast event whose value is not a std::string would make this any_cast throw.
        if (e.eventName == "OnToastEvent") raised.push_back(std::any_cast<std::string>(e.value));
    });
    auto& object = shell.scene.CreateObject("Question");
    auto& button = object.AddComponent<Engine::Button>();
    object.AddComponent<App::QuestionButtonPresenter>().toastTextKey = "TIP_B";
    ASSERT_TRUE(button.Click());
    ASSERT_TRUE(button.Click());
    EXPECT_EQ(raised, (std::vector<std::string>{"TIP_B", "TIP_B"}));
    // Stops the listener before raised, which it captures by reference, goes away.
    listening.Dispose();
}

}  // namespace
