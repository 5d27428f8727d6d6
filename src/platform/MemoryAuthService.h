#pragma once
// The sign-in service of a run without a user data folder (tests, throw-away headless runs): the same
// rules as the device accounts, held in memory only, so nothing is written anywhere. A user can be
// signed in from the start, as if kept from an earlier run.

#include <optional>

#include "engine/Dispatcher.h"
#include "platform/AuthService.h"

namespace Platform {

class MemoryAuthService : public AuthService {
public:
    // The dispatcher must outlive the service.
    explicit MemoryAuthService(Engine::Dispatcher& dispatcher, std::optional<AuthUser> signedIn = std::nullopt);

    // --- Current user ---
    std::optional<AuthUser> CurrentUser() const override { return current; }
    void SetStateChangedHandler(AuthStateHandler handler) override;

    // --- Requests ---
    void SignInAnonymously(AuthCompletion completion) override;
    // No provider is configured: both end as cancelled.
    void SignInWithCredential(const std::string& providerId, const std::string& idToken,
                              const std::string& rawNonce, AuthCompletion completion) override;
    void LinkWithCredential(const std::string& providerId, const std::string& idToken,
                            AuthCompletion completion) override;
    void SignOut() override;

private:
    void NotifyStateChanged();
    void Finish(AuthCompletion completion, AuthResult result);

    Engine::Dispatcher& dispatcher;
    std::optional<AuthUser> current;
    AuthStateHandler stateChanged;
};

}  // namespace Platform
