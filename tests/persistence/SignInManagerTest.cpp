/*
 * Tests SignInManager against two auth services: a LocalAuthService given a temporary folder, and
 * a fake that already holds a guest and can take a Google account. Each fixture registers its
 * services on the scene before calling Init() and then drains the dispatcher, because results
 * arrive through it and not inside the call that asked. Tests therefore start a request, drain,
 * and only then read the uid, the log and the completion.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "persistence/SignInManager.h"
#include "platform/GoogleSignInProvider.h"
#include "platform/LocalAuthService.h"

namespace {

using App::SignInManager;

class SignInManagerTest : public ::testing::Test {
protected:
    SignInManagerTest() {
        // The test's own name is part of the path, so tests of this fixture running side by side
        // do not share a folder; clearing it first drops what an aborted run left behind.
        folder = std::filesystem::temp_directory_path() /
                 (std::string("dw-signin-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auth = std::make_shared<Platform::LocalAuthService>(folder, scene.dispatcher());
        scene.services().Set<Platform::AuthService>(auth);
        manager = SignInManager::Instance();
        // Each emission of the stream adds one entry, so tests can check the number of changes and
        // not just the final state.
        subscription = manager->Init().Subscribe([this](SignInManager* m) { states.push_back(m->signedIn); });
        scene.dispatcher().Drain();
    }
    ~SignInManagerTest() override {
        // The callback writes to states through this, so it is cut off before any field is
        // destroyed.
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
    // Only the guest sign-in is in the stream; the two Google attempts added nothing.
    EXPECT_EQ(states.size(), 1u);
}

TEST_F(SignInManagerTest, AppleWithoutAProviderLogsTheCancel) {
    Engine::LogCapture log;
    manager->AppleLogin();
    scene.dispatcher().Drain();
    EXPECT_FALSE(manager->isPending);
    EXPECT_TRUE(log.Contains("SignInWithCredentialAsync was canceled."));
}

// A Google sign-in step that answers with a scripted result through the dispatcher.
class ScriptedGoogle : public Platform::GoogleSignInProvider {
public:
    explicit ScriptedGoogle(Engine::Dispatcher& dispatcher) : dispatcher(dispatcher) {}
    void SignIn(const Platform::GoogleSignInRequest& request,
                std::function<void(const Platform::GoogleSignInResult&)> answer) override {
        asked.push_back(request);
        // The result is copied now and handed over later, so changing result after the call does
        // not affect this answer, and the caller is not called back from inside SignIn().
        dispatcher.Post([answer, result = result] { answer(result); });
    }
    Engine::Dispatcher& dispatcher;
    // Tests that fail the step change only the outcome and leave the token in place, so a manager
    // that looked at the token alone would be caught.
    Platform::GoogleSignInResult result{Platform::GoogleSignInOutcome::SUCCEEDED, "google-id-token", {}};
    std::vector<Platform::GoogleSignInRequest> asked;
};

// A sign-in service holding a guest that can be linked to, or replaced by, a Google account.
class GoogleReadyAuth : public Platform::AuthService {
public:
    explicit GoogleReadyAuth(Engine::Dispatcher& dispatcher) : dispatcher(dispatcher) {
        current = Platform::AuthUser{"Guest0001", true, "anonymous", "", "", ""};
    }
    std::optional<Platform::AuthUser> CurrentUser() const override { return current; }
    // Setting the handler posts a first notification, so the manager hears of the guest during the
    // fixture's drain.
    void SetStateChangedHandler(Platform::AuthStateHandler handler) override {
        changed = std::move(handler);
        Notify();
    }
    void SignInAnonymously(Platform::AuthCompletion) override {}
    void SignInWithCredential(const std::string& providerId, const std::string& idToken, const std::string&,
                              Platform::AuthCompletion completion) override {
        calls.push_back("SignInWithCredential " + providerId + " " + idToken);
        Answer(Platform::AuthUser{"Google0002", false, providerId, "Mina", "mina@example.com", ""}, completion);
    }
    void LinkWithCredential(const std::string& providerId, const std::string& idToken,
                            Platform::AuthCompletion completion) override {
        calls.push_back("LinkWithCredential " + providerId + " " + idToken);
        // A refused link leaves current alone and posts no state change, only the failed
        // completion, so the guest stays signed in.
        if (refuseLink) {
            dispatcher.Post([completion] {
                completion({Platform::AuthOutcome::FAILED, std::nullopt, "credential already in use"});
            });
            return;
        }
        // Linking keeps the uid and clears the anonymous mark, while SignInWithCredential above
        // brings in a user with another uid.
        Answer(Platform::AuthUser{current->uid, false, providerId, "Mina", "mina@example.com", ""}, completion);
    }
    void SignOut() override {}

    std::vector<std::string> calls;
    bool refuseLink = false;

private:
    void Notify() {
        // The handler is copied into the posted call, and nothing is posted before one has been
        // set.
        if (changed) dispatcher.Post([handler = changed] { handler(); });
    }
    void Answer(Platform::AuthUser user, Platform::AuthCompletion completion) {
        // current changes first, so the state handler and the completion both find the new user
        // when they run; the notification is posted ahead of the completion.
        current = user;
        Notify();
        dispatcher.Post([completion, user] { completion({Platform::AuthOutcome::SUCCEEDED, user, {}}); });
    }

    Engine::Dispatcher& dispatcher;
    Platform::AuthStateHandler changed;
    std::optional<Platform::AuthUser> current;
};

class GoogleSignInTest : public ::testing::Test {
protected:
    GoogleSignInTest() {
        scene.services().Set<Platform::AuthService>(auth);
        scene.services().Set<Platform::GoogleSignInProvider>(google);
        manager = SignInManager::Instance();
        manager->Init();
        scene.dispatcher().Drain();
    }
    // One request takes several trips through the dispatcher: the Google answer leads to the
    // credential call, which posts its own notification and completion. Repeated drains let work
    // posted during one round run in a later one; spare rounds find nothing to do.
    void Settle() {
        for (int round = 0; round < 4; ++round) scene.dispatcher().Drain();
    }

    // Declared before the two fakes, whose initialisers take its dispatcher; members are built in
    // this order and destroyed in reverse.
    Engine::Scene scene;
    std::shared_ptr<GoogleReadyAuth> auth = std::make_shared<GoogleReadyAuth>(scene.dispatcher());
    std::shared_ptr<ScriptedGoogle> google = std::make_shared<ScriptedGoogle>(scene.dispatcher());
    SignInManager* manager = nullptr;
};

TEST_F(GoogleSignInTest, LinkingKeepsTheGuestsUidAndSaysSo) {
    ASSERT_EQ(manager->uid(), "Guest0001");
    Engine::LogCapture log;
    auto completion = manager->AnonymousToGoogleLogin();
    EXPECT_TRUE(manager->isPending);
    Settle();
    EXPECT_FALSE(manager->isPending);
    EXPECT_EQ(auth->calls, std::vector<std::string>{"LinkWithCredential google.com google-id-token"});
    ASSERT_EQ(google->asked.size(), 1u);
    EXPECT_TRUE(google->asked[0].requestIdToken && google->asked[0].requestEmail && google->asked[0].requestProfile);
    EXPECT_EQ(manager->uid(), "Guest0001") << "the guest keeps its saves";
    EXPECT_FALSE(manager->is_anonymous());
    EXPECT_TRUE(log.Contains("[You Did It!] : Mina | mina@example.com | Guest0001"));
    // Asks without waiting, so a completion that was not fulfilled fails here instead of blocking
    // in get().
    ASSERT_EQ(completion.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(completion.get().outcome, Platform::AuthOutcome::SUCCEEDED);
}

TEST_F(GoogleSignInTest, GoogleSignInTakesTheGoogleAccount) {
    Engine::LogCapture log;
    auto completion = manager->GoogleLogin();
    Settle();
    EXPECT_EQ(auth->calls, std::vector<std::string>{"SignInWithCredential google.com google-id-token"});
    EXPECT_EQ(manager->uid(), "Google0002");
    EXPECT_TRUE(log.Contains("[You Did It!] : Mina | mina@example.com | Google0002"));
    EXPECT_EQ(completion.get().outcome, Platform::AuthOutcome::SUCCEEDED);
}

TEST_F(GoogleSignInTest, AFailedStepEndsThePendingRequestWithoutTheCompletionClaimingSuccess) {
    struct Case {
        const char* name;
        Platform::GoogleSignInOutcome googleStep;
        bool refuseLink;
        Platform::AuthOutcome outcome;
        // Calls that must reach the auth service: none when the Google step ends the attempt, one
        // when the link itself is refused.
        size_t serviceCalls;
    } cases[] = {
        {"player closes the Google chooser", Platform::GoogleSignInOutcome::CANCELLED, false,
         Platform::AuthOutcome::CANCELLED, 0},
        {"Google step fails", Platform::GoogleSignInOutcome::FAILED, false, Platform::AuthOutcome::FAILED, 0},
        {"account already linked elsewhere", Platform::GoogleSignInOutcome::SUCCEEDED, true,
         Platform::AuthOutcome::FAILED, 1},
    };
    // The rows share one manager and one guest. That works because no row succeeds, so each starts
    // again from Guest0001 and only the recorded calls need clearing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auth->calls.clear();
        auth->refuseLink = c.refuseLink;
        google->result.outcome = c.googleStep;
        Engine::LogCapture log;
        auto completion = manager->AnonymousToGoogleLogin();
        Settle();
        EXPECT_FALSE(manager->isPending);
        EXPECT_EQ(auth->calls.size(), c.serviceCalls);
        EXPECT_EQ(manager->uid(), "Guest0001");
        EXPECT_FALSE(log.Contains("[You Did It!]"));
        EXPECT_EQ(completion.get().outcome, c.outcome);
    }
}

}  // namespace
