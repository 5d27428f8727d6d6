/*
 * Checks the table that ties key names to actions: looking names up, replacing and removing
 * bindings, and what happens when a name is unknown or an action throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "render/KeyMap.h"

namespace {

TEST(KeyMapTest, TheGamesKeysResolveAndRunTheirActions) {
    Render::KeyMap keys;
    std::vector<std::string> pressed;
    // The action captures name by value because the loop variable is gone by the time a key is
    // pressed.
    for (const char* name : {"Space", "1", "6", "Left", "Right", "A", "D", "Escape", "F11"})
        ASSERT_TRUE(keys.Bind(name, [&pressed, name] { pressed.push_back(name); })) << name;
    EXPECT_TRUE(keys.Press("space")) << "names are case-insensitive";
    // The code for "a" finds the binding made as "A", and the action records the name it was bound
    // with.
    EXPECT_TRUE(keys.Press(Render::KeyMap::KeyCode("a")));
    EXPECT_FALSE(keys.Press("2"));
    EXPECT_EQ(pressed, (std::vector<std::string>{"Space", "A"}));
}

TEST(KeyMapTest, RebindingReplacesAndUnbindingRemoves) {
    Render::KeyMap keys;
    int first = 0, second = 0;
    keys.Bind("F11", [&] { ++first; });
    keys.Bind("F11", [&] { ++second; });
    keys.Press("F11");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    keys.Unbind("F11");
    EXPECT_FALSE(keys.IsBound("F11"));
    EXPECT_FALSE(keys.Press("F11"));
}

TEST(KeyMapTest, UnknownNamesAndFailingActionsAreLogged) {
    Engine::LogCapture log;
    Render::KeyMap keys;
    EXPECT_FALSE(keys.Bind("NotAKey", [] {}));
    EXPECT_FALSE(keys.Bind("", [] {}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::WARNING, "[KeyMap] unknown key \"NotAKey\""));
    keys.Bind("Escape", [] { throw std::runtime_error("boom"); });
    // True means that a bound action was found, not that it succeeded: the exception is caught and
    // logged, and does not reach the caller.
    EXPECT_TRUE(keys.Press("Escape"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "[KeyMap] key action failed: boom"));
}

}  // namespace
