#pragma once
// The writes still to be sent to the game's server, kept in a SQLite file of the data folder so that they
// survive quitting, a crash and days offline; each waits there, in issue order, until the server has
// answered it. The file also keeps when this computer last changed each document (for choosing between
// this computer's copy and the server's at start) and the secret each player signs in with.
// Used by one thread at a time.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Platform {

class RemoteSaveQueue {
public:
    static constexpr const char* FILE_NAME = "remote_saves.db";

    struct Entry {
        int64_t sequence = 0;
        std::string writeId;
        // "PUT" (replace) or "PATCH" (update fields).
        std::string method;
        std::string path;
        // The request body: {"writeId", "fields", "createIfMissing"?}.
        std::string body;
    };

    RemoteSaveQueue() = default;
    ~RemoteSaveQueue();
    RemoteSaveQueue(const RemoteSaveQueue&) = delete;
    RemoteSaveQueue& operator=(const RemoteSaveQueue&) = delete;

    // Opens or creates directory/FILE_NAME; nullopt on success, else why not.
    std::optional<std::string> Open(const std::filesystem::path& directory);

    // --- Writes waiting ---
    // Appends a write and notes the time its document changed here (Unix milliseconds).
    bool Append(const Entry& entry, int64_t changedAtMillis);
    std::optional<Entry> Oldest();
    void Remove(int64_t sequence);
    bool HasPending(const std::string& path);
    std::vector<std::string> PendingPaths();
    int64_t PendingCount();

    // --- Document times and accounts ---
    // When this computer last changed (or took from the server) a document; 0 when never.
    int64_t ChangedAt(const std::string& path);
    void SetChangedAt(const std::string& path, int64_t millis);
    // The secret a player signs in with here, made (at random) the first time it is asked for.
    std::string SecretOf(const std::string& player);

private:
    sqlite3* connection = nullptr;
};

}  // namespace Platform
