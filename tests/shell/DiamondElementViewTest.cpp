/*
 * Checks that asking the view for its clicks throws a logic error when no button was wired to it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Scene.h"
#include "shell/common/DiamondElementView.h"

namespace {

TEST(DiamondElementViewTest, ClicksNeedAButton) {
    Engine::Scene scene;
    auto& view = scene.CreateObject("Diamond").AddComponent<App::DiamondElementView>();
    EXPECT_THROW(view.AsEventObservable(), std::logic_error);
}

}  // namespace
