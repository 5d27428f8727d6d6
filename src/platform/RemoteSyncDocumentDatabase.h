#pragma once
// The saved documents of a game played against its server (--server URL). Every operation goes to the
// local database as before, so play never waits on the network and goes on offline. Each write is also
// put in the remote save queue (RemoteSaveQueue, in the data folder) and a worker thread sends the queue
// to the server in order, one write at a time, each with its own id, until answered: a write resent
// after a lost answer is applied once there. A write the server refuses (a bad path, another player's
// document) is dropped with a log line; with no answer the worker tries again later, longer and longer.
//
// The first read of each document or collection in a session first asks the server for its copy
// (bounded by a short timeout); the newer of this computer's and the server's wins, with a log line:
// the server's is taken into the local database, or this computer's is queued to be sent. A document
// with writes still queued keeps this computer's copy. Operations issued meanwhile wait in order behind
// that read, so the game sees the chosen copy. Once a first read finds the server away, the later ones
// of the session keep this computer's copies without asking (the queue still sends). The frame loop never waits on the network: the answer
// arrives as a completion like any other, and quitting never waits for the worker: what is queued stays
// in the file for the next start, and a request under way is cut off or left to end on its own.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Dispatcher.h"
#include "platform/DocumentDatabase.h"
#include "platform/RemoteSaveQueue.h"

namespace Platform {

class RemoteSyncDocumentDatabase : public DocumentDatabase {
public:
    // A copy on the server as the first read found it.
    struct RemoteCopy {
        bool exists = false;
        Document fields = Document::object();
        int64_t updatedAtMillis = 0;
        // What the queue knew of the document when the answer came.
        bool pending = false;
        int64_t changedHereMillis = 0;
    };
    // The server's answer to a first read; ok is false when it could not be had.
    struct RemoteRead {
        bool ok = false;
        std::string error;
        std::map<std::string, RemoteCopy> documents;  // by path
        // The paths with writes still queued when the answer came.
        std::set<std::string> pendingPaths;
    };

    // local: the database of this computer; serverUrl: "http://host:port"; directory: the data folder (for
    // the queue); now: Unix milliseconds of the device; player: the signed-in player's id, or nullopt.
    // Only the player's own documents (a path whose second segment is their id) go to the server;
    // others (a purchase receipt under its transaction id) stay on this computer. The dispatcher must
    // outlive this.
    RemoteSyncDocumentDatabase(std::shared_ptr<DocumentDatabase> local, std::string serverUrl,
                               std::filesystem::path directory, Engine::Dispatcher& dispatcher,
                               std::function<int64_t()> now, std::function<std::optional<std::string>()> player);
    ~RemoteSyncDocumentDatabase() override;
    RemoteSyncDocumentDatabase(const RemoteSyncDocumentDatabase&) = delete;
    RemoteSyncDocumentDatabase& operator=(const RemoteSyncDocumentDatabase&) = delete;

    void ReadDocument(const DocumentPath& path, ReadDocumentCompletion completion) override;
    void ReadCollection(const DocumentPath& path, ReadCollectionCompletion completion) override;
    void ReplaceDocument(const DocumentPath& path, Document fields, WriteCompletion completion) override;
    void UpdateFields(const DocumentPath& path, Document fields, WriteCompletion completion,
                      MissingDocument whenMissing) override;
    void Flush() override;

    // --- Tests ---
    // Blocks until the queue is empty (every write answered) or the timeout passes; true when empty.
    bool WaitUntilSent(std::chrono::milliseconds timeout);

private:
    struct Task {
        // WRITE: a write to queue; FETCH: a first read; TAKEN: the server's copy of a path was taken here.
        enum class Kind { WRITE, FETCH, TAKEN } kind = Kind::WRITE;
        RemoteSaveQueue::Entry entry;
        int64_t changedAtMillis = 0;
        DocumentPath path;
        std::function<void(RemoteRead)> answered;
    };

    // Main thread.
    bool Hold(std::function<void()> operation);
    // Whether a path is the signed-in player's own, and so shared with the server.
    bool Shared(const DocumentPath& path);
    void Release();
    void Queue(const std::string& method, const DocumentPath& path, const Document& fields, bool createIfMissing);
    void Fetch(const DocumentPath& path, std::function<void(RemoteRead)> answered);
    void NoteOffline(const RemoteRead& remote);
    void SettleDocument(const DocumentPath& path, RemoteRead remote, ReadDocumentCompletion completion);
    void SettleCollection(const DocumentPath& path, RemoteRead remote, ReadCollectionCompletion completion);
    // Chooses between the two copies of one document; true when the server's was taken.
    bool Choose(const DocumentPath& path, const DocumentSnapshot& local, const RemoteCopy& remote);

    std::shared_ptr<DocumentDatabase> local;
    Engine::Dispatcher& dispatcher;
    std::function<int64_t()> now;
    std::function<std::optional<std::string>()> player;
    std::string writeIdPrefix;
    uint64_t writeCount = 0;

    // Main thread: the paths already read this session, and the operations waiting behind a first read.
    std::set<std::string> settled;
    bool holding = false;
    std::deque<std::function<void()>> held;
    // Set when a first read found the server away: the later first reads of this session take this
    // computer's copies at once instead of waiting on the server's silence again.
    bool serverAway = false;
    // The top collections already logged as kept on this computer only.
    std::set<std::string> keptHere;
    // Set while closing: every operation goes straight to this computer's database.
    bool direct = false;
    // Cleared when this is gone, so that an answer arriving later is dropped.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // What the worker thread works with: shared, so that a worker caught in a request when the game quits
    // can be left to finish on its own without anything of this object.
    struct Link;
    std::shared_ptr<Link> link;
    std::thread worker;
};

}  // namespace Platform
