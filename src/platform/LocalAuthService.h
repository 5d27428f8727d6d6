#pragma once
// The sign-in service of the desktop build: accounts kept on this device, in a small JSON file beside the
// saves, so the signed-in user is taken over at the next start. Guest sign-in makes a new random
// identifier. No Google or Apple provider is configured here: credential sign-in and linking end as
// cancelled. An accounts file that cannot be read is never overwritten; sign-in then fails with its reason.

#include <filesystem>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "engine/Dispatcher.h"
#include "platform/AuthService.h"

namespace Platform {

class LocalAuthService : public AuthService {
public:
    static constexpr const char* FILE_NAME = "accounts.json";
    static constexpr size_t UID_LENGTH = 28;

    // Reads directory/FILE_NAME. The dispatcher must outlive the service. With a seed, guest identifiers
    // are drawn from it instead of the system's entropy, so a replayed run signs in as the same guest.
    LocalAuthService(std::filesystem::path directory, Engine::Dispatcher& dispatcher,
                     std::optional<uint64_t> uidSeed = std::nullopt);

    // --- Current user ---
    std::optional<AuthUser> CurrentUser() const override { return current; }
    void SetStateChangedHandler(AuthStateHandler handler) override;
    // Why the accounts file could not be read; empty when it could (or did not exist).
    const std::string& LoadError() const { return loadError; }

    // --- Requests ---
    void SignInAnonymously(AuthCompletion completion) override;
    void SignInWithCredential(const std::string& providerId, const std::string& idToken,
                              const std::string& rawNonce, AuthCompletion completion) override;
    void LinkWithCredential(const std::string& providerId, const std::string& idToken,
                            AuthCompletion completion) override;
    void SignOut() override;

    // A fresh identifier of UID_LENGTH letters and digits, from the system's entropy or the given source.
    static std::string NewUid();
    static std::string NewUid(std::mt19937_64& source);

private:
    void Load();
    // False when the file could not be written.
    bool Save(std::string& error);
    void NotifyStateChanged();
    void Finish(AuthCompletion completion, AuthResult result);

    std::filesystem::path filePath;
    Engine::Dispatcher& dispatcher;
    std::optional<AuthUser> current;
    std::string loadError;
    AuthStateHandler stateChanged;
    std::optional<std::mt19937_64> uidSource;
};

}  // namespace Platform
