/*
 * Checks a toast presenter on its own in a small scene: a global event carries a text key, the
 * presenter puts the text in a label and fires an animator trigger, and a tap on the cover button
 * fires another. No animation is played out here; the tests count triggers and read the label.
 * Because the label and the counts persist between events, an ignored event shows up as values
 * that did not change.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "ShellScene.h"
#include "core/GlobalEventStream.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "shell/TipToastPresenter.h"

namespace {

using App::TipToastPresenter;
using Mirel_Utils::GlobalEventStream;

class TipToastPresenterTest : public ::testing::Test {
protected:
    TipToastPresenterTest() {
        auto& object = shell.scene.CreateObject("TipToast");
        // Kept inactive while the parts are added, so that the presenter has its label and button
        // before it is first activated.
        object.SetActive(false);
        animator = &object.AddComponent<Engine::Animator>();
        text = &object.CreateChild("Text").AddComponent<Engine::Label>();
        cover = &object.CreateChild("Cover").AddComponent<Engine::Button>();
        auto& presenter = object.AddComponent<TipToastPresenter>();
        presenter.textMesh = text;
        presenter.coverImage = cover;
        object.SetActive(true);
    }
    // Counts how often the toast was started, not whether it is visible now.
    int Shows() const { return animator->TriggerCount(TipToastPresenter::TRIGGER_KEY); }

    ShellTest::ShellScene shell;
    Engine::Animator* animator = nullptr;
    Engine::Label* text = nullptr;
    Engine::Button* cover = nullptr;
};

TEST_F(TipToastPresenterTest, EachToastEventShowsItsTextAndReplaysTheToast) {
    // Must exist before the first event, since the sound request is checked through the log at the
    // end.
    Engine::LogCapture capture;
    // The rows run in order on one toast, so the counts add up and the last two rows expect the
    // values of the row before them. A literal sits in std::any as const char*, a different type
    // from std::string, so both forms of key have a row.
    const struct {
        const char* what;
        std::any payload;
        std::string text;
        int shows;
    } steps[] = {
        {"a key", std::string("TIP_A"), "First tip", 1},
        {"a second toast at once replaces the first", std::string("TIP_B"), "Second tip", 2},
        {"a key from a literal", "TIP_A", "First tip", 3},
        {"a key the table lacks shows as itself", std::string("TIP_MISSING"), "TIP_MISSING", 4},
        {"a payload that is not a key is ignored", 42, "TIP_MISSING", 4},
        {"so is an empty payload", std::any{}, "TIP_MISSING", 4},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        GlobalEventStream::DispatchEvent(TipToastPresenter::EVENT_NAME, step.payload);
        EXPECT_EQ(text->text(), step.text);
        EXPECT_EQ(Shows(), step.shows);
    }
    EXPECT_TRUE(capture.Contains("SFX_REJECT")) << "the toast asks for its sound";
}

TEST_F(TipToastPresenterTest, OtherEventsAndInactiveToastsShowNothing) {
    GlobalEventStream::DispatchEvent("OnLoginPanelEvent", std::string("TIP_A"));
    EXPECT_EQ(Shows(), 0);
    // An inactive toast must not react even to its own event; the label still being empty at the
    // end covers both dispatches.
    animator->gameObject().SetActive(false);
    GlobalEventStream::DispatchEvent(TipToastPresenter::EVENT_NAME, std::string("TIP_A"));
    EXPECT_EQ(Shows(), 0);
    EXPECT_TRUE(text->text().empty());
}

TEST_F(TipToastPresenterTest, TappingTheToastLetsItGo) {
    GlobalEventStream::DispatchEvent(TipToastPresenter::EVENT_NAME, std::string("TIP_A"));
    ASSERT_TRUE(cover->Click());
    EXPECT_EQ(animator->TriggerCount(TipToastPresenter::DISAPPEAR_KEY), 1);
    // Still 1 from the event: the tap does not start the toast again.
    EXPECT_EQ(Shows(), 1);
}

}  // namespace
