/*
 * Puts a server's copies behind a local document database. Operations arrive on the main thread
 * and go to the local database; the writes and first reads that concern the server also become
 * tasks in a Link, the mutex-guarded state shared with one worker thread. The worker moves writes
 * into the queue file, asks for first reads, then sends queued writes one by one, backing off when
 * no usable answer comes. A first read's answer returns through the dispatcher, is settled against
 * the local copy, and only then are the operations held behind it released. Closing hands unsaved
 * tasks to the file before letting the worker go.
 */
#include "platform/RemoteSyncDocumentDatabase.h"

#include <chrono>
#include <random>
#include <utility>

#include <httplib.h>

#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "platform/DocumentCodec.h"

namespace Platform {

namespace {

constexpr const char* LOG_TAG = "[RemoteSync] ";
constexpr auto FIRST_RETRY = std::chrono::milliseconds(500);
constexpr auto LAST_RETRY = std::chrono::seconds(30);

// A path as the URL of its document: each segment percent-encoded but for the unreserved characters.
std::string UrlOf(const DocumentPath& path) {
    // The bytes are taken as unsigned so that those above 127 index the digits properly: a space
    // (0x20) becomes %20, and the UTF-8 bytes C3 A9 become %C3%A9. A slash inside a segment turns
    // into %2F and so cannot split the path.
    static const char* digits = "0123456789ABCDEF";
    std::string url = "/v1/documents";
    for (const auto& segment : path.Segments()) {
        url += '/';
        for (unsigned char c : segment) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                url += static_cast<char>(c);
            } else {
                url += '%';
                url += digits[c >> 4];
                url += digits[c & 15];
            }
        }
    }
    return url;
}

// The player whose documents a path names: the second segment ("userData/{uid}/...").
std::optional<std::string> PlayerOf(const DocumentPath& path) {
    // The size is checked before the second segment is read; a path of one segment belongs to no
    // player and so is never shared with the server.
    if (!path.IsValid() || path.Segments().size() < 2) return std::nullopt;
    return path.Segments()[1];
}

// A copy's time for a log line; 0 is a copy made before this computer kept times.
std::string Dated(int64_t millis) {
    return millis == 0 ? std::string("undated") : "changed at " + std::to_string(millis) + " ms";
}

// Decode works from text, so the value is written out again first. An entry without fields reaches
// this as a null value and gives nullopt, which makes Get reject the whole answer.
std::optional<Document> FieldsFrom(const Document& value) {
    if (!value.is_object()) return std::nullopt;
    return DocumentCodec::Decode(value.dump());
}

}  // namespace

// Held by shared_ptr from both the main object and the worker's lambda, so a detached worker still
// has valid state after the main object is gone. Nothing in here may point back to that object.
struct RemoteSyncDocumentDatabase::Link {
    Link(std::string serverUrl, std::filesystem::path directory, Engine::Dispatcher& dispatcher)
        : serverUrl(std::move(serverUrl)), directory(std::move(directory)), dispatcher(dispatcher) {}

    void Run();
    RemoteRead Get(const DocumentPath& path);
    // Sends the oldest queued write; false when the server gave no usable answer (try later).
    bool SendOldest();
    // Signs the player in on first use and remembers the token; nullopt when no token could be
    // had. Worker thread only, and it blocks on the network, so it is not to be called with the
    // mutex held.
    std::optional<std::string> TokenFor(const std::string& player);
    // One queued write is done with (sent, or dropped).
    void Answered();
    // Posts the answer of a first read, unless the game is quitting.
    void Answer(Task& task, RemoteRead read);
    // Under the mutex: puts a write (or a taken copy's time) in the file.
    void Keep(Task& task, bool& maybePending);

    const std::string serverUrl;
    const std::filesystem::path directory;
    // Used only until stopping is set, under the mutex.
    Engine::Dispatcher& dispatcher;

    // Guards the tasks, the flags and the two counters, and the creation of the client. It is
    // released during requests, so the main thread never waits for the network to get it.
    std::mutex mutex;
    std::condition_variable wake;
    // Notified when a write is done with or given up, and when the worker ends; WaitUntilSent and
    // the destructor both wait on it, each with its own condition.
    std::condition_variable sent;
    // Filled by the main thread in the order of issue and emptied in one go by the worker, or by
    // the destructor at the end.
    std::deque<Task> tasks;
    bool stopping = false;
    bool finished = false;
    // First reads asked and not yet answered, each counted as work under way on the dispatcher.
    int64_t fetchesUnderWay = 0;
    // Writes queued and not yet answered (those of earlier sessions counted once the file is open).
    int64_t unsent = 0;
    bool queueOpened = false;

    // The file is opened in SQLite's serialised mode, so the closing thread may add the last writes.
    RemoteSaveQueue queue;
    // Made by the worker under the mutex, because the destructor looks at it and may stop it from
    // the other thread; null until then.
    std::unique_ptr<httplib::Client> client;
    std::map<std::string, std::string> tokens;
    // Players whose refused sign-in has been logged, so that each retry does not log it again.
    std::set<std::string> refusedSignIns;
};

RemoteSyncDocumentDatabase::RemoteSyncDocumentDatabase(std::shared_ptr<DocumentDatabase> local, std::string serverUrl,
                                                       std::filesystem::path directory, Engine::Dispatcher& dispatcher,
                                                       std::function<int64_t()> now,
                                                       std::function<std::optional<std::string>()> player)
    : local(std::move(local)), dispatcher(dispatcher), now(std::move(now)), player(std::move(player)) {
    // Write ids are this random prefix and a counter, such as "<16 hex digits>-1". The counter
    // starts again each session, so it is the prefix that keeps new ids apart from those of writes
    // still in the file.
    std::random_device device;
    static const char* digits = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) writeIdPrefix += digits[device() % 16];
    while (!serverUrl.empty() && serverUrl.back() == '/') serverUrl.pop_back();
    link = std::make_shared<Link>(std::move(serverUrl), std::move(directory), dispatcher);
    // Opened here, a start-up step, so that even a game quitting at once keeps its writes.
    if (auto error = link->queue.Open(link->directory))
        Engine::Log::Error(LOG_TAG + *error + ": writes are kept on this computer only");
    // No lock is needed for these fields, as the worker starts only below; the thread must stay
    // the last step here.
    link->unsent = link->queue.PendingCount();
    link->queueOpened = true;
    // Captures the shared link and not this, which is what allows the destructor to detach the
    // thread.
    worker = std::thread([link = link] { link->Run(); });
}

RemoteSyncDocumentDatabase::~RemoteSyncDocumentDatabase() {
    // What waits behind a first read goes to this computer's database now; the server's copy is not
    // waited for.
    direct = true;
    // With direct set, held reads go straight to the local database, while held writes still pass
    // through Queue and become tasks. This must come before the tasks are put in the file below,
    // or those writes would never reach the server.
    Release();
    int64_t unanswered = 0;
    {
        std::lock_guard lock(link->mutex);
        link->stopping = true;
        // Cuts off a request under way, so that the worker soon comes back to see stopping.
        if (link->client) link->client->stop();
        // The writes the worker has not taken yet go to the file from here, after those it took.
        bool ignored = false;
        for (auto& task : link->tasks) link->Keep(task, ignored);
        link->tasks.clear();
        // Takes over the fetches that have no answer yet. Answer posts nothing once stopping is
        // set, so the work that Fetch began on the dispatcher has to be ended here, once for each.
        unanswered = link->fetchesUnderWay;
        link->fetchesUnderWay = 0;
    }
    for (int64_t i = 0; i < unanswered; ++i) dispatcher.EndWork();
    link->wake.notify_all();
    // A worker waiting lets go at once; one caught in connecting to a silent server is left to end alone.
    std::unique_lock lock(link->mutex);
    // The 200 ms bound how long quitting can be held up. After a detach the worker lives on with
    // its own reference to the link.
    if (link->sent.wait_for(lock, std::chrono::milliseconds(200), [&] { return link->finished; })) {
        lock.unlock();
        worker.join();
    } else {
        lock.unlock();
        worker.detach();
    }
    *alive = false;
}

// --- Operations (main thread) ---

bool RemoteSyncDocumentDatabase::Hold(std::function<void()> operation) {
    // True means the operation was put aside and the caller must return at once; it will be called
    // again in full by Release. Callers capture their arguments by copy, since they go on using
    // the originals when this is false.
    if (!holding) return false;
    held.push_back(std::move(operation));
    return true;
}

bool RemoteSyncDocumentDatabase::Shared(const DocumentPath& path) {
    // Shared only when somebody is signed in and the second segment is their id: with "u1" signed
    // in, "userData/u1" qualifies and "userData/u2" does not. The log line comes once for each top
    // collection, and not at all while nobody is signed in.
    const auto owner = PlayerOf(path);
    if (!owner) return false;
    const auto signedIn = player ? player() : std::nullopt;
    if (signedIn && *owner == *signedIn) return true;
    const std::string top = path.Segments().front();
    if (signedIn && keptHere.insert(top).second)
        Engine::Log::Info(LOG_TAG + top + ": kept on this computer only (not under the player's id)");
    return false;
}

void RemoteSyncDocumentDatabase::Release() {
    // Runs the held operations in order until one of them starts a first read of its own, which
    // sets holding again; the rest then stay for the Release after that read. Each is taken off
    // the queue before it runs, so a nested Release goes on with the next one instead of repeating
    // it.
    holding = false;
    while (!holding && !held.empty()) {
        auto operation = std::move(held.front());
        held.pop_front();
        operation();
    }
}

void RemoteSyncDocumentDatabase::ReadDocument(const DocumentPath& path, ReadDocumentCompletion completion) {
    if (Hold([this, path, completion] { ReadDocument(path, completion); })) return;
    const std::string key = path.ToString();
    // The server is asked only for a well-formed path of the player's own that has not been
    // settled this session, and not once the server was found away or while closing.
    if (direct || serverAway || !path.IsDocument() || settled.count(key) > 0 || !Shared(path))
        return local->ReadDocument(path, std::move(completion));
    // Marked before the answer is known, so one path is fetched at most once in a session, even if
    // that fetch fails. From here to the matching Release, all later operations are held.
    settled.insert(key);
    holding = true;
    Fetch(path, [this, path, completion](RemoteRead remote) { SettleDocument(path, std::move(remote), completion); });
}

void RemoteSyncDocumentDatabase::ReadCollection(const DocumentPath& path, ReadCollectionCompletion completion) {
    if (Hold([this, path, completion] { ReadCollection(path, completion); })) return;
    const std::string key = path.ToString();
    if (direct || serverAway || !path.IsCollection() || settled.count(key) > 0 || !Shared(path))
        return local->ReadCollection(path, std::move(completion));
    // This marks the collection's own path; the documents in it are marked one by one in
    // SettleCollection.
    settled.insert(key);
    holding = true;
    Fetch(path, [this, path, completion](RemoteRead remote) { SettleCollection(path, std::move(remote), completion); });
}

void RemoteSyncDocumentDatabase::ReplaceDocument(const DocumentPath& path, Document fields, WriteCompletion completion) {
    if (Hold([this, path, fields, completion] { ReplaceDocument(path, fields, completion); })) return;
    // Queued before the local write because the fields are moved away by the next call. The local
    // result is not awaited: both copies get the write independently.
    Queue("PUT", path, fields, false);
    local->ReplaceDocument(path, std::move(fields), std::move(completion));
}

void RemoteSyncDocumentDatabase::UpdateFields(const DocumentPath& path, Document fields, WriteCompletion completion,
                                              MissingDocument whenMissing) {
    if (Hold([this, path, fields, completion, whenMissing] { UpdateFields(path, fields, completion, whenMissing); }))
        return;
    // Only the changed fields are sent, and the flag tells the server whether it may create the
    // document, as the local call is told through whenMissing.
    Queue("PATCH", path, fields, whenMissing == MissingDocument::CREATE);
    local->UpdateFields(path, std::move(fields), std::move(completion), whenMissing);
}

void RemoteSyncDocumentDatabase::Flush() {
    local->Flush();
}

void RemoteSyncDocumentDatabase::Queue(const std::string& method, const DocumentPath& path, const Document& fields,
                                       bool createIfMissing) {
    // What this computer's database refuses is not sent either.
    if (DocumentCodec::CheckDocumentPath(path) || DocumentCodec::CheckFields(fields) || !Shared(path)) return;
    // The body is built in full here on the main thread, so the worker only handles finished text.
    // The same id stands in the entry and in the body, and stays with the write through every
    // resend.
    Task task;
    task.kind = Task::Kind::WRITE;
    task.entry.writeId = writeIdPrefix + "-" + std::to_string(++writeCount);
    task.entry.method = method;
    task.entry.path = path.ToString();
    Document body = {{"writeId", task.entry.writeId}, {"fields", fields}};
    if (createIfMissing) body["createIfMissing"] = true;
    task.entry.body = body.dump();
    task.changedAtMillis = now();
    {
        // The count goes up under the same lock as the push, so WaitUntilSent cannot see zero
        // while this write is still among the tasks.
        std::lock_guard lock(link->mutex);
        link->tasks.push_back(std::move(task));
        ++link->unsent;
    }
    link->wake.notify_all();
}

void RemoteSyncDocumentDatabase::Fetch(const DocumentPath& path, std::function<void(RemoteRead)> answered) {
    // Balanced either by the answer that Link::Answer posts or, when closing comes first, by the
    // destructor's EndWork.
    dispatcher.BeginWork();
    Task task;
    task.kind = Task::Kind::FETCH;
    task.path = path;
    // The task lives in the link and can outlast this object, so the callback checks a weak flag
    // before it touches anything captured with this.
    std::weak_ptr<bool> living = alive;
    task.answered = [living, answered = std::move(answered)](RemoteRead remote) {
        if (auto still = living.lock(); still && *still) answered(std::move(remote));
    };
    {
        std::lock_guard lock(link->mutex);
        link->tasks.push_back(std::move(task));
        ++link->fetchesUnderWay;
    }
    link->wake.notify_all();
}

void RemoteSyncDocumentDatabase::NoteOffline(const RemoteRead& remote) {
    // Any failed first read ends up here, a refused sign-in or an unreadable answer as much as
    // silence. The flag is not cleared again in the session, so the warning appears once.
    if (serverAway) return;
    serverAway = true;
    Engine::Log::Warning(LOG_TAG + std::string("the server's copies cannot be had (") + remote.error +
                         "): playing on this computer's saves; writes are sent when the server answers");
}

void RemoteSyncDocumentDatabase::SettleDocument(const DocumentPath& path, RemoteRead remote,
                                                ReadDocumentCompletion completion) {
    // The local read is issued before Release, so that the held operations, which may write the
    // same document, come after it.
    if (direct || !remote.ok) {
        if (!remote.ok) NoteOffline(remote);
        local->ReadDocument(path, std::move(completion));
        return Release();
    }
    local->ReadDocument(path, [this, path, remote = std::move(remote), completion](const DocumentStatus& status,
                                                                                  const DocumentSnapshot& snapshot) {
        if (!status.ok) {
            if (completion) completion(status, snapshot);
            return Release();
        }
        // A path absent from a good answer means the server has no such document; the default
        // RemoteCopy with exists false stands for that.
        const auto found = remote.documents.find(path.ToString());
        RemoteCopy copy = found != remote.documents.end() ? found->second : RemoteCopy{};
        copy.pending = remote.pendingPaths.count(path.ToString()) > 0;
        const bool taken = Choose(path, snapshot, copy);
        // When the server's copy is taken, the snapshot read above is out of date, so a new one is
        // made from the fields. The completion runs before Release, so the game has the chosen
        // copy before any held operation goes on.
        if (completion) completion(status, taken ? DocumentSnapshot(path, copy.fields) : snapshot);
        Release();
    });
}

void RemoteSyncDocumentDatabase::SettleCollection(const DocumentPath& path, RemoteRead remote,
                                                  ReadCollectionCompletion completion) {
    if (direct || !remote.ok) {
        if (!remote.ok) NoteOffline(remote);
        local->ReadCollection(path, std::move(completion));
        return Release();
    }
    local->ReadCollection(path, [this, path, remote = std::move(remote), completion](
                                    const DocumentStatus& status, const std::vector<DocumentSnapshot>& documents) {
        if (!status.ok) {
            if (completion) completion(status, documents);
            return Release();
        }
        // Starts as the local documents by id; entries are replaced or added where the server's
        // copy wins. Being a map, it also gives the result in order of id.
        std::map<std::string, DocumentSnapshot> chosen;
        for (const auto& document : documents) chosen.emplace(document.Id(), document);
        // The ids of both sides together: with a and b here and b and c on the server, a, b and c
        // are each compared, so a can be sent and c taken.
        std::set<std::string> ids;
        for (const auto& document : documents) ids.insert(document.Id());
        for (const auto& [where, copy] : remote.documents) ids.insert(DocumentPath::Parse(where).Id());
        for (const auto& id : ids) {
            const DocumentPath child = path.Child(id);
            const std::string key = child.ToString();
            // The collection's answer has settled this document too, so a later ReadDocument of it
            // goes to the local database without asking the server again.
            settled.insert(key);
            const auto here = chosen.find(id);
            const DocumentSnapshot snapshot = here != chosen.end() ? here->second : DocumentSnapshot(child);
            const auto found = remote.documents.find(key);
            RemoteCopy copy = found != remote.documents.end() ? found->second : RemoteCopy{};
            copy.pending = remote.pendingPaths.count(key) > 0;
            if (Choose(child, snapshot, copy)) chosen.insert_or_assign(id, DocumentSnapshot(child, copy.fields));
        }
        std::vector<DocumentSnapshot> result;
        for (auto& [id, snapshot] : chosen) result.push_back(std::move(snapshot));
        if (completion) completion(status, result);
        Release();
    });
}

bool RemoteSyncDocumentDatabase::Choose(const DocumentPath& path, const DocumentSnapshot& here,
                                        const RemoteCopy& remote) {
    const std::string where = path.ToString();
    // Nothing to do when both are missing or both hold equal fields, whatever their times say.
    if (here.Exists() == remote.exists && (!remote.exists || here.Data() == remote.fields)) return false;
    // Checked before the times: the queued writes would reach the server after this read, so
    // taking its copy now would lose them here.
    if (remote.pending) {
        Engine::Log::Info(LOG_TAG + where + ": keeping this computer's copy, whose writes are still to be sent");
        return false;
    }
    // Strictly newer, so a tie keeps this computer's copy: server 2000 against 1000 here is taken,
    // 2000 against 2000 is not. A document with no time noted here counts as 0 and loses to any
    // positive server time.
    if (remote.exists && remote.updatedAtMillis > remote.changedHereMillis) {
        Engine::Log::Info(Engine::TextFormat::Format(
            "{0}{1}: the server's copy (written at {2} ms) is newer than this computer's ({3}); taking it", LOG_TAG,
            where, remote.updatedAtMillis, here.Exists() ? Dated(remote.changedHereMillis) : std::string("none")));
        // Written to the local database directly and not through Queue, so the server's own copy
        // is not sent back to it.
        local->ReplaceDocument(path, remote.fields, {});
        Task task;
        // Notes the server's time as the time of change here. With 2000 noted, the next session
        // compares 2000 with 2000 and does not take the same copy again. It is not counted in
        // unsent, as nothing is to be sent.
        task.kind = Task::Kind::TAKEN;
        task.entry.path = where;
        task.changedAtMillis = remote.updatedAtMillis;
        {
            std::lock_guard lock(link->mutex);
            link->tasks.push_back(std::move(task));
        }
        link->wake.notify_all();
        return true;
    }
    if (here.Exists()) {
        Engine::Log::Info(Engine::TextFormat::Format(
            "{0}{1}: this computer's copy ({2}) is newer than the server's ({3}); sending it", LOG_TAG, where,
            Dated(remote.changedHereMillis), remote.exists ? Dated(remote.updatedAtMillis) : std::string("none")));
        // The whole document goes out as a PUT, which also creates the server's copy where there
        // was none.
        Queue("PUT", path, here.Data(), false);
    }
    return false;
}

// --- Tests ---

bool RemoteSyncDocumentDatabase::WaitUntilSent(std::chrono::milliseconds timeout) {
    // The count covers writes still among the tasks as well as those in the file. A write that was
    // refused and dropped counts as done too.
    std::unique_lock lock(link->mutex);
    return link->sent.wait_for(lock, timeout, [&] { return link->queueOpened && link->unsent == 0; });
}

// --- The worker ---

void RemoteSyncDocumentDatabase::Link::Run() {
    // True while the file may hold writes. It spares a sleeping worker from waking on a timer when
    // there is nothing to send.
    bool maybePending = false;
    {
        std::lock_guard lock(mutex);
        client = std::make_unique<httplib::Client>(serverUrl);
        // Seconds. A first read holds back the game's later operations, so these limits also bound
        // how long a silent server can delay them.
        client->set_connection_timeout(2, 0);
        client->set_read_timeout(5, 0);
        client->set_write_timeout(5, 0);
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);
        maybePending = queue.PendingCount() > 0;
    }
    // The current wait after a failure; zero means the last try succeeded or none has been made.
    auto retry = std::chrono::steady_clock::duration::zero();
    auto nextTry = std::chrono::steady_clock::now();
    while (true) {
        std::vector<Task> fetches;
        {
            std::unique_lock lock(mutex);
            auto ready = [&] {
                return stopping || !tasks.empty() || (maybePending && std::chrono::steady_clock::now() >= nextTry);
            };
            // With writes left over, the worker wakes by itself at nextTry; otherwise only a new
            // task or closing wakes it.
            if (maybePending) {
                wake.wait_until(lock, nextTry, ready);
            } else {
                wake.wait(lock, ready);
            }
            // Quitting: what is left is kept by the closing thread.
            if (stopping) break;
            bool anyWrite = false;
            // Writes of the batch go into the file here, before any fetch below is made. Get can
            // then report them among the pending paths, which keeps Choose from replacing a
            // document that was just written.
            for (auto& task : tasks) {
                if (task.kind == Task::Kind::FETCH) {
                    fetches.push_back(std::move(task));
                } else {
                    anyWrite = anyWrite || task.kind == Task::Kind::WRITE;
                    Keep(task, maybePending);
                }
            }
            tasks.clear();
            // A new write is worth a try at once.
            if (anyWrite) nextTry = std::chrono::steady_clock::now();
        }
        // First reads come before sending, because the game is waiting for them and not for the
        // queue. The mutex is free during the requests.
        for (auto& task : fetches) Answer(task, Get(task.path));
        while (maybePending && std::chrono::steady_clock::now() >= nextTry) {
            {
                std::lock_guard lock(mutex);
                // New tasks end the sending after the current write, so a first read waits behind
                // one write at most and not behind the whole queue.
                if (stopping || !tasks.empty()) break;
            }
            if (queue.PendingCount() == 0) {
                maybePending = false;
                break;
            }
            if (SendOldest()) {
                retry = std::chrono::steady_clock::duration::zero();
                continue;
            }
            // Doubles from failure to failure: 500 ms, 1 s, 2 s, 4 s, 8 s, 16 s, then 30 s, as 32
            // s is cut to the limit. A new write brings the next try forward but leaves this wait
            // as it is, so only a success starts it again from the bottom.
            retry = retry == std::chrono::steady_clock::duration::zero()
                        ? std::chrono::duration_cast<std::chrono::steady_clock::duration>(FIRST_RETRY)
                        : std::min<std::chrono::steady_clock::duration>(retry * 2, LAST_RETRY);
            nextTry = std::chrono::steady_clock::now() + retry;
        }
    }
    std::lock_guard lock(mutex);
    finished = true;
    sent.notify_all();
}

void RemoteSyncDocumentDatabase::Link::Keep(Task& task, bool& maybePending) {
    // Called by the worker and, when closing, by the destructor, both under the mutex. A fetch
    // passes through without effect.
    if (task.kind == Task::Kind::TAKEN) {
        queue.SetChangedAt(task.entry.path, task.changedAtMillis);
    } else if (task.kind == Task::Kind::WRITE) {
        if (queue.Append(task.entry, task.changedAtMillis)) {
            maybePending = true;
        } else {
            // The write could not be put in the file and will not be sent, so it is taken off the
            // count; otherwise WaitUntilSent would wait for it until its timeout.
            --unsent;
            sent.notify_all();
        }
    }
}

void RemoteSyncDocumentDatabase::Link::Answer(Task& task, RemoteRead read) {
    std::lock_guard lock(mutex);
    // The check and the post share one lock with the destructor's setting of stopping, so the
    // dispatcher is not touched after that. The work of this fetch has been ended there already.
    if (stopping) return;
    --fetchesUnderWay;
    dispatcher.PostCompletion([answered = std::move(task.answered), read = std::move(read)]() mutable {
        answered(std::move(read));
    });
}

std::optional<std::string> RemoteSyncDocumentDatabase::Link::TokenFor(const std::string& player) {
    if (auto known = tokens.find(player); known != tokens.end()) return known->second;
    const Document body = {{"player", player}, {"secret", queue.SecretOf(player)}};
    auto answer = client->Post("/v1/signin", body.dump(), "application/json");
    if (answer && answer->status == 401 && refusedSignIns.insert(player).second) {
        Engine::Log::Error(LOG_TAG + std::string("the server refused the sign-in of ") + player +
                           ": the id is held there with another secret (kept in another data folder)");
    }
    if (!answer || answer->status != 200) return std::nullopt;
    // Parsing without exceptions: a broken body gives a value that is not an object, and the
    // sign-in counts as failed.
    auto parsed = nlohmann::json::parse(answer->body, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("token") || !parsed["token"].is_string()) return std::nullopt;
    return tokens[player] = parsed["token"].get<std::string>();
}

RemoteSyncDocumentDatabase::RemoteRead RemoteSyncDocumentDatabase::Link::Get(const DocumentPath& path) {
    RemoteRead read;
    // Has a value for every fetch, as Fetch is only called for paths that passed Shared.
    const auto player = PlayerOf(path);
    // A remembered token may have lapsed. The first 401 drops it and signs in afresh; a second 401
    // ends the read as refused.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto token = TokenFor(*player);
        if (!token) {
            read.error = "no sign-in at " + serverUrl;
            return read;
        }
        auto answer = client->Get(UrlOf(path).c_str(), {{"Authorization", "Bearer " + *token}});
        if (!answer) {
            read.error = "no answer from " + serverUrl + ": " + httplib::to_string(answer.error());
            return read;
        }
        if (answer->status == 401) {
            tokens.erase(*player);
            continue;
        }
        if (answer->status != 200) {
            read.error = "the server answered " + std::to_string(answer->status);
            return read;
        }
        // Read keeping the fields' order.
        auto parsed = Document::parse(answer->body, nullptr, false);
        // Adds one document of the answer to the read, or returns false if its fields or its time
        // are unusable. The local time of change is looked up here because the queue is the
        // worker's to use.
        auto copyOf = [&](const Document& entry, const DocumentPath& where) -> bool {
            auto fields = FieldsFrom(entry.value("fields", Document()));
            if (!fields || !entry.contains("updatedAt") || !entry["updatedAt"].is_number_integer()) return false;
            RemoteCopy copy;
            copy.exists = true;
            copy.fields = std::move(*fields);
            copy.updatedAtMillis = entry["updatedAt"].get<int64_t>();
            copy.changedHereMillis = queue.ChangedAt(where.ToString());
            read.documents[where.ToString()] = std::move(copy);
            return true;
        };
        bool understood = parsed.is_object();
        if (understood && path.IsDocument()) {
            // A document the server does not have is still an understood answer: documents stays
            // empty and ok becomes true, so this computer's copy can be sent.
            if (parsed.value("exists", false)) understood = copyOf(parsed, path);
        } else if (understood) {
            const auto list = parsed.value("documents", Document::array());
            for (const auto& entry : list) {
                const std::string id = entry.is_object() ? entry.value("id", std::string()) : std::string();
                const DocumentPath child = path.Child(id);
                understood = understood && child.IsValid() && copyOf(entry, child);
            }
        }
        // One bad entry rejects the whole answer, as a partial list would make the left-out
        // documents look missing on the server.
        if (!understood) {
            read.documents.clear();
            read.error = "the server's answer is not a document";
            return read;
        }
        for (const auto& pending : queue.PendingPaths()) read.pendingPaths.insert(pending);
        read.ok = true;
        return read;
    }
    read.error = "the server refused the sign-in";
    return read;
}

bool RemoteSyncDocumentDatabase::Link::SendOldest() {
    auto entry = queue.Oldest();
    // True means the caller may go straight on to the next write, false that this entry stays
    // first in the queue and the worker should wait. Order is kept because nothing behind it is
    // tried meanwhile.
    if (!entry) return true;
    const DocumentPath path = DocumentPath::Parse(entry->path);
    const auto player = PlayerOf(path);
    if (!player) {
        queue.Remove(entry->sequence);
        Answered();
        return true;
    }
    auto token = TokenFor(*player);
    if (!token) return false;
    const httplib::Headers headers = {{"Authorization", "Bearer " + *token}};
    auto answer = entry->method == "PUT" ? client->Put(UrlOf(path).c_str(), headers, entry->body, "application/json")
                                         : client->Patch(UrlOf(path).c_str(), headers, entry->body, "application/json");
    // A 503 or silence may pass, so the entry is kept. Another refusal such as 403 falls through
    // to be logged and removed, or it would block every write behind it.
    if (!answer || answer->status >= 500) return false;
    if (answer->status == 401) {
        // The entry stays, and the next try signs in again before sending it.
        tokens.erase(*player);
        return false;
    }
    if (answer->status != 200) {
        // Sending it again would be refused the same way.
        Engine::Log::Error(Engine::TextFormat::Format("{0}the server refused the write {1} of {2} ({3}): dropped",
                                                      LOG_TAG, entry->writeId, entry->path, answer->status));
    }
    // Removed only after the answer, so a crash in between leaves the write in the file to be sent
    // again under the same id.
    queue.Remove(entry->sequence);
    Answered();
    return true;
}

void RemoteSyncDocumentDatabase::Link::Answered() {
    {
        // The lock is for the counter, which the main thread raises in Queue; SendOldest calls
        // this without holding it.
        std::lock_guard lock(mutex);
        --unsent;
    }
    sent.notify_all();
}

}  // namespace Platform
