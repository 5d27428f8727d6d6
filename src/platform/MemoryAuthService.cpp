/*
 * Signs guests in and out by replacing one user held in memory. With no file to write there is no
 * failure path, so nothing has to be rolled back. State notices and completions go through the
 * dispatcher, the notice first.
 */
#include "platform/MemoryAuthService.h"

#include <utility>

#include "platform/LocalAuthService.h"

namespace Platform {

namespace {

constexpr const char* MEMORY_PROVIDER = "memory";

}  // namespace

MemoryAuthService::MemoryAuthService(Engine::Dispatcher& dispatcher, std::optional<AuthUser> signedIn)
    : dispatcher(dispatcher), current(std::move(signedIn)) {}

void MemoryAuthService::SetStateChangedHandler(AuthStateHandler handler) {
    stateChanged = std::move(handler);
    // Posted at once, so a handler also hears of a user that was passed to the constructor.
    NotifyStateChanged();
}

void MemoryAuthService::NotifyStateChanged() {
    if (!stateChanged) return;
    dispatcher.Post([handler = stateChanged] { handler(); });
}

void MemoryAuthService::Finish(AuthCompletion completion, AuthResult result) {
    if (!completion) return;
    dispatcher.Post([completion = std::move(completion), result = std::move(result)] { completion(result); });
}

void MemoryAuthService::SignInAnonymously(AuthCompletion completion) {
    AuthUser user;
    // Borrows the identifier form of the device accounts, in the unseeded version, so it cannot be
    // replayed.
    user.uid = LocalAuthService::NewUid();
    user.isAnonymous = true;
    user.providerId = MEMORY_PROVIDER;
    current = user;
    NotifyStateChanged();
    Finish(std::move(completion), AuthResult{AuthOutcome::SUCCEEDED, user, {}});
}

void MemoryAuthService::SignInWithCredential(const std::string&, const std::string&, const std::string&,
                                             AuthCompletion completion) {
    Finish(std::move(completion), AuthResult{AuthOutcome::CANCELLED, std::nullopt, {}});
}

void MemoryAuthService::LinkWithCredential(const std::string&, const std::string&, AuthCompletion completion) {
    Finish(std::move(completion), AuthResult{AuthOutcome::CANCELLED, std::nullopt, {}});
}

void MemoryAuthService::SignOut() {
    // A sign-out without a user changes nothing and posts no notice.
    if (!current) return;
    current.reset();
    NotifyStateChanged();
}

}  // namespace Platform
