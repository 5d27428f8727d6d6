/*
 * Tests the hit point gauge on a bare scene, without the battle page. A helper wires the view's
 * parts by hand; each case sets a name and hit points, updates them and reads the frame width, the
 * fill width and the number shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "battle/BattleHpView.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace {

// The loop is built on the scene, so the scene has to be declared before it.
struct Gauge {
    Engine::Scene scene;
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
    // The frame is two units wide per maximum hit point, up to 400, and a full fill is 4 units
    // narrower. For 250 of 500 that makes a frame of 400 and a fill of 396 / 2 = 198.
    struct Case {
        const char* name;
        float maxHp, hp;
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
        // The fill moves over time, so its width is read after the movement has ended.
        g.loop.RunFor(0.6);
        EXPECT_FLOAT_EQ(g.base->rect.sizeDelta.x, c.frame);
        EXPECT_NEAR(g.mask->rect.sizeDelta.x, c.fill, 0.01);
        EXPECT_EQ(g.view->textMeshHp->text(), c.number);
        EXPECT_EQ(g.view->textMeshName->text(), "Hero");
    }
}

// An attack lands in shares (a quarter, a quarter, a half), so hit points go fractional; the gauge writes
// whole numbers, rounded up while the fighter stands.
TEST(BattleHpViewTest, HitPointsReadAsWholeNumbersAndZeroOnlyWhenDown) {
    // Any positive remainder counts as a whole point, so 0.00001 reads as 1. Not-a-number and
    // negative values read as 0, and 1e30 is held at the largest 64-bit integer.
    struct Case {
        double hp;
        const char* shown;
    } cases[] = {
        {100, "100"},   {77.5, "78"},     {37.75, "38"},   {37.25, "38"}, {37.750001, "38"}, {38.00001, "38"},
        {0.25, "1"},    {0.00001, "1"},   {0, "0"},        {-0.5, "0"},   {-20, "0"},
        {std::nan(""), "0"}, {1e30, "9223372036854775807"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        EXPECT_EQ(App::BattleHpView::HpText(c.hp), c.shown);
    }
    Gauge g;
    g.view->SetupView("Troll", 30, 30);
    EXPECT_EQ(g.view->textMeshHp->text(), "30");
    // The number changes without stepping the loop: the last of these values is exactly 29, and
    // 28.75 below rounds up to 29 again.
    for (float hp : {29.75f, 29.5f, 29.0f}) g.view->UpdateView(hp);
    EXPECT_EQ(g.view->textMeshHp->text(), "29");
    g.view->UpdateView(28.75f);
    EXPECT_EQ(g.view->textMeshHp->text(), "29");
}

}  // namespace
