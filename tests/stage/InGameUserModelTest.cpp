/*
 * Checks the model that holds the hero's numbers during play: its starting values, its setters,
 * the reset and the injected collaborators. The fixture puts the model in a scene, hands it a
 * change subject and counts what that subject emits, so a test zeroes the counter just before the
 * call it measures. Remote values go into the services of the same scene, where the reset finds
 * its roll counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Scene.h"
#include "platform/EmbeddedRemoteConfigService.h"
#include "stage/FakeRandom.h"
#include "stage/model/InGameUserModel.h"

namespace {

using App::InGameUserModel;

class InGameUserModelTest : public ::testing::Test {
protected:
    Engine::Scene scene;
    App::ChangeSubjectPtr subject = std::make_shared<App::ChangeSubject>();
    // Members are initialised in declaration order, so the scene has to stay above the reference
    // that is created from it.
    InGameUserModel& hero = scene.CreateObject("InGameUser").AddComponent<InGameUserModel>();
    int changes = 0;
    Rx::CompositeDisposable subs;

    void SetUp() override {
        hero.Injection(subject);
        // The subject carries no value, so the counter tells how often something changed but not
        // which property it was.
        subs.Add(subject->Subscribe([this](const Rx::Unit&) { ++changes; }));
    }

    void GiveRemoteConfig(const nlohmann::json& values) {
        scene.services().Set<Platform::RemoteConfigService>(
            std::make_shared<Platform::EmbeddedRemoteConfigService>(values, scene.dispatcher(), true));
    }
};

TEST_F(InGameUserModelTest, StartsAsAFreshHero) {
    // A scene of its own gives a model that never had Injection called, so the generator found
    // below was not supplied by the test.
    Engine::Scene fresh;
    auto& model = fresh.CreateObject("InGameUser").AddComponent<InGameUserModel>();
    EXPECT_EQ(model.World(), 0);
    EXPECT_EQ(model.Stage(), 0);
    EXPECT_EQ(model.Level(), 1);
    EXPECT_EQ(model.Hp(), 100);
    EXPECT_EQ(model.Credit(), 0);
    EXPECT_EQ(model.Attack(), 0);
    EXPECT_EQ(model.VillainBuff(), 0);
    EXPECT_EQ(model.RemainingCount(), 5);
    EXPECT_NE(model.randomGenerator, nullptr);
}

TEST_F(InGameUserModelTest, HpIsClampedToZeroToHundred) {
    const struct {
        int32_t set;
        int32_t stored;
    } cases[] = {{-5, 0}, {0, 0}, {55, 55}, {100, 100}, {150, 100}, {INT32_MAX, 100}, {INT32_MIN, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        changes = 0;
        hero.SetHp(c.set);
        EXPECT_EQ(hero.Hp(), c.stored);
        // One notification is due even if the stored value stays the same: 150 after 100 is
        // clamped to 100 again and still counts as a change.
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(InGameUserModelTest, EverySetterStoresAsGivenAndNotifies) {
    const struct {
        const char* name;
        std::function<void(int32_t)> set;
        std::function<int32_t()> get;
    } properties[] = {
        {"World", [&](int32_t v) { hero.SetWorld(v); }, [&] { return hero.World(); }},
        {"Stage", [&](int32_t v) { hero.SetStage(v); }, [&] { return hero.Stage(); }},
        {"Level", [&](int32_t v) { hero.SetLevel(v); }, [&] { return hero.Level(); }},
        {"Credit", [&](int32_t v) { hero.SetCredit(v); }, [&] { return hero.Credit(); }},
        {"Attack", [&](int32_t v) { hero.SetAttack(v); }, [&] { return hero.Attack(); }},
        {"VillainBuff", [&](int32_t v) { hero.SetVillainBuff(v); }, [&] { return hero.VillainBuff(); }},
        {"RemainingCount", [&](int32_t v) { hero.SetRemainingCount(v); }, [&] { return hero.RemainingCount(); }},
    };
    for (const auto& p : properties) {
        SCOPED_TRACE(p.name);
        // Both values lie outside the 0 to 100 range of the hit points, so a clamp added to one of
        // these setters would show up here.
        for (int32_t v : {-3, 250}) {
            changes = 0;
            p.set(v);
            EXPECT_EQ(p.get(), v);
            EXPECT_EQ(changes, 1);
        }
    }
}

TEST_F(InGameUserModelTest, ResetStatusTakesTheWorldsRollsFromTheRemoteList) {
    // The list travels as a string that itself holds JSON, not as a JSON array.
    GiveRemoteConfig({{"BASE_ROLL_COUNT_LIST", "[5, 6, 7]"}});
    const struct {
        int32_t world;
        int32_t rolls;
    } cases[] = {{0, 5}, {1, 6}, {2, 7}, {5, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        hero.SetWorld(c.world);
        // Each value is first moved away from what the reset should leave, so an untouched
        // property cannot pass by chance.
        hero.SetStage(4);
        hero.SetLevel(7);
        hero.SetHp(12);
        hero.SetCredit(9);
        hero.SetAttack(30);
        hero.SetVillainBuff(40);
        hero.SetRemainingCount(0);
        hero.ResetStatus();
        EXPECT_EQ(hero.Level(), 1);
        EXPECT_EQ(hero.Hp(), 100);
        EXPECT_EQ(hero.Credit(), 0);
        EXPECT_EQ(hero.Attack(), 0);
        EXPECT_EQ(hero.RemainingCount(), c.rolls);
        EXPECT_EQ(hero.VillainBuff(), 0);
        EXPECT_EQ(hero.World(), c.world);  // set by the stage set-up, not reset
        EXPECT_EQ(hero.Stage(), 4);
    }
}

TEST_F(InGameUserModelTest, InjectionReplacesAndRefusesNull) {
    auto generator = std::make_shared<StageTest::FakeRandom>();
    hero.Injection(std::shared_ptr<App::Service::IRandomGenerateService>(generator));
    EXPECT_EQ(hero.randomGenerator, generator);
    // The empty pointers are typed to pick the overload; a bare nullptr would fit both.
    EXPECT_THROW(hero.Injection(App::ChangeSubjectPtr()), std::logic_error);
    EXPECT_THROW(hero.Injection(std::shared_ptr<App::Service::IRandomGenerateService>()), std::logic_error);
}

}  // namespace
