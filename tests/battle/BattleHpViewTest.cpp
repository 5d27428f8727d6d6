/*
 * Checks that a hit point gauge sizes its frame from the maximum and its fill mask from the
 * current value. Gauge builds a view with its rects and labels in a scene of its own; the table
 * test sets the view up at full health, updates the value and lets frames run before measuring.
 */
#include <gtest/gtest.h>

#include "battle/BattleHpView.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace {

struct Gauge {
    Engine::Scene scene;
    // Declared after scene, because members are initialised in order and the loop takes the scene.
    Engine::FrameLoop loop{scene};
    App::BattleHpView* view = nullptr;
    Engine::GameObject* base = nullptr;
    Engine::GameObject* mask = nullptr;

    Gauge() {
        auto& object = scene.CreateObject("Gauge");
        view = &object.AddComponent<App::BattleHpView>();
        base = &object.CreateChild("Base");
        mask = &object.CreateChild("Mask");
        view->gaugeBase = &base->rect;
        view->gaugeFillFront = &object.CreateChild("Front").rect;
        view->gaugeFillFrontMask = &mask->rect;
        view->textMeshName = &object.CreateChild("Name").AddComponent<Engine::Label>();
        view->textMeshHp = &object.CreateChild("Hp").AddComponent<Engine::Label>();
    }
};

TEST(BattleHpViewTest, GaugeFollowsTheHitPointsWithinItsFrame) {
    struct Case {
        const char* name;
        float maxHp, hp;
        // The fill is the share of hit points times the frame less 4: 250 of 500 in a frame of 400
        // gives 0.5 * 396 = 198.
        float frame, fill;
        const char* number;
    } cases[] = {
        {"hero at full", 100, 100, 200, 196, "100"},
        {"hero halved", 100, 50, 200, 98, "50"},
        {"large villain: frame capped at 400", 500, 250, 400, 198, "250"},
        {"knocked below zero: empty, not reversed", 100, -20, 200, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Gauge g;
        g.view->SetupView("Hero", c.maxHp, c.maxHp);
        g.view->UpdateView(c.hp);
        g.loop.RunFor(0.6);
        EXPECT_FLOAT_EQ(g.base->rect.sizeDelta.x, c.frame);
        EXPECT_NEAR(g.mask->rect.sizeDelta.x, c.fill, 0.01);
        EXPECT_EQ(g.view->textMeshHp->text(), c.number);
        EXPECT_EQ(g.view->textMeshName->text(), "Hero");
    }
}

}  // namespace
