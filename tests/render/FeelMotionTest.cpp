#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Animator.h"
#include "engine/DisplaySettings.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "render/DiceTumble.h"
#include "render/HitNumber.h"
#include "render/Motion.h"

namespace {

using Render::DiceTumble;
using Render::Motion;
using Render::MotionSet;

// A die as the board page builds it: the real number, the spin face, the tumble and the hop.
class FeelMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        animator = &die.AddComponent<Engine::Animator>();
        animator->SetBool(DiceTumble::CONSUMED_KEY, true);
        number = &die.CreateChild("Number").AddComponent<Engine::Label>();
        number->SetText("-1");
        spin = &die.CreateChild("SpinFace").AddComponent<Engine::Label>();
        tumble = &die.AddComponent<DiceTumble>();
        tumble->face = number;
        tumble->spinFace = spin;
        tumble->animator = animator;
        hop = &die.AddComponent<Motion>(MotionSet::Bounce(DiceTumble::START_TRIGGER, 0.16f), animator);
        loop.Step();
    }
    // What the presenter does on a roll.
    void Roll(const char* face) {
        number->SetText(face);
        animator->SetBool(DiceTumble::CONSUMED_KEY, false);
    }

    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    Engine::GameObject& die = scene.CreateObject("Face0");
    Engine::Animator* animator = nullptr;
    Engine::Label* number = nullptr;
    Engine::Label* spin = nullptr;
    DiceTumble* tumble = nullptr;
    Motion* hop = nullptr;
};

TEST_F(FeelMotionTest, ARolledDieSpinsThroughOtherFacesThenSettlesWhileItsLabelKeepsTheRoll) {
    Roll("4");
    loop.Step();
    ASSERT_TRUE(tumble->IsSpinning());
    EXPECT_EQ(animator->GetInteger(DiceTumble::SPINNING_KEY), 1);
    std::set<std::string> faces;
    bool hopped = false;
    for (int i = 0; i < 20 && tumble->IsSpinning(); ++i) {
        faces.insert(spin->text());
        EXPECT_NE(spin->text(), "4") << "the spin never shows the rolled face";
        EXPECT_EQ(number->text(), "4") << "the die's own label keeps the roll for rules and tests";
        hopped = hopped || hop->Scale().x != 1.0f;
        loop.RunFor(0.02);
    }
    EXPECT_GE(faces.size(), 3u) << "the faces change during the spin";
    EXPECT_TRUE(hopped) << "the die hops while it spins";
    loop.RunFor(0.6);
    EXPECT_FALSE(tumble->IsSpinning());
    EXPECT_EQ(animator->GetInteger(DiceTumble::SPINNING_KEY), 0) << "the real face shows again";
    EXPECT_FLOAT_EQ(hop->Scale().x, 1.0f) << "and the die is still";

    // Selecting or unselecting an unchanged die is no roll.
    loop.Step();
    EXPECT_FALSE(tumble->IsSpinning());
}

TEST_F(FeelMotionTest, WithReducedMotionNothingSpinsHopsOrFadesIn) {
    Engine::DisplaySettings::SetReducedMotion(scene, true);
    Roll("6");
    loop.Step();
    EXPECT_FALSE(tumble->IsSpinning());
    EXPECT_EQ(animator->GetInteger(DiceTumble::SPINNING_KEY), 0);
    EXPECT_FLOAT_EQ(hop->Scale().x, 1.0f);

    auto& popup = scene.CreateObject("Popup");
    auto& popupAnimator = popup.AddComponent<Engine::Animator>();
    auto& shown = popup.AddComponent<Motion>(MotionSet::Popup());
    loop.Step();
    popupAnimator.SetBool("isOpened", true);
    loop.Step();
    EXPECT_FLOAT_EQ(shown.Alpha(), 1.0f) << "a popup is there at once";
    EXPECT_FLOAT_EQ(shown.Scale().x, 1.0f);
}

TEST_F(FeelMotionTest, AHitFloatsItsDamageUpAndIsUnseenBetweenHits) {
    auto& fighter = scene.CreateObject("Villain");
    auto& fighterAnimator = fighter.AddComponent<Engine::Animator>();
    auto& number = fighter.CreateChild("HitNumber");
    auto& text = number.AddComponent<Engine::Label>();
    auto& motion = number.AddComponent<Motion>(MotionSet::FloatUp("Hit", 80, 0.8f), &fighterAnimator);
    auto& view = number.AddComponent<Render::HitNumber>();
    view.animator = &fighterAnimator;
    view.text = &text;
    loop.Step();
    EXPECT_TRUE(motion.IsHidden()) << "no number before a hit";

    const struct {
        float damage;
        const char* shown;
    } hits[] = {{12.0f, "-12"}, {6.5f, "-7"}, {0.25f, "-1"}};
    for (const auto& hit : hits) {
        SCOPED_TRACE(hit.shown);
        fighterAnimator.SetFloat(Render::HitNumber::DAMAGE_KEY, hit.damage);
        fighterAnimator.SetTrigger("Hit");
        loop.Step();
        EXPECT_EQ(text.text(), hit.shown);
        EXPECT_FALSE(motion.IsHidden());
        loop.RunFor(0.4);
        EXPECT_LT(motion.Offset().y, -40) << "it rises";
        EXPECT_LT(motion.Alpha(), 1) << "and fades";
        loop.RunFor(0.5);
        EXPECT_TRUE(motion.IsHidden());
    }
}

}  // namespace
