/*
 * Keeps one current user in memory and mirrors it to a JSON file that is read once, at
 * construction. Anonymous sign-in and sign-out change the user first, then save, and put the
 * previous user back if the save fails, so a failed request leaves the state as it was. Handlers
 * and completions are handed to the dispatcher rather than called here, the state notice ahead of
 * the completion. A failed read is remembered in loadError, which makes every later save fail too.
 */
#include "platform/LocalAuthService.h"

#include <fstream>
#include <random>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace Platform {

namespace {

constexpr const char* LOCAL_PROVIDER = "local";

nlohmann::json ToJson(const AuthUser& user) {
    return {{"uid", user.uid},
            {"isAnonymous", user.isAnonymous},
            {"providerId", user.providerId},
            {"displayName", user.displayName},
            {"email", user.email},
            {"photoUrl", user.photoUrl}};
}

// Only the uid is required: at() throws when it is missing, and Load catches that. The other
// fields take defaults when absent, but one of the wrong type throws as well.
AuthUser FromJson(const nlohmann::json& json) {
    AuthUser user;
    user.uid = json.at("uid").get<std::string>();
    user.isAnonymous = json.value("isAnonymous", true);
    user.providerId = json.value("providerId", std::string(LOCAL_PROVIDER));
    user.displayName = json.value("displayName", std::string());
    user.email = json.value("email", std::string());
    user.photoUrl = json.value("photoUrl", std::string());
    return user;
}

template <class Source>
std::string DrawUid(Source& source) {
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The distribution includes both ends and sizeof counts the closing zero, so 63 - 2 = 61 is
    // the index of the last character, "9".
    std::uniform_int_distribution<size_t> pick(0, sizeof(ALPHABET) - 2);
    std::string uid;
    uid.reserve(LocalAuthService::UID_LENGTH);
    for (size_t i = 0; i < LocalAuthService::UID_LENGTH; ++i) uid.push_back(ALPHABET[pick(source)]);
    return uid;
}

}  // namespace

LocalAuthService::LocalAuthService(std::filesystem::path directory, Engine::Dispatcher& dispatcher,
                                   std::optional<uint64_t> uidSeed)
    : filePath(std::move(directory) / FILE_NAME), dispatcher(dispatcher) {
    // Seeded once and kept for the life of the service, so repeated guest sign-ins draw successive
    // identifiers instead of the first one again.
    if (uidSeed) uidSource.emplace(*uidSeed);
    Load();
}

void LocalAuthService::Load() {
    std::error_code ec;
    // A missing file is an ordinary first start: nobody is signed in and loadError stays empty, so
    // saving remains possible.
    if (!std::filesystem::exists(filePath, ec)) return;
    try {
        std::ifstream in(filePath, std::ios::binary);
        const auto json = nlohmann::json::parse(in);
        const auto& user = json.at("currentUser");
        if (!user.is_null()) {
            current = FromJson(user);
            if (current->uid.empty()) throw std::runtime_error("empty user identifier");
        }
    } catch (const std::exception& e) {
        // The user may already be set when the empty-identifier check throws, so it is cleared
        // before the error is kept.
        current.reset();
        loadError = Engine::TextFormat::Format("[LocalAuthService] {0} cannot be read: {1}", filePath.string(),
                                               e.what());
        Engine::Log::Error(loadError);
    }
}

bool LocalAuthService::Save(std::string& error) {
    if (!loadError.empty()) {
        error = loadError;
        return false;
    }
    const nlohmann::json json{{"currentUser", current ? ToJson(*current) : nlohmann::json(nullptr)}};
    // Written beside and renamed over, so a crash mid-write never leaves half a file.
    std::error_code ec;
    std::filesystem::create_directories(filePath.parent_path(), ec);
    const auto temporary = std::filesystem::path(filePath.string() + ".tmp");
    {
        // This block closes the stream before the rename. The flush makes a failed write show up
        // while the real file is still untouched.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump(2);
        if (!out.flush()) {
            error = "[LocalAuthService] cannot write " + temporary.string();
            return false;
        }
    }
    std::filesystem::rename(temporary, filePath, ec);
    if (ec) {
        error = "[LocalAuthService] cannot write " + filePath.string() + ": " + ec.message();
        return false;
    }
    return true;
}

void LocalAuthService::SetStateChangedHandler(AuthStateHandler handler) {
    stateChanged = std::move(handler);
    // A new handler is notified even though nothing changed, so it also learns of a user loaded
    // before it was set.
    NotifyStateChanged();
}

void LocalAuthService::NotifyStateChanged() {
    if (!stateChanged) return;
    // The task holds its own copy, so replacing the handler later does not alter a notice already
    // posted.
    dispatcher.Post([handler = stateChanged] { handler(); });
}

void LocalAuthService::Finish(AuthCompletion completion, AuthResult result) {
    if (!completion) return;
    dispatcher.Post([completion = std::move(completion), result = std::move(result)] { completion(result); });
}

void LocalAuthService::SignInAnonymously(AuthCompletion completion) {
    auto previous = current;
    AuthUser user;
    user.uid = uidSource ? NewUid(*uidSource) : NewUid();
    user.isAnonymous = true;
    user.providerId = LOCAL_PROVIDER;
    current = user;
    std::string error;
    if (!Save(error)) {
        // No state notice is posted on this path, since the user is back to what it was.
        current = previous;
        Finish(std::move(completion), AuthResult{AuthOutcome::FAILED, std::nullopt, error});
        return;
    }
    NotifyStateChanged();
    Finish(std::move(completion), AuthResult{AuthOutcome::SUCCEEDED, user, {}});
}

void LocalAuthService::SignInWithCredential(const std::string&, const std::string&, const std::string&,
                                            AuthCompletion completion) {
    Finish(std::move(completion), AuthResult{AuthOutcome::CANCELLED, std::nullopt, {}});
}

void LocalAuthService::LinkWithCredential(const std::string&, const std::string&, AuthCompletion completion) {
    Finish(std::move(completion), AuthResult{AuthOutcome::CANCELLED, std::nullopt, {}});
}

void LocalAuthService::SignOut() {
    // Signing out with nobody signed in neither writes the file nor notifies.
    if (!current) return;
    auto previous = current;
    current.reset();
    std::string error;
    if (!Save(error)) {
        Engine::Log::Error(error);
        current = previous;
        return;
    }
    NotifyStateChanged();
}

std::string LocalAuthService::NewUid() {
    std::random_device device;
    return DrawUid(device);
}

std::string LocalAuthService::NewUid(std::mt19937_64& source) { return DrawUid(source); }

}  // namespace Platform
