/*
 * Turns sign-in requests into calls on the scene's sign-in service and keeps a cached copy of the
 * current user. Requests set isPending and clear it when their callback runs, but they don't store
 * the user they get back. The cache changes in AuthStateChanged, which the service calls once Init
 * has registered it, and subscribers are told from there. The accessors read that cache, so Init
 * has to run before any request or accessor can do anything useful. Google sign-in takes two
 * steps, a Google token first and then the service's credential call, and reports its end through
 * a shared future.
 */
#include "persistence/SignInManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "platform/GoogleSignInProvider.h"
#include "services/SignedInUser.h"

namespace App {

namespace {

constexpr const char* GOOGLE_PROVIDER = "google.com";
constexpr const char* APPLE_PROVIDER = "apple.com";

// The sign-in service's answer, logged as the operation that asked for it.
void ReportSignIn(const std::string& operation, const Platform::AuthResult& result) {
    switch (result.outcome) {
        case Platform::AuthOutcome::CANCELLED:
            Engine::Log::Error(operation + " was canceled.");
            return;
        case Platform::AuthOutcome::FAILED:
            Engine::Log::Error(operation + " encountered an error: " + result.error);
            return;
        case Platform::AuthOutcome::SUCCEEDED:
            // A success may come without a user; the name and uid are then logged as empty text
            // instead of reading an empty optional.
            Engine::Log::Info(Engine::TextFormat::Format("User signed in successfully: {0} ({1})",
                                                         result.user ? result.user->displayName : "",
                                                         result.user ? result.user->uid : ""));
            return;
    }
}

// The services find the signed-in player through this.
class SceneSignedInUser final : public SignedInUser {
public:
    std::optional<std::string> Uid() const override {
        const auto* signIn = SignInManager::Existing();
        return signIn ? signIn->uid() : std::nullopt;
    }
};

SceneSignedInUser sceneSignedInUser;
// Registers the object during static initialisation, before any function here is called. It must
// stay below sceneSignedInUser, since objects in one source file are initialised in order of
// definition. The comma expression drops what Provide returns and gives the constant its value.
const bool kSignedInUserProvided = (SignedInUser::Provide(sceneSignedInUser), true);

}  // namespace

Rx::Observable<SignInManager*> SignInManager::Init() {
    // A null auth marks that no service has been taken yet, so the handler is registered once. If
    // the scene has none, auth stays null and a later Init looks again.
    if (!auth) {
        auth = Engine::Scene::Current().services().Get<Platform::AuthService>();
        if (auth) auth->SetStateChangedHandler([this] { AuthStateChanged(); });
    }
    return AsObservable();
}

Rx::Observable<SignInManager*> SignInManager::AsObservable() {
    return _signInSubject.AsObservable();
}

void SignInManager::AuthStateChanged() {
    if (!auth) return;
    std::optional<Platform::AuthUser> current = auth->CurrentUser();
    // The service may report a state equal to the cached one; subscribers hear of real differences
    // only.
    if (current == user) return;
    signedIn = current.has_value();
    // Has to run before the cache is overwritten, because it logs the uid of the user who left. A
    // direct change from one user to another logs just the sign-in.
    if (!signedIn && user) Engine::Log::Info("Signed out " + user->uid);
    user = current;
    if (signedIn) Engine::Log::Info("Signed in " + user->uid);
    _signInSubject.OnNext(this);
}

void SignInManager::AnonymousLogin() {
    if (!auth) return;
    // Set only after the null check: without a service no callback would come to clear it.
    isPending = true;
    auth->SignInAnonymously([this](const Platform::AuthResult& result) {
        isPending = false;
        ReportSignIn("SignInAnonymouslyAsync", result);
    });
}

std::shared_future<Platform::AuthResult> SignInManager::GoogleLogin() {
    return GoogleCredential(false);
}

std::shared_future<Platform::AuthResult> SignInManager::AnonymousToGoogleLogin() {
    return GoogleCredential(true);
}

std::shared_future<Platform::AuthResult> SignInManager::GoogleCredential(bool link) {
    // The promise is shared because the callbacks holding it get copied, and std::promise can't
    // be. Each path must call finish exactly once: a second set_value throws, and a missing one
    // leaves the waiters hanging.
    auto promise = std::make_shared<std::promise<Platform::AuthResult>>();
    std::shared_future<Platform::AuthResult> completion = promise->get_future().share();
    const auto finish = [this, promise](const Platform::AuthResult& result) {
        // Cleared before the promise is fulfilled, so code woken by the future already sees the
        // request as over.
        isPending = false;
        promise->set_value(result);
    };
    if (!auth) {
        finish({Platform::AuthOutcome::FAILED, std::nullopt, "no sign-in service"});
        return completion;
    }
    auto* google = Engine::Scene::Current().services().Get<Platform::GoogleSignInProvider>();
    isPending = true;
    if (!google) {
        Engine::Log::Info(std::string("[SignInManager] Google sign-in is not available (") + GOOGLE_PROVIDER + ")");
        // A missing Google provider ends as CANCELLED, whereas a missing sign-in service above
        // ends as FAILED.
        finish({Platform::AuthOutcome::CANCELLED, std::nullopt, {}});
        return completion;
    }
    Platform::GoogleSignInRequest request{webClientId, requestIdToken, requestEmail, requestProfile};
    google->SignIn(request, [this, link, finish](const Platform::GoogleSignInResult& step) {
        // auth is tested again because this callback may run later. A Google step that succeeded
        // while auth is null ends as FAILED.
        if (step.outcome != Platform::GoogleSignInOutcome::SUCCEEDED || !auth) {
            const bool cancelled = step.outcome == Platform::GoogleSignInOutcome::CANCELLED;
            finish({cancelled ? Platform::AuthOutcome::CANCELLED : Platform::AuthOutcome::FAILED, std::nullopt,
                    step.error});
            return;
        }
        // This local callback hides the signedIn member inside the lambda. Success is logged here
        // with the user's details, other outcomes go through ReportSignIn, and finish runs in
        // every case.
        auto signedIn = [link, finish](const Platform::AuthResult& result) {
            if (result.outcome == Platform::AuthOutcome::SUCCEEDED && result.user) {
                Engine::Log::Info("[You Did It!] : " + result.user->displayName + " | " + result.user->email +
                                  " | " + result.user->uid);
            } else if (result.outcome != Platform::AuthOutcome::SUCCEEDED) {
                ReportSignIn(link ? "LinkWithCredentialAsync" : "SignInWithCredentialAsync", result);
            }
            finish(result);
        };
        // A Google credential carries the ID token only, no access token.
        if (link) {
            auth->LinkWithCredential(GOOGLE_PROVIDER, step.idToken, signedIn);
        } else {
            auth->SignInWithCredential(GOOGLE_PROVIDER, step.idToken, "", signedIn);
        }
    });
    return completion;
}

void SignInManager::AppleLogin() {
    if (!auth) return;
    isPending = true;
    auth->SignInWithCredential(APPLE_PROVIDER, appleIdToken, rawNonce,
                               [this](const Platform::AuthResult& result) { CompleteCredentialSignIn(result); });
}

// The result ends here in the log; unlike the Google path, the caller gets no future to wait on.
void SignInManager::CompleteCredentialSignIn(const Platform::AuthResult& result) {
    isPending = false;
    ReportSignIn("SignInWithCredentialAsync", result);
}

void SignInManager::SignOut() {
    // Asks the service rather than the cache whether someone is signed in. The cached user stays
    // until AuthStateChanged reports the change.
    if (auth && auth->CurrentUser()) auth->SignOut();
}

std::optional<std::string> SignInManager::uid() const {
    if (!auth || !user) return std::nullopt;
    return user->uid;
}
bool SignInManager::is_anonymous() const {
    // False also covers having no service or no user, so it doesn't prove that a full account is
    // signed in.
    return auth && user && user->isAnonymous;
}
std::optional<std::string> SignInManager::provider_id() const {
    if (!auth || !user) return std::nullopt;
    return user->providerId;
}
std::optional<std::string> SignInManager::user_name() const {
    if (!auth || !user) return std::nullopt;
    return user->displayName;
}
std::optional<std::string> SignInManager::email() const {
    if (!auth || !user) return std::nullopt;
    return user->email;
}
std::optional<std::string> SignInManager::photo_url() const {
    if (!auth || !user) return std::nullopt;
    return user->photoUrl;
}

}  // namespace App
