/*
 * Checks the status bar that shows stage name, hit points, level and credit of the hero, and above
 * all when a value is animated. The fixture builds the four views by hand and hands them to the
 * presenter while the bar is inactive. Activation shows the current values without motion; later
 * changes arrive on a loop step and animate according to their direction. Animations are observed
 * as trigger counts on each view's animator.
 */
#include <gtest/gtest.h>

#include <functional>

#include "shell/common/HpElementView.h"
#include "shell/common/LevelElementView.h"
#include "engine/Animator.h"
#include "engine/Label.h"
#include "shell/common/CreditElementView.h"
#include "shell/common/StageNameElementView.h"
#include "stage/InGameStatusPresenter.h"
#include "stage/StageScene.h"

namespace {

class InGameStatusPresenterTest : public ::testing::Test {
protected:
    StageTest::StageScene stage;
    Engine::GameObject& bar = stage.scene.CreateObject("StatusBar");
    App::StageNameElementView* nameView = nullptr;
    App::HpElementView* hpView = nullptr;
    App::LevelElementView* levelView = nullptr;
    App::CreditElementView* creditView = nullptr;
    Engine::GameObject* hpMask = nullptr;

    void SetUp() override {
        // Off during construction, so the presenter first activates when a test says so, with its
        // views assigned and the hero's values set.
        bar.SetActive(false);
        auto& name = bar.CreateChild("StageName");
        nameView = &name.AddComponent<App::StageNameElementView>();
        nameView->stageText = &name.AddComponent<Engine::Label>();
        auto& hp = bar.CreateChild("Hp");
        hpView = &hp.AddComponent<App::HpElementView>();
        hpView->hpText = &hp.AddComponent<Engine::Label>();
        hpView->animator = &hp.AddComponent<Engine::Animator>();
        hpMask = &hp.CreateChild("Mask");
        // The view resizes this rectangle to draw the bar, so the test can read the width from the
        // mask object.
        hpView->mask = &hpMask->rect;
        auto& level = bar.CreateChild("Level");
        levelView = &level.AddComponent<App::LevelElementView>();
        levelView->levelText = &level.AddComponent<Engine::Label>();
        levelView->animator = &level.AddComponent<Engine::Animator>();
        auto& credit = bar.CreateChild("Credit");
        creditView = &credit.AddComponent<App::CreditElementView>();
        creditView->creditText = &credit.AddComponent<Engine::Label>();
        creditView->animator = &credit.AddComponent<Engine::Animator>();
        auto& presenter = bar.AddComponent<App::InGameStatusPresenter>();
        presenter.nameView = nameView;
        presenter.hpView = hpView;
        presenter.levelView = levelView;
        presenter.creditView = creditView;
    }

    // These counts only grow over the life of a view, so a test that makes several changes has to
    // compare before and after.
    int HpAnimations() const { return hpView->animator->TriggerCount("Damping"); }
    int LevelAnimations() const { return levelView->animator->TriggerCount("Damping"); }
    int CreditAnimations() const { return creditView->animator->TriggerCount("Damping"); }
};

TEST_F(InGameStatusPresenterTest, FirstValuesAfterActivationAreShownWithoutAnimation) {
    stage.hero->SetStage(3);
    stage.hero->SetHp(40);
    stage.hero->SetLevel(3);
    stage.hero->SetCredit(5);
    bar.SetActive(true);
    // The model counts stages from 0 and the label from 1, so stage 3 reads "Stage 4".
    EXPECT_EQ(nameView->stageText->text(), "Stage 4");
    EXPECT_EQ(hpView->hpText->text(), "40");
    // The mask's width is the share of hit points of a full width of 112: 40 of 100 gives 44.8.
    EXPECT_FLOAT_EQ(hpMask->rect.sizeDelta.x, 112.0f * 40 / 100);
    EXPECT_EQ(levelView->levelText->text(), "3");
    EXPECT_EQ(creditView->creditText->text(), "5");
    EXPECT_EQ(HpAnimations() + LevelAnimations() + CreditAnimations(), 0);

    // Values changed while the bar was hidden are a new first value, not a change.
    bar.SetActive(false);
    stage.hero->SetLevel(9);
    stage.hero->SetHp(10);
    // Lets the changes be delivered while the bar is hidden; the step after activation would then
    // expose an animation that comes late.
    stage.loop.Step();
    bar.SetActive(true);
    stage.loop.Step();
    EXPECT_EQ(levelView->levelText->text(), "9");
    EXPECT_EQ(HpAnimations() + LevelAnimations() + CreditAnimations(), 0);
}

TEST_F(InGameStatusPresenterTest, ChangesAnimateByTheirDirection) {
    // The cases run in sequence on one hero, each starting from the values the last one left. Hit
    // points animate both ways (100 to 70 and back), level and credit only when they rise, and
    // setting the present value again does nothing.
    const struct {
        const char* name;
        std::function<void(App::InGameUserModel&)> change;
        int hp, level, credit;  // animations expected
    } cases[] = {
        {"level rises", [](auto& h) { h.SetLevel(2); }, 0, 1, 0},
        {"level reset for the next stage", [](auto& h) { h.SetLevel(1); }, 0, 0, 0},
        {"hp falls", [](auto& h) { h.SetHp(70); }, 1, 0, 0},
        {"hp rises", [](auto& h) { h.SetHp(100); }, 1, 0, 0},
        {"hp set to what it was", [](auto& h) { h.SetHp(100); }, 0, 0, 0},
        {"credit rises", [](auto& h) { h.SetCredit(2); }, 0, 0, 1},
        {"credit spent", [](auto& h) { h.SetCredit(1); }, 0, 0, 0},
        {"all at once", [](auto& h) { h.SetLevel(4); h.SetHp(20); h.SetCredit(6); }, 1, 1, 1},
    };
    bar.SetActive(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the change, so each case is judged by its own triggers only.
        const int hp = HpAnimations(), level = LevelAnimations(), credit = CreditAnimations();
        c.change(*stage.hero);
        // One step delivers whatever the case changed; the last case changes three values in the
        // same frame and each must still animate once.
        stage.loop.Step();
        EXPECT_EQ(HpAnimations() - hp, c.hp);
        EXPECT_EQ(LevelAnimations() - level, c.level);
        EXPECT_EQ(CreditAnimations() - credit, c.credit);
    }
    // Level fell and credit was spent without motion along the way; the labels must nevertheless
    // end on the values of the last case.
    EXPECT_EQ(hpView->hpText->text(), "20");
    EXPECT_EQ(levelView->levelText->text(), "4");
    EXPECT_EQ(creditView->creditText->text(), "6");
}

}  // namespace
