#pragma once
// Who plays: wraps the sign-in service, reports every change of the signed-in user and offers guest,
// Google and Apple sign-in and linking a guest to Google. The save documents are keyed by uid().

#include <memory>
#include <optional>
#include <string>

#include "engine/SceneSingleton.h"
#include "platform/AuthService.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace App {

class SignInManager : public SceneSingleton<SignInManager> {
public:
    static constexpr const char* webClientId = "";
    static constexpr bool requestIdToken = true;
    static constexpr bool requestEmail = true;
    static constexpr bool requestProfile = true;
    static constexpr const char* appleIdToken = "";
    static constexpr const char* rawNonce = "";

    // The scene's sign-in service, taken on the first Init.
    Platform::AuthService* auth = nullptr;
    std::optional<Platform::AuthUser> user;
    bool signedIn = false;
    bool isPending = false;

    // --- Stream ---
    // The first call takes the service and listens to it; every call returns the stream.
    Rx::Observable<SignInManager*> Init();
    Rx::Observable<SignInManager*> AsObservable();

    // --- Requests ---
    void AnonymousLogin();
    void GoogleLogin();
    void AnonymousToGoogleLogin();
    void AppleLogin();
    void SignOut();

    // --- Current user (absent without a service or a user) ---
    std::optional<std::string> uid() const;
    bool is_anonymous() const;
    std::optional<std::string> provider_id() const;
    std::optional<std::string> user_name() const;
    std::optional<std::string> email() const;
    std::optional<std::string> photo_url() const;

private:
    void AuthStateChanged();
    void CompleteCredentialSignIn(const Platform::AuthResult& result);

    Rx::Subject<SignInManager*> _signInSubject;
};

}  // namespace App
