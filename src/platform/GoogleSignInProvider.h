#pragma once
// The platform's Google sign-in step: asks the player to choose a Google account and hands back the
// ID token the sign-in service takes as a credential. The desktop has none; a phone build brings one.

#include <cstdint>
#include <functional>
#include <string>

namespace Platform {

struct GoogleSignInRequest {
    std::string webClientId;
    bool requestIdToken = true;
    bool requestEmail = true;
    bool requestProfile = true;
};

enum class GoogleSignInOutcome : int32_t {
    SUCCEEDED = 0,
    CANCELLED = 1,
    FAILED = 2,
};

struct GoogleSignInResult {
    GoogleSignInOutcome outcome = GoogleSignInOutcome::SUCCEEDED;
    // Set on success.
    std::string idToken;
    // Set on failure.
    std::string error;
};

class GoogleSignInProvider {
public:
    virtual ~GoogleSignInProvider() = default;

    // --- Sign-in ---
    // The answer comes on the main thread, through the scene's dispatcher.
    virtual void SignIn(const GoogleSignInRequest& request, std::function<void(const GoogleSignInResult&)> answer) = 0;
};

}  // namespace Platform
