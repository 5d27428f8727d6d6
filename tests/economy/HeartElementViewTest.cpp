/*
 * Checks the heart view on its own, with no presenter to feed it. TimerText is called as a plain
 * function, UpdateView sets the count and the empty mark, and the timer label is redrawn by the
 * frame from targetTimeStamp and the scene's clock. The tests write the target straight into that
 * field, where -1 means that there is nothing to wait for.
 */
#include "shell/common/HeartElementView.h"

#include <gtest/gtest.h>

#include "EconomyScene.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace {

using App::HeartElementView;

TEST(HeartElementViewTimer, ReadsFullOrMinutesAndSeconds) {
    struct Case {
        int64_t target;
        int64_t now;
        const char* text;
    };
    // The -1 has to be told apart before the subtraction, since -1 - 1000 would otherwise read
    // "00:00" like other past targets. Minutes do not roll over into hours: 7000 - 1000 leaves
    // 6000 s, "100:00".
    const Case cases[] = {
        {-1, 1000, "FULL"},
        {1125, 1000, "02:05"},
        {7000, 1000, "100:00"},
        {1059, 1000, "00:59"},
        {1060, 1000, "01:00"},
        {4599, 1000, "59:59"},
        // Due but not yet credited by the refill: nothing is left to wait for.
        {1000, 1000, "00:00"},
        {990, 1000, "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target << " now " << c.now);
        EXPECT_EQ(HeartElementView::TimerText(c.target, c.now), c.text);
    }
}

class HeartElementViewTest : public ::testing::Test {
protected:
    HeartElementViewTest() {
        auto& object = world.scene.CreateObject("Heart");
        view = &object.AddComponent<HeartElementView>();
        view->countText = &object.CreateChild("Count").AddComponent<Engine::Label>();
        view->timerText = &object.CreateChild("Timer").AddComponent<Engine::Label>();
        view->emptyIcon = &object.CreateChild("Empty");
    }

    EconomyTest::EconomyScene world;
    HeartElementView* view = nullptr;
};

TEST_F(HeartElementViewTest, ShowsTheCountAndTheEmptyMarkOnlyWithoutHearts) {
    struct Case {
        int32_t heart;
        bool empty;
    };
    // A count below zero is marked as empty too, while the label shows the number as it is.
    for (const Case c : {Case{5, false}, Case{1, false}, Case{0, true}, Case{-1, true}}) {
        SCOPED_TRACE(c.heart);
        view->UpdateView(c.heart);
        EXPECT_EQ(view->countText->text(), std::to_string(c.heart));
        EXPECT_EQ(view->emptyIcon->activeSelf(), c.empty);
    }
}

TEST_F(HeartElementViewTest, TimerFollowsTheGameClockEveryFrame) {
    world.Frames(1);
    EXPECT_EQ(view->timerText->text(), "FULL");

    // No UpdateView follows; the frame alone redraws the timer. 125 s read "02:05", and once the
    // clock has moved by 65 s the remaining 60 read "01:00".
    view->targetTimeStamp = EconomyTest::kNow + 125;
    world.Frames(1);
    EXPECT_EQ(view->timerText->text(), "02:05");

    world.clock->Advance(65);
    world.Frames(1);
    EXPECT_EQ(view->timerText->text(), "01:00");

    view->targetTimeStamp = -1;
    world.Frames(1);
    EXPECT_EQ(view->timerText->text(), "FULL");
}

}  // namespace
