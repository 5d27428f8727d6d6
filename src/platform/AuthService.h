#pragma once
// The sign-in service: who is signed in, kept across starts, and the requests that change it. Completions
// and state changes run on the main thread, through the scene's dispatcher, never inside the request.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Platform {

struct AuthUser {
    std::string uid;
    bool isAnonymous = true;
    std::string providerId;
    std::string displayName;
    std::string email;
    std::string photoUrl;

    friend bool operator==(const AuthUser&, const AuthUser&) = default;
};

enum class AuthOutcome : int32_t {
    SUCCEEDED = 0,
    CANCELLED = 1,
    FAILED = 2,
};

inline std::string ToString(AuthOutcome value) {
    switch (value) {
        case AuthOutcome::SUCCEEDED:
            return "SUCCEEDED";
        case AuthOutcome::CANCELLED:
            return "CANCELLED";
        case AuthOutcome::FAILED:
            return "FAILED";
    }
    return std::to_string(static_cast<int32_t>(value));
}

struct AuthResult {
    AuthOutcome outcome = AuthOutcome::SUCCEEDED;
    // Set on success.
    std::optional<AuthUser> user;
    // Set on failure.
    std::string error;
};

using AuthCompletion = std::function<void(const AuthResult&)>;
using AuthStateHandler = std::function<void()>;

class AuthService {
public:
    virtual ~AuthService() = default;

    // --- Current user ---
    // The signed-in user; a user signed in at an earlier start is taken over.
    virtual std::optional<AuthUser> CurrentUser() const = 0;
    // Called whenever the current user may have changed, and once soon after registering.
    virtual void SetStateChangedHandler(AuthStateHandler handler) = 0;

    // --- Requests ---
    virtual void SignInAnonymously(AuthCompletion completion) = 0;
    // A credential of a provider ("google.com", "apple.com") with its tokens.
    virtual void SignInWithCredential(const std::string& providerId, const std::string& idToken,
                                      const std::string& rawNonce, AuthCompletion completion) = 0;
    // Links the credential to the current user, who keeps the identifier.
    virtual void LinkWithCredential(const std::string& providerId, const std::string& idToken,
                                    AuthCompletion completion) = 0;
    virtual void SignOut() = 0;
};

}  // namespace Platform
