/*
 * Checks the auth service that is given its user in the constructor and needs no folder. Calls
 * queue their completions and state changes on the dispatcher, so each step is followed by a drain
 * before its effects are checked. One test walks through the kept user, a new guest and a sign-out
 * while counting state changes; the other shows that provider credentials end cancelled and leave
 * the user as it was.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Dispatcher.h"
#include "platform/MemoryAuthService.h"

namespace {

using Platform::AuthOutcome;
using Platform::AuthResult;
using Platform::MemoryAuthService;

TEST(MemoryAuthServiceTest, KeptUserIsReportedAndGuestSignInMakesANewOne) {
    Engine::Dispatcher dispatcher;
    MemoryAuthService auth(dispatcher, Platform::AuthUser{.uid = "Kept",
                                                          .isAnonymous = true,
                                                          .providerId = "",
                                                          .displayName = "",
                                                          .email = "",
                                                          .photoUrl = ""});
    int changes = 0;
    auth.SetStateChangedHandler([&] { ++changes; });
    // Registering the handler reports the present state once, but queued: the count is 0 here and
    // 1 after the drain.
    EXPECT_EQ(changes, 0) << "state changes come through the dispatcher";
    dispatcher.Drain();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(auth.CurrentUser()->uid, "Kept");

    std::optional<AuthResult> result;
    auth.SignInAnonymously([&](const AuthResult& r) { result = r; });
    dispatcher.Drain();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, AuthOutcome::SUCCEEDED);
    ASSERT_TRUE(auth.CurrentUser());
    // A guest sign-in replaces the kept user instead of returning it, and the uid has the full 28
    // characters, unlike the short "Kept" passed in.
    EXPECT_NE(auth.CurrentUser()->uid, "Kept");
    EXPECT_EQ(auth.CurrentUser()->uid.size(), 28u);
    EXPECT_EQ(changes, 2);

    auth.SignOut();
    dispatcher.Drain();
    EXPECT_FALSE(auth.CurrentUser());
    // One change each for registering, signing in and signing out.
    EXPECT_EQ(changes, 3);
}

TEST(MemoryAuthServiceTest, ProvidersAreCancelledAndChangeNobody) {
    Engine::Dispatcher dispatcher;
    MemoryAuthService auth(dispatcher, Platform::AuthUser{.uid = "Guest",
                                                          .isAnonymous = true,
                                                          .providerId = "",
                                                          .displayName = "",
                                                          .email = "",
                                                          .photoUrl = ""});
    // Both callbacks append to one list, so its length also shows that each ran exactly once.
    std::vector<AuthOutcome> outcomes;
    auth.SignInWithCredential("google.com", "token", "", [&](const AuthResult& r) { outcomes.push_back(r.outcome); });
    auth.LinkWithCredential("google.com", "token", [&](const AuthResult& r) { outcomes.push_back(r.outcome); });
    dispatcher.Drain();
    EXPECT_EQ(outcomes, (std::vector<AuthOutcome>{AuthOutcome::CANCELLED, AuthOutcome::CANCELLED}));
    // Neither signing in nor linking may replace the guest or drop it when the attempt is
    // cancelled.
    EXPECT_EQ(auth.CurrentUser()->uid, "Guest");
}

}  // namespace
