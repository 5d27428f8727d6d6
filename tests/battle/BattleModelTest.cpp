/*
 * Checks that a battle model can roll from the moment it is added to an object, and that both of
 * its injected parts can be replaced but not with empty pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "battle/BattleModel.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "stage/FakeRandom.h"

namespace {

TEST(BattleModelTest, StartsWithARandomSourceOfItsOwnAndTakesInjectedOnes) {
    Engine::Scene scene;
    auto& model = scene.CreateObject("Battle").AddComponent<App::BattleModel>();
    // Both bounds count as valid results, so 1 and 6 themselves pass.
    for (int draw = 0; draw < 20; ++draw) {
        const int32_t value = model.RandomGenerator().GetRandom(1, 6);
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 6);
    }
    EXPECT_EQ(model.Subject(), nullptr);

    auto subject = std::make_shared<App::ChangeSubject>();
    model.Injection(subject);
    EXPECT_EQ(model.Subject(), subject);
    auto fixed = std::make_shared<StageTest::FakeRandom>();
    model.Injection(std::shared_ptr<App::Service::IRandomGenerateService>(fixed));
    // Comparing addresses proves the model now uses this very object.
    EXPECT_EQ(&model.RandomGenerator(), fixed.get());

    // The empty pointers are typed because a bare nullptr would fit either overload.
    EXPECT_THROW(model.Injection(App::ChangeSubjectPtr{}), std::logic_error);
    EXPECT_THROW(model.Injection(std::shared_ptr<App::Service::IRandomGenerateService>{}), std::logic_error);
}

}  // namespace
