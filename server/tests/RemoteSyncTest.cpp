/*
 * Checks how the game's local saves are kept in step with a server that comes and goes. The
 * database under test answers from a SQLite file on this computer and queues its writes for the
 * server; callbacks come back through the dispatcher, which the tests run by hand. Tests start and
 * stop the server and reopen the local database to act out a restart, then compare the local
 * reads, the log and the server's own tables. A last test, without the fixture, closes the
 * database while a stalled server holds its answer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include "GameServer.h"
#include "FreePort.h"
#include "PostgresTestDatabase.h"
#include "TempDirectory.h"
#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "platform/PostgresDocumentStore.h"
#include "platform/RemoteSyncDocumentDatabase.h"
#include "platform/SqliteDocumentDatabase.h"

namespace {

using Platform::Document;
using Platform::DocumentPath;
using Platform::DocumentSnapshot;
using Platform::DocumentStatus;

using ServerTest::FreePort;

const DocumentPath INVENTORY{"userInventory", "uid-1"};
const DocumentPath BOARD{"userData", "uid-1", "boardData", "0"};

// The game's saves on this computer, synced with a server that the test starts when it likes.
class RemoteSyncTest : public testing::Test {
protected:
    void SetUp() override {
        if (!postgres.Available()) GTEST_SKIP() << postgres.SkipReason();
        TempDirectory::WriteBytes(folder.Path() / "config.json", "{}");
        // The number is fixed up front because the client needs its address before any server
        // runs, and a restarted server has to come back at the same one.
        port = FreePort();
    }
    void TearDown() override {
        // The client closes before its server does. After a skipped SetUp() both pointers are
        // empty and the thread was never started, which these calls allow for.
        db.reset();
        StopServer();
    }

    // Can be called again after StopServer(): port and database stay the same, so a restarted
    // server still has the documents. A failed ASSERT in here leaves this helper only, not the
    // test that called it.
    void StartServer() {
        DiceServer::ServerSettings settings;
        settings.port = port;
        settings.databaseUrl = postgres.Url();
        settings.signingKey = "remote-sync-test-key-0123456789abcdef0123";
        settings.configFile = folder.Path() / "config.json";
        settings.picturesFolder = folder.Path();
        settings.threads = 4;
        settings.connections = 2;
        server = std::make_unique<DiceServer::GameServer>(settings);
        auto bound = server->Bind();
        ASSERT_FALSE(bound) << *bound;
        serving = std::thread([this] { server->Run(); });
    }
    void StopServer() {
        if (server) server->Stop();
        if (serving.joinable()) serving.join();
        // Comes after the join, because the serving thread runs inside this object until then.
        server.reset();
    }

    // This computer's database, as the game opens it at start.
    void Open() {
        // Closes the previous database first, so that two of them never work on the same folder at
        // once.
        db.reset();
        auto local = std::make_shared<Platform::SqliteDocumentDatabase>(folder.Path() / "data", dispatcher);
        db = std::make_unique<Platform::RemoteSyncDocumentDatabase>(
            local, "http://127.0.0.1:" + std::to_string(port), folder.Path() / "data", dispatcher,
            [this] { return deviceMillis.load(); }, [] { return std::optional<std::string>("uid-1"); });
    }

    // Runs frames until every operation issued has completed (the answers of the server included).
    void Settle() {
        // One pass may not be enough, since a completed operation can start another. It ends when
        // a Drain() finds nothing to run and no work is under way; an empty Drain() alone could
        // mean that a request is still on its way. After 1000 rounds it gives up silently and
        // leaves the failure to the checks that follow.
        for (int i = 0; i < 1000; ++i) {
            db->Flush();
            dispatcher.WaitForWork(std::chrono::seconds(10));
            if (dispatcher.Drain() == 0 && dispatcher.WorkUnderWay() == 0) return;
        }
    }

    // The callback writes into a local variable, so Settle() has to run before the return. It also
    // completes whatever was issued earlier, so a test can use a read to catch up.
    DocumentSnapshot Read(const DocumentPath& path) {
        DocumentSnapshot found;
        db->ReadDocument(path, [&](const DocumentStatus&, const DocumentSnapshot& snapshot) { found = snapshot; });
        Settle();
        return found;
    }

    // The server's copy, read straight from its database.
    Document OnServer(const DocumentPath& path) {
        // Uses a connection of its own and no HTTP, so it works whether or not the server is
        // running. A missing document comes back as null.
        Platform::PostgresDocumentStore store(postgres.Url());
        auto read = store.ReadDocument(path);
        return read.snapshot.Exists() ? read.snapshot.Data() : Document();
    }

    // Destruction runs from the bottom up, so the database goes before the dispatcher and the
    // clock it refers to.
    TempDirectory folder;
    PostgresTestDatabase postgres;
    Engine::Dispatcher dispatcher;
    std::atomic<int64_t> deviceMillis{1'000};
    int port = 0;
    std::unique_ptr<DiceServer::GameServer> server;
    std::thread serving;
    std::unique_ptr<Platform::RemoteSyncDocumentDatabase> db;
};

TEST_F(RemoteSyncTest, OfflinePlayIsSentInOrderWhenTheServerAnswers) {
    Open();
    Engine::LogCapture log;
    EXPECT_FALSE(Read(INVENTORY).Exists()) << "no server: the game goes on with this computer's saves";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::WARNING, "[RemoteSync] the server's copies cannot be had"));
    db->ReplaceDocument(INVENTORY, {{"heart", 5}, {"credit", 0}}, {});
    // Each update overwrites the same field, so the final value gives the order away: credit is 20
    // only if the last update issued was also the last applied.
    for (int credit = 1; credit <= 20; ++credit)
        db->UpdateFields(INVENTORY, {{"credit", credit}}, {}, Platform::MissingDocument::FAIL);
    // The board does not exist yet, so this update has to be allowed to create it; with FAIL it
    // would be refused.
    db->UpdateFields(BOARD, {{"score", 7}}, {}, Platform::MissingDocument::CREATE);
    // A receipt is filed under its transaction id, not the player's: it is not theirs to send.
    db->ReplaceDocument({"receiptDatabase", "SANDBOX-1"}, {{"author_uid", "uid-1"}}, {});
    Settle();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::INFO, "[RemoteSync] receiptDatabase: kept on this computer only"));
    EXPECT_EQ(Read(INVENTORY).Data().dump(), R"({"heart":5,"credit":20})");
    EXPECT_FALSE(db->WaitUntilSent(std::chrono::milliseconds(200))) << "nothing can be sent yet";

    // Quitting keeps the queue; the next start sends it once the server is up.
    Open();
    StartServer();
    EXPECT_TRUE(db->WaitUntilSent(std::chrono::seconds(60)));
    EXPECT_EQ(OnServer(INVENTORY).dump(), R"({"heart":5,"credit":20})") << "the updates arrived in order";
    EXPECT_EQ(OnServer(BOARD).dump(), R"({"score":7})");
    EXPECT_TRUE(OnServer({"receiptDatabase", "SANDBOX-1"}).is_null());
}

TEST_F(RemoteSyncTest, AtStartTheNewerCopyOfEachDocumentWins) {
    StartServer();
    Open();
    db->ReplaceDocument(INVENTORY, {{"heart", 5}}, {});
    db->ReplaceDocument(BOARD, {{"score", 1}}, {});
    Settle();
    // The queue must be empty before the other computer's change. An inventory write still waiting
    // here would count as an unsent change and be kept over the server's copy.
    ASSERT_TRUE(db->WaitUntilSent(std::chrono::seconds(30)));

    // Another computer then changed the inventory on the server, later than this one did.
    {
        Platform::PostgresDocumentStore store(postgres.Url());
        // Written straight into the server's database, so this computer hears nothing of it until
        // it next reads from the server.
        Platform::PostgresDocumentWrite write{Platform::PostgresDocumentWrite::Kind::REPLACE, INVENTORY,
                                              {{"heart", 2}, {"credit", 300}}, Platform::MissingDocument::FAIL};
        ASSERT_TRUE(store.Apply({&write})[0].ok);
    }
    // And this computer changed its board while the server was away.
    StopServer();
    Open();
    // With the server stopped, this write stays queued: the server still has score 1 while this
    // computer has 9.
    db->ReplaceDocument(BOARD, {{"score", 9}}, {});
    Settle();

    Open();
    StartServer();
    // Set up before the first read, since that read is what fetches the server's copy and logs the
    // choice.
    Engine::LogCapture log;
    EXPECT_EQ(Read(INVENTORY).Data().dump(), R"({"heart":2,"credit":300})") << "the server's newer copy is taken";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::INFO, "[RemoteSync] userInventory/uid-1: the server's copy"));
    EXPECT_EQ(Read(BOARD).Data().dump(), R"({"score":9})") << "this computer's unsent change is kept";
    ASSERT_TRUE(db->WaitUntilSent(std::chrono::seconds(30)));
    EXPECT_EQ(OnServer(BOARD).dump(), R"({"score":9})");

    // The copy taken is this computer's now: the next start finds both the same and says nothing.
    Open();
    // A fresh capture, so the line logged when the copy was taken does not count against the
    // silence expected here.
    Engine::LogCapture quiet;
    EXPECT_EQ(Read(INVENTORY).Data().dump(), R"({"heart":2,"credit":300})");
    EXPECT_FALSE(quiet.Contains(Engine::LogLevel::INFO, "[RemoteSync]"));
}

TEST_F(RemoteSyncTest, OperationsIssuedDuringTheFirstReadWaitBehindIt) {
    StartServer();
    {
        Platform::PostgresDocumentStore store(postgres.Url());
        Platform::PostgresDocumentWrite write{Platform::PostgresDocumentWrite::Kind::REPLACE, INVENTORY,
                                              {{"heart", 4}}, Platform::MissingDocument::FAIL};
        ASSERT_TRUE(store.Apply({&write})[0].ok);
    }
    // The document exists on the server only. If the update below ran before the copy came, it
    // would find nothing to change and the journal would say "update failed".
    Open();
    std::vector<std::string> journal;
    db->ReadDocument(INVENTORY, [&](const DocumentStatus&, const DocumentSnapshot& snapshot) {
        journal.push_back("read " + snapshot.Data().dump());
    });
    // Issued in the same frame, before the server's copy has come.
    db->UpdateFields(INVENTORY, {{"heart", 3}}, [&](const DocumentStatus& status) {
        journal.push_back(status.ok ? "update" : "update failed");
    }, Platform::MissingDocument::FAIL);
    db->ReadDocument(INVENTORY, [&](const DocumentStatus&, const DocumentSnapshot& snapshot) {
        journal.push_back("read " + snapshot.Data().dump());
    });
    Settle();
    // The order shows the queueing: the first read sees the server's 4, the update follows, and
    // the second read sees 3.
    EXPECT_EQ(journal, (std::vector<std::string>{R"(read {"heart":4})", "update", R"(read {"heart":3})"}));
    ASSERT_TRUE(db->WaitUntilSent(std::chrono::seconds(30)));
    EXPECT_EQ(OnServer(INVENTORY).dump(), R"({"heart":3})");
}

TEST_F(RemoteSyncTest, AFirstCollectionReadMergesBothSidesDocumentByDocument) {
    const DocumentPath boards{"userData", "uid-1", "boardData"};
    // Saves made here before the game was ever played against a server.
    {
        // A plain local database with no syncing around it, on the folder Open() uses later. These
        // saves are therefore in the file without being queued for a server.
        Platform::SqliteDocumentDatabase before(folder.Path() / "data", dispatcher);
        before.ReplaceDocument(boards.Child("0"), {{"score", 0}}, {});
        before.ReplaceDocument(boards.Child("2"), {{"score", 2}}, {});
        before.Flush();
        dispatcher.Drain();
    }
    // And the server's copies, from another computer.
    {
        Platform::PostgresDocumentStore store(postgres.Url());
        Platform::PostgresDocumentWrite first{Platform::PostgresDocumentWrite::Kind::REPLACE, boards.Child("0"),
                                              {{"score", 10}}, Platform::MissingDocument::FAIL};
        Platform::PostgresDocumentWrite second{Platform::PostgresDocumentWrite::Kind::REPLACE, boards.Child("1"),
                                               {{"score", 11}}, Platform::MissingDocument::FAIL};
        // Apply() gives one result per write, in order; this looks at that of the second.
        ASSERT_TRUE(store.Apply({&first, &second})[1].ok);
    }
    StartServer();
    Open();
    Engine::LogCapture log;
    std::vector<std::string> found;
    db->ReadCollection(boards, [&](const DocumentStatus& status, const std::vector<DocumentSnapshot>& documents) {
        ASSERT_TRUE(status.ok) << status.error;
        for (const auto& document : documents) found.push_back(document.Id() + "=" + document.Data().dump());
    });
    Settle();
    // Document 0 is on both sides and the server's 10 replaces the local 0; 1 comes from the
    // server and 2 from this computer. The callback's list is compared in order, so the ids must
    // come sorted.
    EXPECT_EQ(found, (std::vector<std::string>{R"(0={"score":10})", R"(1={"score":11})", R"(2={"score":2})"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::INFO, "userData/uid-1/boardData/2: this computer's copy"));
    ASSERT_TRUE(db->WaitUntilSent(std::chrono::seconds(30)));
    EXPECT_EQ(OnServer(boards.Child("2")).dump(), R"({"score":2})") << "the saves made here reach the server";
    EXPECT_EQ(Read(boards.Child("1")).Data().dump(), R"({"score":11})") << "and the server's are kept here";
}

// Quitting while the worker waits on a server that does not answer: the game does not wait, and the
// write stays queued in the file for the next start.
TEST(RemoteSyncQuitTest, QuittingNeverWaitsForTheServer) {
    TempDirectory folder;
    Engine::Dispatcher dispatcher;
    std::mutex mutex;
    std::condition_variable changed;
    bool requestArrived = false;
    bool released = false;
    httplib::Server stalled;
    // Holds the sign-in request until the test releases it, or for 30 seconds at most. Waiting on
    // the condition gives the mutex up, so the test can take it meanwhile.
    stalled.Post("/v1/signin", [&](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(mutex);
        requestArrived = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(30), [&] { return released; });
        response.status = 503;
    });
    const int port = stalled.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { stalled.listen_after_bind(); });
    {
        auto local = std::make_shared<Platform::SqliteDocumentDatabase>(folder.Path(), dispatcher);
        Platform::RemoteSyncDocumentDatabase db(local, "http://127.0.0.1:" + std::to_string(port), folder.Path(),
                                                dispatcher, [] { return int64_t{1000}; },
                                                [] { return std::optional<std::string>("uid-1"); });
        db.ReplaceDocument(INVENTORY, {{"heart", 5}}, {});
        // Declared after the database and so destroyed before it: the mutex is free again by the
        // time the database closes at the end of this block.
        std::unique_lock lock(mutex);
        // Without this wait the database might close before its worker had reached the server, and
        // the case of a request under way would not be tested.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return requestArrived; }));
    }
    bool answeredBeforeQuitting = false;
    {
        std::lock_guard lock(mutex);
        answeredBeforeQuitting = released;
        // The handler has to be let go before the server is stopped and joined, or the join would
        // last until the handler's own 30 seconds ran out.
        released = true;
    }
    changed.notify_all();
    stalled.stop();
    serving.join();
    EXPECT_FALSE(answeredBeforeQuitting) << "the database closed while the server still held its answer";
    // Opened after the database is gone, on the same folder. Sign-in never succeeded, so the one
    // inventory write is still pending.
    Platform::RemoteSaveQueue queue;
    ASSERT_FALSE(queue.Open(folder.Path()));
    EXPECT_EQ(queue.PendingCount(), 1) << "the write waits in the file for the next start";
}

}  // namespace
