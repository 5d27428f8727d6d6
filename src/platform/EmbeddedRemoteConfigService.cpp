/*
 * Serves configuration values from a JSON file or from values in memory, both read through
 * ReadSource(). Checks and fetches do their work inside the call, and only the completion is
 * posted to the dispatcher. Fetch() fills the fetched set and leaves the active one alone;
 * Activate() and the value lookups are passed on to the shared state.
 */
#include "platform/EmbeddedRemoteConfigService.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace Platform {
namespace {

int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The file is not touched here, so a missing one shows up only in CheckDependencies() or Fetch().
// The dispatcher is kept by reference and must outlive the service.
EmbeddedRemoteConfigService::EmbeddedRemoteConfigService(std::filesystem::path path, Engine::Dispatcher& dispatcher)
    : file(std::move(path)), dispatcher(dispatcher), clock(SystemNow) {}

EmbeddedRemoteConfigService::EmbeddedRemoteConfigService(const nlohmann::json& values, Engine::Dispatcher& dispatcher,
                                                         bool activated)
    : inlineValues(values), dispatcher(dispatcher), clock(SystemNow) {
    // Without activation the values wait in inlineValues until a Fetch() reads them.
    if (!activated) return;
    std::string error;
    if (auto set = ReadSource(error)) {
        state->active = std::move(*set);
        state->info.lastFetchStatus = LastFetchStatus::SUCCESS;
        // Dating the values counts as a successful fetch, so a later Fetch() with a positive
        // expiration may find them still fresh.
        state->info.fetchTime = clock();
    } else {
        Engine::Log::Error("[EmbeddedRemoteConfigService] the given values are unusable: " + error);
    }
}

void EmbeddedRemoteConfigService::CheckDependencies(std::function<void(DependencyStatus)> onChecked) {
    std::error_code ec;
    // Values in memory need no file and so pass at once. The error_code overloads report a failed
    // lookup as false instead of throwing.
    const bool present = !file || std::filesystem::is_regular_file(*file, ec);
    if (!present) {
        const bool folder = std::filesystem::is_directory(*file, ec);
        const bool exists = folder || std::filesystem::exists(*file, ec);
        Engine::Log::Error("[EmbeddedRemoteConfigService] " + file->string() +
                           (folder ? " is a folder, not a configuration file"
                                   : exists ? " is not a regular file" : " is missing"));
    }
    const DependencyStatus status = present ? DependencyStatus::AVAILABLE : DependencyStatus::UNAVAILABLE_OTHER;
    // The lambda holds only the callback and the status, not this, so it can still run after the
    // service is gone.
    dispatcher.Post([onChecked = std::move(onChecked), status] {
        if (onChecked) onChecked(status);
    });
}

void EmbeddedRemoteConfigService::Fetch(int64_t cacheExpirationSeconds, std::function<void()> onCompleted) {
    State& s = *state;
    const int64_t now = clock();
    // With a fetch at 1000 and an expiration of 3600, a call at 4599 is still cached and one at
    // 4600 reads again. An expiration of 0 always reads, and so does any call after a failure.
    const bool cached = cacheExpirationSeconds > 0 && s.info.fetchTime > 0 &&
                        s.info.lastFetchStatus == LastFetchStatus::SUCCESS &&
                        now - s.info.fetchTime < cacheExpirationSeconds;
    if (!cached) {
        std::string error;
        if (auto set = ReadSource(error)) {
            s.fetched = std::move(*set);
            s.info.lastFetchStatus = LastFetchStatus::SUCCESS;
            s.info.lastFetchFailureReason = FetchFailureReason::INVALID;
            s.info.fetchTime = now;
            s.lastError.clear();
        } else {
            // The fetched set and fetchTime keep what the last success left. The completion
            // carries no result, so callers learn of the failure through Info().
            s.info.lastFetchStatus = LastFetchStatus::FAILURE;
            s.info.lastFetchFailureReason = FetchFailureReason::ERROR;
            // Start-up retries every frame; the cause is worth one line, not one per attempt.
            if (error != s.lastError) Engine::Log::Error("[EmbeddedRemoteConfigService] fetch failed: " + error);
            s.lastError = error;
        }
    }
    dispatcher.Post([onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
    });
}

bool EmbeddedRemoteConfigService::Activate() { return state->Activate(); }

RemoteConfigFetchInfo EmbeddedRemoteConfigService::Info() const { return state->info; }

RemoteConfigValue EmbeddedRemoteConfigService::GetValue(const std::string& key) const { return state->GetValue(key); }

std::vector<std::string> EmbeddedRemoteConfigService::Keys() const { return state->Keys(); }

void EmbeddedRemoteConfigService::SetClock(std::function<int64_t()> now) { clock = std::move(now); }

std::optional<EmbeddedRemoteConfigService::ValueSet> EmbeddedRemoteConfigService::ReadSource(
    std::string& error) const {
    // Dumping to text sends values in memory through the same parser as a file, so both follow the
    // same rules.
    if (!file) return RemoteConfigValue::ParseSet(inlineValues.dump(), error);
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        error = file->string() + " cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto set = RemoteConfigValue::ParseSet(text.str(), error);
    // The parser knows only the text, so the file name is put in front of its reason.
    if (!set) error = file->string() + ": " + error;
    return set;
}

}  // namespace Platform
