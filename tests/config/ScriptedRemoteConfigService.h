/*
 * Stands in for the remote service by moving JSON sets through the same two stages a real client
 * has. A successful fetch parks its values in fetched, Activate moves them to active, and the
 * value getters read active alone, so fetched values stay invisible until activation. Outcomes are
 * taken from the scripts at the moment of the call, while the callbacks normally wait in the
 * dispatcher until it runs them. Tests fill the scripts first and afterwards read journal and
 * expirations to see what was asked for.
 */
#pragma once
// A remote configuration service that plays a script: each dependency check and each fetch takes the
// next scripted outcome (the last one repeats), completes through the dispatcher, and is written down.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Dispatcher.h"
#include "platform/RemoteConfigService.h"

namespace ConfigTest {

class ScriptedRemoteConfigService : public Platform::RemoteConfigService {
public:
    struct FetchOutcome {
        Platform::RemoteConfigFetchInfo info;
        nlohmann::json values;  // the fetched set on success
    };
    static FetchOutcome Success(const nlohmann::json& values) {
        return {{Platform::LastFetchStatus::SUCCESS, Platform::FetchFailureReason::INVALID, 0, 1}, values};
    }
    static FetchOutcome Failure(Platform::FetchFailureReason reason, int64_t throttledEndTime = 0) {
        return {{Platform::LastFetchStatus::FAILURE, reason, throttledEndTime, 0}, nullptr};
    }
    // The values stay null, so a pending fetch leaves nothing new to activate.
    static FetchOutcome Pending() { return {{Platform::LastFetchStatus::PENDING}, nullptr}; }

    explicit ScriptedRemoteConfigService(Engine::Dispatcher& dispatcher) : dispatcher(dispatcher) {}

    std::deque<Platform::DependencyStatus> dependencies{Platform::DependencyStatus::AVAILABLE};
    // Starts empty, and Next needs at least one entry, so a test must script an outcome before the
    // first Fetch.
    std::deque<FetchOutcome> fetches;
    std::vector<std::string> journal;
    std::vector<int64_t> expirations;
    // Completions run inside the call instead of the next frame, as a careless service might.
    bool inlineCompletions = false;

    void CheckDependencies(std::function<void(Platform::DependencyStatus)> onChecked) override {
        journal.push_back("CheckDependencies");
        const auto status = Next(dependencies);
        Complete([onChecked, status] { onChecked(status); });
    }
    void Fetch(int64_t cacheExpirationSeconds, std::function<void()> onCompleted) override {
        journal.push_back("Fetch");
        expirations.push_back(cacheExpirationSeconds);
        const FetchOutcome outcome = Next(fetches);
        // The fetch info changes here, before the completion runs, so Info() already shows the new
        // outcome while the callback is still queued.
        info = outcome.info;
        // A failed or pending outcome leaves an earlier fetched set in place, and Activate can
        // still apply it.
        if (info.lastFetchStatus == Platform::LastFetchStatus::SUCCESS) fetched = outcome.values;
        Complete([onCompleted] { onCompleted(); });
    }
    bool Activate() override {
        journal.push_back("Activate");
        // Null means nothing is waiting. A second Activate without a successful fetch in between
        // therefore returns false and keeps the active values.
        if (fetched.is_null()) return false;
        // The whole set is replaced, not merged: a key missing from the new set disappears from
        // GetValue and Keys.
        active = fetched;
        fetched = nullptr;
        return true;
    }
    Platform::RemoteConfigFetchInfo Info() const override { return info; }
    Platform::RemoteConfigValue GetValue(const std::string& key) const override {
        auto it = active.find(key);
        return it == active.end() ? Platform::RemoteConfigValue(key) : Platform::RemoteConfigValue(key, *it);
    }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : active.items()) keys.push_back(key);
        return keys;
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : journal) n += c == call ? 1 : 0;
        return n;
    }

private:
    void Complete(std::function<void()> completion) {
        if (inlineCompletions)
            completion();
        else
            dispatcher.Post(std::move(completion));
    }
    template <class T>
    static T Next(std::deque<T>& script) {
        T next = script.front();
        // The last entry is kept, so a script of A, B answers A, B, B and so on.
        if (script.size() > 1) script.pop_front();
        return next;
    }

    // Held by reference, so the dispatcher must outlive this service.
    Engine::Dispatcher& dispatcher;
    Platform::RemoteConfigFetchInfo info;
    nlohmann::json fetched;
    nlohmann::json active = nlohmann::json::object();
};

}  // namespace ConfigTest
