#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneSingleton.h"

namespace {

class Counter : public App::SceneSingleton<Counter> {
public:
    int value = 0;
};

// Each scene has its own instance, whichever scene was asked last; a scene made after another one went
// (maybe at its address) starts without one.
TEST(SceneSingletonTest, EachSceneKeepsItsOwnInstanceWhicheverWasAskedLast) {
    Engine::Scene first;
    Counter* a = Counter::Instance();
    ASSERT_NE(a, nullptr);
    a->value = 1;
    Engine::Scene second;  // now current
    Counter* b = Counter::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->value, 0);
    for (int round = 0; round < 3; ++round) {
        first.MakeCurrent();
        EXPECT_EQ(Counter::Instance(), a);
        EXPECT_EQ(Counter::Existing(), a);
        second.MakeCurrent();
        EXPECT_EQ(Counter::Instance(), b);
    }

    // Gone in one scene: null there, the other's still there.
    second.DestroyImmediate(b->gameObject());
    EXPECT_EQ(Counter::Instance(), nullptr);
    EXPECT_TRUE(Counter::IsDestroyed());
    first.MakeCurrent();
    EXPECT_EQ(Counter::Instance(), a);
    EXPECT_FALSE(Counter::IsDestroyed());

    for (int i = 0; i < 4; ++i) {
        auto scene = std::make_unique<Engine::Scene>();
        EXPECT_EQ(Counter::Existing(), nullptr) << "a new scene has none";
        Counter* made = Counter::Instance();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->value, 0);
        made->value = 5;
    }
}

}  // namespace
