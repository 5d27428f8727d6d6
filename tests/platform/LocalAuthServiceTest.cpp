/*
 * Exercises guest accounts that are kept in a file inside a folder, using the fixture's own folder
 * and dispatcher. Constructing another service on the same folder stands for the next start of the
 * game, so a kept or signed-out user shows up in CurrentUser. Results of sign-ins are queued on
 * the dispatcher and arrive when it is drained, which the SignInAnonymously helper does. The last
 * test writes broken account files and checks that a sign-in fails without touching them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "platform/LocalAuthService.h"

namespace {

using Platform::AuthOutcome;
using Platform::AuthResult;
using Platform::LocalAuthService;

class LocalAuthServiceTest : public ::testing::Test {
protected:
    // The folder carries the test's name, so tests do not see each other's accounts. It is emptied
    // first because a run that was aborted never reached the destructor that removes it.
    LocalAuthServiceTest() {
        folder = std::filesystem::temp_directory_path() /
                 (std::string("dw-auth-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~LocalAuthServiceTest() override { std::filesystem::remove_all(folder); }

    // Signs in and drains the dispatcher before returning, since the callback writes to a local by
    // reference. An empty result means the completion never ran, so callers assert on it before
    // looking inside.
    std::optional<AuthResult> SignInAnonymously(LocalAuthService& auth) {
        std::optional<AuthResult> result;
        auth.SignInAnonymously([&](const AuthResult& r) { result = r; });
        EXPECT_FALSE(result) << "completions wait for the dispatcher";
        dispatcher.Drain();
        return result;
    }

    std::filesystem::path File() const { return folder / LocalAuthService::FILE_NAME; }

    std::filesystem::path folder;
    // Being a fixture member, it outlives the services that the test bodies create on it.
    Engine::Dispatcher dispatcher;
};

TEST_F(LocalAuthServiceTest, GuestSignInIsTakenOverAtTheNextStartUntilSignOut) {
    std::string uid;
    {
        LocalAuthService auth(folder, dispatcher);
        EXPECT_FALSE(auth.CurrentUser());
        int changes = 0;
        // Counted after the drain inside SignInAnonymously, so the handler's first call on
        // registering is included in the expected 2.
        auth.SetStateChangedHandler([&] { ++changes; });
        auto result = SignInAnonymously(auth);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->outcome, AuthOutcome::SUCCEEDED);
        uid = result->user->uid;
        EXPECT_EQ(uid.size(), LocalAuthService::UID_LENGTH);
        EXPECT_EQ(changes, 2) << "once on registering, once on signing in";
    }
    {
        // No sign-in happens here: the user can only come from what the first service wrote to the
        // folder.
        LocalAuthService again(folder, dispatcher);
        ASSERT_TRUE(again.CurrentUser());
        EXPECT_EQ(again.CurrentUser()->uid, uid);
        EXPECT_TRUE(again.CurrentUser()->isAnonymous);
        again.SignOut();
        EXPECT_FALSE(again.CurrentUser());
    }
    // A third start shows that signing out was written to disk too, and did not just clear the
    // user in memory.
    LocalAuthService afterSignOut(folder, dispatcher);
    EXPECT_FALSE(afterSignOut.CurrentUser());
}

TEST_F(LocalAuthServiceTest, EveryGuestGetsAFreshIdentifier) {
    EXPECT_NE(LocalAuthService::NewUid(), LocalAuthService::NewUid());
    // The cast is needed because isalnum is undefined for negative values, which a plain char may
    // hold.
    for (char c : LocalAuthService::NewUid()) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
}

// A replayed run signs in as the same guest; each seed is another guest.
TEST_F(LocalAuthServiceTest, ASeededServiceDrawsTheSameGuestForTheSameSeed) {
    // Gives each call a folder of its own, so a guest kept by an earlier call cannot be taken over
    // and pass for a repeated draw. A failed sign-in gives an empty string.
    const auto guestOf = [&](uint64_t seed, const std::string& name) {
        std::filesystem::create_directories(folder / name);
        LocalAuthService auth(folder / name, dispatcher, seed);
        auto result = SignInAnonymously(auth);
        return result && result->user ? result->user->uid : std::string();
    };
    const std::string first = guestOf(7, "a");
    // The length check also rules out that the comparison below passes on two empty strings from
    // failed sign-ins.
    EXPECT_EQ(first.size(), LocalAuthService::UID_LENGTH);
    EXPECT_EQ(guestOf(7, "b"), first);
    EXPECT_NE(guestOf(8, "c"), first);
}

TEST_F(LocalAuthServiceTest, ProvidersAreNotConfiguredSoCredentialsEndCancelled) {
    LocalAuthService auth(folder, dispatcher);
    std::optional<AuthResult> signIn, link;
    auth.SignInWithCredential("google.com", "token", "", [&](const AuthResult& r) { signIn = r; });
    auth.LinkWithCredential("google.com", "token", [&](const AuthResult& r) { link = r; });
    dispatcher.Drain();
    // Both callbacks must have run before their outcomes are read; cancelled is an answer, not
    // silence.
    ASSERT_TRUE(signIn && link);
    EXPECT_EQ(signIn->outcome, AuthOutcome::CANCELLED);
    EXPECT_EQ(link->outcome, AuthOutcome::CANCELLED);
    EXPECT_FALSE(auth.CurrentUser());
}

// The accounts file names whose saves are whose: one that cannot be read is kept for the player to recover.
TEST_F(LocalAuthServiceTest, UnreadableAccountsFileIsNeverOverwritten) {
    // Three ways to be unreadable: broken JSON, valid JSON whose uid is a number instead of text,
    // and valid JSON that is an array instead of an object.
    for (const char* content : {"{ not json", "{\"currentUser\": {\"uid\": 7}}", "[]"}) {
        SCOPED_TRACE(content);
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << content;
        // Has to exist before the service, because the file is read and the problem logged during
        // construction.
        Engine::LogCapture log;
        LocalAuthService auth(folder, dispatcher);
        EXPECT_FALSE(auth.CurrentUser());
        EXPECT_FALSE(auth.LoadError().empty());
        EXPECT_TRUE(log.Contains("[LocalAuthService]"));
        auto result = SignInAnonymously(auth);
        ASSERT_TRUE(result);
        // Succeeding would mean storing the new guest over the unreadable file, so the sign-in is
        // refused and nobody becomes the current user.
        EXPECT_EQ(result->outcome, AuthOutcome::FAILED);
        EXPECT_FALSE(auth.CurrentUser());
        std::ifstream in(File(), std::ios::binary);
        // Compared byte for byte with what was written, after the failed sign-in had its chance to
        // change the file.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), content);
    }
}

}  // namespace
