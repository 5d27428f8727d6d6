#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "persistence/SignInManager.h"
#include "platform/LocalAuthService.h"

namespace {

using App::SignInManager;

class SignInManagerTest : public ::testing::Test {
protected:
    SignInManagerTest() {
        folder = std::filesystem::temp_directory_path() /
                 (std::string("dw-signin-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auth = std::make_shared<Platform::LocalAuthService>(folder, scene.dispatcher());
        scene.services().Set<Platform::AuthService>(auth);
        manager = SignInManager::Instance();
        subscription = manager->Init().Subscribe([this](SignInManager* m) { states.push_back(m->signedIn); });
        scene.dispatcher().Drain();
    }
    ~SignInManagerTest() override {
        subscription.Dispose();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    Engine::Scene scene;
    std::shared_ptr<Platform::LocalAuthService> auth;
    SignInManager* manager = nullptr;
    std::vector<bool> states;
    Rx::Disposable subscription;
};

TEST_F(SignInManagerTest, GuestSignInAndSignOutReachTheStreamOnce) {
    EXPECT_TRUE(states.empty()) << "nobody signed in and nobody was: nothing changed";
    Engine::LogCapture log;
    manager->AnonymousLogin();
    EXPECT_TRUE(manager->isPending);
    scene.dispatcher().Drain();
    EXPECT_FALSE(manager->isPending);
    ASSERT_EQ(states, (std::vector<bool>{true}));
    const std::string uid = manager->uid().value();
    EXPECT_TRUE(log.Contains("Signed in " + uid));
    EXPECT_TRUE(log.Contains("User signed in successfully:"));
    EXPECT_TRUE(manager->is_anonymous());

    manager->SignOut();
    scene.dispatcher().Drain();
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains("Signed out " + uid));
    EXPECT_FALSE(manager->uid());
}

TEST_F(SignInManagerTest, GoogleWithoutAProviderLeavesTheGuestAsItWas) {
    manager->AnonymousLogin();
    scene.dispatcher().Drain();
    const auto uid = manager->uid();
    manager->AnonymousToGoogleLogin();
    manager->GoogleLogin();
    scene.dispatcher().Drain();
    EXPECT_FALSE(manager->isPending) << "the login panel stays usable";
    EXPECT_EQ(manager->uid(), uid);
    EXPECT_EQ(states.size(), 1u);
}

TEST_F(SignInManagerTest, AppleWithoutAProviderLogsTheCancel) {
    Engine::LogCapture log;
    manager->AppleLogin();
    scene.dispatcher().Drain();
    EXPECT_FALSE(manager->isPending);
    EXPECT_TRUE(log.Contains("SignInWithCredentialAsync was canceled."));
}

}  // namespace
