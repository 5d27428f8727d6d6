/*
 * Checks that a vibration request reaches the scene's motor only while the app state has the
 * setting on, and that a scene with no motor and no app state still gets a silent device that
 * counts the request.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/AppState.h"
#include "engine/Scene.h"
#include "platform/SilentVibration.h"
#include "services/VibeUtils.h"
#include "stage/StageScene.h"

namespace {

using Mirel_Utils::VibeUtils;

TEST(VibeUtilsTest, VibratesOnlyWhileTheSettingIsOn) {
    StageTest::StageScene stage;
    auto motor = std::make_shared<Platform::SilentVibration>();
    stage.scene.services().Set<Platform::Vibration>(motor);
    struct Case {
        bool active;
        int vibrations;
    } cases[] = {{true, 1}, {false, 0}, {true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active);
        // The cases share one motor, so its count restarts at 0 each time. The third case shows
        // that switching off can be undone.
        motor->count = 0;
        stage.appState->SetIsVibeActive(c.active);
        VibeUtils::Vibrate();
        EXPECT_EQ(motor->count, c.vibrations);
    }
}

TEST(VibeUtilsTest, ASceneWithoutAMotorGetsASilentOne) {
    Engine::Scene scene;
    VibeUtils::Vibrate();
    auto device = std::dynamic_pointer_cast<Platform::SilentVibration>(VibeUtils::Device());
    ASSERT_TRUE(device);
    EXPECT_EQ(device->count, 1) << "no AppState in the scene: the vibration is not switched off";
}

}  // namespace
