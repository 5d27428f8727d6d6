/*
 * Exercises the document database on real SQLite files in temporary folders. Operations are queued
 * in the order they are issued and carried out by a writer thread or by a thread that waits for
 * them; their completions are posted to the Dispatcher and run when it is drained. A test that
 * wants a result therefore calls Flush or WaitForWork first and Drain second. Other tests close
 * the database and reopen or edit its file, to check what reached the disk, which files are
 * refused, and what remains after the process is killed. Each Dispatcher is declared before the
 * database that uses it, so it is destroyed later.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDirectory.h"
#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "platform/SqliteDocumentDatabase.h"

namespace {

using Platform::Document;
using Platform::DocumentPath;
using Platform::DocumentSnapshot;
using Platform::DocumentStatus;
using Platform::MissingDocument;
using Platform::SqliteDocumentDatabase;

// Turns the asynchronous read into a direct call. The callback writes into locals of this
// function, which is sound only because the drain below runs it before the function returns.
std::vector<DocumentSnapshot> ReadAll(SqliteDocumentDatabase& db, Engine::Dispatcher& dispatcher,
                                      const DocumentPath& path, DocumentStatus* status = nullptr) {
    std::vector<DocumentSnapshot> found;
    db.ReadCollection(path, [&](const DocumentStatus& s, const std::vector<DocumentSnapshot>& documents) {
        found = documents;
        if (status) *status = s;
    });
    // Flush has the queued read carried out and its completion posted; Drain then runs that
    // completion here. Drained first, the dispatcher might have nothing to run yet and the result
    // would come back empty.
    db.Flush();
    dispatcher.Drain();
    return found;
}

// Same steps as ReadAll for a single document. The status is dropped, so a failed read cannot be
// told from a missing document here; a test that cares about the difference has to pass its own
// callback.
DocumentSnapshot Read(SqliteDocumentDatabase& db, Engine::Dispatcher& dispatcher, const DocumentPath& path) {
    DocumentSnapshot found;
    db.ReadDocument(path, [&](const DocumentStatus&, const DocumentSnapshot& snapshot) { found = snapshot; });
    db.Flush();
    dispatcher.Drain();
    return found;
}

// Runs SQL on a file directly, as another program would.
void RunSql(const std::filesystem::path& file, const std::string& sql) {
    // The ASSERT macros need a function returning void and leave only this function when they
    // fail, so the calling test goes on after a failure here.
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(connection);
    sqlite3_close(connection);
}

// A save file of ours with a few documents, fully folded into the main file.
void MakeSaveFile(const std::filesystem::path& folder) {
    Engine::Dispatcher dispatcher;
    SqliteDocumentDatabase db(folder, dispatcher);
    // The padding alone comes to 40 * 200 = 8000 bytes, and with the rest of each row the file
    // grows past 8192 bytes, which the damaged pages case below needs. Leaving the function closes
    // the database, and that commits the queue.
    for (int i = 0; i < 40; ++i) {
        db.ReplaceDocument({"userData", "uid-" + std::to_string(i)},
                           {{"stageCountList", Document::array({i, i, i})}, {"pad", std::string(200, 'x')}},
                           {});
    }
}

// The update uses FAIL, so it succeeds only if the replacement queued just before it has been
// applied. Reading back credit 250 with heart still 5 proves that both were committed, in that
// order, and that the update left the other field alone.
TEST(SqliteDocumentDatabaseTest, CommittedDocumentsOutliveTheDatabaseObject) {
    TempDirectory folder;
    Engine::Dispatcher dispatcher;
    {
        SqliteDocumentDatabase db(folder.Path(), dispatcher);
        ASSERT_TRUE(db.IsOpen()) << db.OpenStatus().error;
        db.ReplaceDocument({"userInventory", "u"}, {{"credit", 100}, {"heart", 5}}, {});
        db.UpdateFields({"userInventory", "u"}, {{"credit", 250}}, {}, MissingDocument::FAIL);
        // No Flush: closing must commit what was queued.
    }
    SqliteDocumentDatabase reopened(folder.Path(), dispatcher);
    ASSERT_TRUE(reopened.IsOpen()) << reopened.OpenStatus().error;
    EXPECT_EQ(Read(reopened, dispatcher, {"userInventory", "u"}).Data().dump(),
              Document({{"credit", 250}, {"heart", 5}}).dump());
}

// A database without a file counts as open: reads find nothing and succeed, and the folders and
// the file appear with the first write.
TEST(SqliteDocumentDatabaseTest, NothingIsCreatedBeforeTheFirstWrite) {
    TempDirectory folder;
    Engine::Dispatcher dispatcher;
    // Neither of the two folder levels exists yet, so the first write has to create both.
    auto saves = folder.Path() / "data" / "diceworlds";
    SqliteDocumentDatabase db(saves, dispatcher);
    ASSERT_TRUE(db.IsOpen()) << db.OpenStatus().error;

    // Starts as a failure so that a completion that never runs cannot pass for a success.
    DocumentStatus status = DocumentStatus::Failure("not run");
    EXPECT_FALSE(Read(db, dispatcher, {"userData", "u"}).Exists());
    EXPECT_TRUE(ReadAll(db, dispatcher, {"userData", "u", "boardData"}, &status).empty());
    EXPECT_TRUE(status.ok) << status.error;
    // Looks at the outermost folder, since a leftover empty folder would be a write as well.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data")) << "loading never writes";

    db.ReplaceDocument({"userData", "u"}, {{"tryCount", Document::array({0, 0, 0})}}, {});
    db.Flush();
    EXPECT_TRUE(std::filesystem::exists(db.FilePath()));
    EXPECT_EQ(db.FilePath(), saves / SqliteDocumentDatabase::FILE_NAME);
    // The first save is prepared under a name containing ".new-"; once it has succeeded, only the
    // finished file may be left in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(saves)) {
        EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos)
            << "no half-made file stays";
    }
    EXPECT_TRUE(Read(db, dispatcher, {"userData", "u"}).Exists());
}

// Updates are applied inside SQLite where the field names allow it, and the long way otherwise: both
// must leave the same document, and a stored body that is no map must be reported, never overwritten.
TEST(SqliteDocumentDatabaseTest, FieldUpdatesMergeAlikeWhateverTheFieldNames) {
    struct Case {
        const char* name;
        Document update;
    };
    const Case cases[] = {
        {"one plain field", {{"credit", 7}}},
        {"several fields, a new one last", {{"heart", 2}, {"credit", 3.5}, {"brandNew", "x"}}},
        {"a list and a map replace the old ones whole", {{"list", Document::array({9})}, {"map", {{"z", 1}}}}},
        {"dots, brackets and dollars are plain names", {{"a.b", 1}, {"c[0]", 2}, {"$", 3}}},
        {"quotes and backslashes take the long way", {{"say \"hi\"", 1}, {"back\\slash", 2}}},
        {"non-ASCII names", {{"\u00e9t\u00e9", 1}, {"\u4e16", 2}}},
        {"null and nested values", {{"credit", nullptr}, {"deep", {{"a", {{"b", Document::array({1, 2.5})}}}}}}},
    };
    // Holds some of the awkward names already and lacks others, so the cases both overwrite and
    // add them. If "a.b" were taken for a path, the update would create a field b inside a and
    // leave the stored "a.b" at 0.
    const Document stored = {{"credit", 1}, {"heart", 5}, {"list", Document::array({1, 2})},
                             {"map", {{"x", 1}, {"y", 2}}}, {"a.b", 0}, {"say \"hi\"", 0}, {"\u4e16", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory folder;
        Engine::Dispatcher dispatcher;
        SqliteDocumentDatabase db(folder.Path(), dispatcher);
        db.ReplaceDocument({"userInventory", "u"}, stored, {});
        DocumentStatus status = DocumentStatus::Failure("not run");
        db.UpdateFields({"userInventory", "u"}, c.update, [&](const DocumentStatus& s) { status = s; },
                        MissingDocument::FAIL);
        // The expected merge is shallow: each updated field replaces the old one whole, so the map
        // {x, y} becomes {z} and does not gain a third entry. A null is stored as a value and does
        // not remove the field.
        Document expected = stored;
        for (const auto& [key, value] : c.update.items()) expected[key] = value;
        EXPECT_EQ(Read(db, dispatcher, {"userInventory", "u"}).Data().dump(), expected.dump());
        EXPECT_TRUE(status.ok) << status.error;
    }

    struct Damage {
        const char* name;
        const char* body;
    };
    // Only the first body fails to parse. The other two are valid JSON without named fields, so
    // checking the syntax alone would let them through.
    for (const Damage& damage : {Damage{"not JSON", "{\"credit\": "}, Damage{"a list", "[1, 2]"},
                                 Damage{"a number", "5"}}) {
        SCOPED_TRACE(damage.name);
        TempDirectory folder;
        {
            // The inner scope closes the database, so the row is committed and the connection is
            // gone before RunSql changes the file from outside.
            Engine::Dispatcher dispatcher;
            SqliteDocumentDatabase db(folder.Path(), dispatcher);
            db.ReplaceDocument({"userInventory", "u"}, {{"credit", 1}}, {});
        }
        const auto file = folder.Path() / SqliteDocumentDatabase::FILE_NAME;
        // Needs no WHERE, because the table holds just the one document written above.
        RunSql(file, std::string("UPDATE documents SET body = '") + damage.body + "'");
        Engine::Dispatcher dispatcher;
        SqliteDocumentDatabase db(folder.Path(), dispatcher);
        ASSERT_TRUE(db.IsOpen()) << db.OpenStatus().error;
        Engine::LogCapture log;
        DocumentStatus status;
        // CREATE makes this the stricter check: a body that cannot be read must not be treated as
        // a missing document and replaced by a new one.
        db.UpdateFields({"userInventory", "u"}, {{"credit", 2}}, [&](const DocumentStatus& s) { status = s; },
                        MissingDocument::CREATE);
        DocumentStatus later = DocumentStatus::Failure("not run");
        // Queued behind the failing update and aimed at another document, to show that one failure
        // does not spoil the writes that share the queue with it.
        db.ReplaceDocument({"userInventory", "other"}, {{"credit", 3}}, [&](const DocumentStatus& s) { later = s; });
        db.Flush();
        dispatcher.Drain();
        EXPECT_FALSE(status.ok);
        EXPECT_NE(status.error.find("the stored document is unreadable"), std::string::npos) << status.error;
        EXPECT_TRUE(later.ok) << "an unreadable document takes no other write down: " << later.error;
    }
}

// A game whose frames each wait for the work under way carries the queue out on its own thread when it
// waits (the writer is not woken for each operation); what no frame comes for the writer still takes.
TEST(SqliteDocumentDatabaseTest, AGameThatWaitsBeforeEachFrameCarriesTheQueueOutItself) {
    TempDirectory folder;
    Engine::Dispatcher dispatcher;
    dispatcher.SetWaitedForBeforeEachFrame(true);
    {
        SqliteDocumentDatabase db(folder.Path(), dispatcher);
        ASSERT_TRUE(db.IsOpen()) << db.OpenStatus().error;
        std::vector<std::string> ran;
        db.ReplaceDocument({"userData", "u"}, {{"credit", 1}}, [&](const DocumentStatus&) { ran.push_back("replace"); });
        db.UpdateFields({"userData", "u"}, {{"credit", 2}}, [&](const DocumentStatus& s) {
            ran.push_back(s.ok ? "update" : "update failed");
        }, MissingDocument::FAIL);
        db.ReadDocument({"userData", "u"}, [&](const DocumentStatus&, const DocumentSnapshot& snapshot) {
            ran.push_back("read credit " + snapshot.Data().value("credit", Document()).dump());
        });
        // In this mode the wait itself does the work: when it returns, all three operations have
        // been carried out, yet their callbacks have still not run.
        ASSERT_TRUE(dispatcher.WaitForWork(std::chrono::seconds(30)));
        EXPECT_EQ(db.QueuedCount(), 0u);
        EXPECT_TRUE(ran.empty()) << "completions still wait for the drain";
        dispatcher.Drain();
        EXPECT_EQ(ran, (std::vector<std::string>{"replace", "update", "read credit 2"}));

        // No wait follows this write, so only the writer thread can take it. The test polls the
        // queue instead of calling Flush, which would hide a writer that never wakes; the deadline
        // turns that into a failure instead of a hang.
        db.UpdateFields({"userData", "u"}, {{"credit", 3}}, {}, MissingDocument::FAIL);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (db.QueuedCount() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(db.QueuedCount(), 0u) << "the writer takes what no frame came for";
        EXPECT_EQ(dispatcher.WorkUnderWay(), 0u);
    }
    // A fresh dispatcher without the waiting mode, so the reopened file is read in the ordinary
    // way. The 3 can only come from the write the writer thread took.
    Engine::Dispatcher later;
    SqliteDocumentDatabase reopened(folder.Path(), later);
    int64_t credit = 0;
    reopened.ReadDocument({"userData", "u"}, [&](const DocumentStatus&, const DocumentSnapshot& snapshot) {
        credit = snapshot.Data().value("credit", int64_t{0});
    });
    reopened.Flush();
    later.Drain();
    EXPECT_EQ(credit, 3);
}

// The writer and a waiting thread may both carry the queue out, never at once and never out of order.
TEST(SqliteDocumentDatabaseTest, WaitersHelpingTheWriterKeepTheIssueOrder) {
    TempDirectory folder;
    Engine::Dispatcher dispatcher;
    SqliteDocumentDatabase db(folder.Path(), dispatcher);
    ASSERT_TRUE(db.IsOpen()) << db.OpenStatus().error;
    std::vector<int> completed;
    constexpr int WRITES = 300;
    for (int i = 0; i < WRITES; ++i) {
        // Stores i for a success and -1 - i for a failure. The offset keeps write 0 apart: its
        // failure is recorded as -1, where a plain minus sign would give 0 again and look like
        // success.
        auto record = [&completed, i](const DocumentStatus& s) { completed.push_back(s.ok ? i : -1 - i); };
        // Only the first write creates the document. The updates use FAIL, so one that overtook it
        // would be recorded as a failure.
        if (i == 0) db.ReplaceDocument({"userData", "u"}, {{"credit", i}}, record);
        else db.UpdateFields({"userData", "u"}, {{"credit", i}}, record, MissingDocument::FAIL);
        // Waits after writes 0, 7, 14 and so on up to 294, so this thread repeatedly joins in
        // while the writer may be busy with the same queue. The writes after 294 are left to the
        // wait that follows the read.
        if (i % 7 == 0) ASSERT_TRUE(dispatcher.WaitForWork(std::chrono::seconds(30)));
    }
    int64_t credit = -1;
    db.ReadDocument({"userData", "u"}, [&](const DocumentStatus&, const DocumentSnapshot& snapshot) {
        credit = snapshot.Data().value("credit", int64_t{-1});
    });
    ASSERT_TRUE(dispatcher.WaitForWork(std::chrono::seconds(30)));
    dispatcher.Drain();
    // Comparing the whole list catches a lost, doubled, failed or reordered completion, while the
    // final credit of 299 shows that the writes themselves ended in order.
    std::vector<int> expected(WRITES);
    for (int i = 0; i < WRITES; ++i) expected[static_cast<size_t>(i)] = i;
    EXPECT_EQ(completed, expected);
    EXPECT_EQ(credit, WRITES - 1);
}

// The headless game waits for the work under way before each frame: every operation counts until it
// has been carried out and its completion (when it has one) is queued for the next drain.
TEST(SqliteDocumentDatabaseTest, EveryOperationIsWorkUnderWayUntilItsCompletionIsPosted) {
    // Five operations are issued and four have completions. They include an update that must fail
    // and a read that is refused, because those have to stop counting as work under way just as
    // the successful ones do.
    TempDirectory folder;
    Engine::Dispatcher dispatcher;
    SqliteDocumentDatabase db(folder.Path(), dispatcher);
    ASSERT_TRUE(db.IsOpen()) << db.OpenStatus().error;
    std::vector<std::string> ran;
    db.ReplaceDocument({"userData", "u"}, {{"credit", 1}}, [&](const DocumentStatus&) { ran.push_back("replace"); });
    db.UpdateFields({"userData", "u"}, {{"credit", 2}}, {}, MissingDocument::FAIL);
    db.UpdateFields({"userData", "gone"}, {{"credit", 2}}, [&](const DocumentStatus& s) {
        ran.push_back(s.ok ? "update" : "update failed");
    }, MissingDocument::FAIL);
    // A path of one part names a collection, as ReadAll uses it, so reading it as a document is
    // refused. The refusal still takes its turn between the other completions.
    db.ReadDocument({"userData"}, [&](const DocumentStatus& s, const DocumentSnapshot&) {
        ran.push_back(s.ok ? "read" : "read refused");
    });
    db.ReadDocument({"userData", "u"}, [&](const DocumentStatus&, const DocumentSnapshot& snapshot) {
        ran.push_back("read credit " + snapshot.Data().value("credit", Document()).dump());
    });
    Engine::LogCapture log;
    ASSERT_TRUE(dispatcher.WaitForWork(std::chrono::seconds(30)));
    EXPECT_EQ(dispatcher.WorkUnderWay(), 0u);
    EXPECT_EQ(db.QueuedCount(), 0u);
    EXPECT_EQ(dispatcher.PendingCount(), 4u) << "the write without a completion posts nothing";
    EXPECT_TRUE(ran.empty()) << "completions run on the drain, never on the writer thread";
    dispatcher.Drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"replace", "update failed", "read refused", "read credit 2"}));
}

// Each case plants something under the save file's name. Opening must fail with a specific reason,
// later operations must fail with the same reason, and neither the file nor the folder's listing
// may change.
TEST(SqliteDocumentDatabaseTest, FilesThatAreNotOurSavesAreRefusedAndLeftUntouched) {
    struct Case {
        const char* name;
        // Receives the folder as well as the file, because two cases first build a genuine save
        // there and then alter it.
        std::function<void(const std::filesystem::path& folder, const std::filesystem::path& file)> make;
        const char* error;
    };
    const Case cases[] = {
        {"empty file", [](auto&, auto& file) { TempDirectory::WriteBytes(file, ""); }, "the file is empty"},
        {"text file", [](auto&, auto& file) { TempDirectory::WriteBytes(file, "{\"credit\": 100}\n"); },
         "the file is not a database"},
        {"random bytes",
         [](auto&, auto& file) {
             std::string bytes(4096, '\0');
             // A fixed formula gives the same bytes on each run. The first one is 13 and not the
             // 'S' that begins a SQLite file, so the header check must reject it.
             for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919u + 13u) % 251u);
             TempDirectory::WriteBytes(file, bytes);
         },
         "the file is not a database"},
        {"another program's database",
         [](auto&, auto& file) { RunSql(file, "CREATE TABLE scores (name TEXT, points INTEGER);"); },
         "the database belongs to another program (application id 0)"},
        {"our mark with another layout",
         [](auto&, auto& file) {
             // The application id and the version are set as the database expects them, so only a
             // look at the table itself can reject this file.
             RunSql(file,
                    "PRAGMA application_id = 1146569794; PRAGMA user_version = 1;"
                    "CREATE TABLE documents (path TEXT PRIMARY KEY, body TEXT);");
         },
         "unexpected schema (the documents table"},
        {"a later schema version",
         [](auto& folder, auto& file) {
             MakeSaveFile(folder);
             RunSql(file, "PRAGMA user_version = 2;");
         },
         "unexpected schema version 2 (expected 1)"},
        {"damaged pages",
         [](auto& folder, auto& file) {
             MakeSaveFile(folder);
             std::string bytes = TempDirectory::ReadBytes(file);
             ASSERT_GT(bytes.size(), 8192u);
             // Spares the first 4096 bytes, where the SQLite header with the application id and
             // version lives. The file therefore still passes for one of ours until its contents
             // are checked.
             for (size_t i = 4096 + 8; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5);
             TempDirectory::WriteBytes(file, bytes);
         },
         "the database is corrupt"},
        {"a folder in its place", [](auto&, auto& file) { std::filesystem::create_directory(file); },
         "it is not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory folder;
        auto file = folder.Path() / SqliteDocumentDatabase::FILE_NAME;
        c.make(folder.Path(), file);
        // A folder in the file's place has no bytes to compare, so that case relies on the listing
        // alone.
        auto bytesBefore = std::filesystem::is_regular_file(file) ? TempDirectory::ReadBytes(file) : "";
        auto listingBefore = folder.Listing();

        Engine::LogCapture log;
        Engine::Dispatcher dispatcher;
        std::vector<std::string> errors;
        {
            // The scope ends before the comparisons below, so closing a refused database is also
            // covered by the demand that nothing changes.
            SqliteDocumentDatabase db(folder.Path(), dispatcher);
            EXPECT_FALSE(db.IsOpen());
            EXPECT_NE(db.OpenStatus().error.find("cannot open " + file.string() + ": " + c.error),
                      std::string::npos)
                << db.OpenStatus().error;
            db.ReplaceDocument({"userData", "u"}, {{"a", 1}},
                               [&](const DocumentStatus& s) { errors.push_back(s.error); });
            db.UpdateFields(
                {"userData", "u"}, {{"a", 1}}, [&](const DocumentStatus& s) { errors.push_back(s.error); },
                MissingDocument::CREATE);
            db.ReadDocument({"userData", "u"}, [&](const DocumentStatus& s, const DocumentSnapshot&) {
                errors.push_back(s.error);
            });
            // Checked before Flush: had the operations been queued, they would still count here
            // and a game waiting for them would be held up.
            EXPECT_EQ(dispatcher.WorkUnderWay(), 0u) << "a refused database answers at once";
            db.Flush();
            dispatcher.Drain();
            EXPECT_EQ(errors, std::vector<std::string>(3, db.OpenStatus().error))
                << "each operation fails with the reason";
        }
        EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "[SqliteDocumentDatabase] cannot open"));
        if (std::filesystem::is_regular_file(file)) {
            // Compared inside EXPECT_TRUE so that a mismatch does not print the binary contents.
            EXPECT_TRUE(TempDirectory::ReadBytes(file) == bytesBefore) << "the file must stay byte for byte";
        }
        EXPECT_EQ(folder.Listing(), listingBefore);
    }
}

// The game is killed (task switcher, crash) with writes still queued: what was committed survives whole
// and in order, and the file opens cleanly.
TEST(SqliteDocumentDatabaseTest, KilledWhileWritingKeepsEverythingCommitted) {
    TempDirectory folder;
    constexpr int COMMITTED = 50;
    constexpr int LATER = 4000;
    // Builds the whole document from k alone, so the parent can work out what each surviving
    // document must hold. The added half is exact in binary, so its text comes back the same.
    auto item = [](int k) {
        return Document{{"k", k},
                        {"half", k + 0.5},
                        {"name", "item-" + std::to_string(k)},
                        {"list", Document::array({k, -k})}};
    };

    // Forks before this test creates a dispatcher or database. Only the calling thread exists in
    // the child, so a writer thread started earlier would be missing there.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must leave through the signal or _exit and never return into the test runner,
    // which would carry on with the remaining tests a second time.
    if (child == 0) {
        Engine::Log::SetEchoLevel(Engine::LogLevel::ERROR);
        Engine::Dispatcher dispatcher;
        // Never destroyed: the process dies with it.
        auto* db = new SqliteDocumentDatabase(folder.Path(), dispatcher);
        if (!db->IsOpen()) _exit(2);
        for (int k = 0; k < COMMITTED; ++k)
            db->ReplaceDocument({"committed", std::to_string(k)}, item(k), {});
        // Draws the line between the two groups: these 50 documents are on disk before the next
        // loop starts, so all of them must survive. How many of the later ones do depends on
        // timing.
        db->Flush();
        for (int k = 1; k <= LATER; ++k) {
            db->ReplaceDocument({"later", std::to_string(k)}, item(k), {});
            db->UpdateFields({"progress", "last"}, {{"k", k}}, {}, MissingDocument::CREATE);
        }
        // SIGKILL cannot be caught and runs no destructors, so whatever is still queued is lost.
        // The exit code 3 below would show up only if the signal had not ended the process.
        std::raise(SIGKILL);
        _exit(3);
    }
    int waitStatus = 0;
    ASSERT_EQ(waitpid(child, &waitStatus, 0), child);
    // Tells the intended death from an early exit, such as code 2 when the child could not open
    // its database.
    ASSERT_TRUE(WIFSIGNALED(waitStatus)) << "child exited with " << WEXITSTATUS(waitStatus);
    ASSERT_EQ(WTERMSIG(waitStatus), SIGKILL);

    Engine::Dispatcher dispatcher;
    SqliteDocumentDatabase db(folder.Path(), dispatcher);
    ASSERT_TRUE(db.IsOpen()) << db.OpenStatus().error;

    auto committed = ReadAll(db, dispatcher, {"committed"});
    ASSERT_EQ(committed.size(), static_cast<size_t>(COMMITTED));
    for (const auto& document : committed) {
        EXPECT_EQ(document.Data().dump(), item(std::stoi(document.Id())).dump()) << document.Id();
    }

    // Writes commit in issue order, so the later items form an unbroken run up to the last progress
    // mark, plus at most the one item written before a mark that did not make it.
    auto progress = Read(db, dispatcher, {"progress", "last"});
    // No mark at all counts as 0, which allows for a kill before the first pair was complete. A
    // mark without a readable k becomes -1 and stops the test at the next line.
    int last = progress.Exists() ? progress.Reader().Int32("k").value_or(-1) : 0;
    ASSERT_GE(last, 0);
    // Numbers instead of the ids themselves, because as text "10" sorts before "2" and the first
    // and last entries would mean nothing.
    std::set<int> later;
    for (const auto& document : ReadAll(db, dispatcher, {"later"})) {
        int k = std::stoi(document.Id());
        EXPECT_EQ(document.Data().dump(), item(k).dump()) << "document " << k << " is whole";
        later.insert(k);
    }
    // With a last mark of 120, item 120 must be there and 121 may be, so 120 or 121 items are
    // accepted.
    EXPECT_TRUE(later.size() == static_cast<size_t>(last) || later.size() == static_cast<size_t>(last) + 1)
        << later.size() << " items against progress " << last;
    if (!later.empty()) {
        // A set holds no duplicates, so starting at 1 and ending at its own size leaves no room
        // for a gap: with 3 items the only possibility is 1, 2, 3.
        EXPECT_EQ(*later.begin(), 1);
        EXPECT_EQ(*later.rbegin(), static_cast<int>(later.size()));
    }
    // Goes into the test report, where it shows how far the writer had got when the signal came.
    RecordProperty("progressCommittedBeforeKill", last);
}

}  // namespace

namespace {

// The number after ".new-" is the id of the process that was making the file. A leftover may go
// only when that process is no longer running, since a live one may still be writing it.
TEST(SqliteDocumentDatabaseTest, LeftoversOfAnInterruptedFirstSaveAreRemovedOnTheNextStart) {
    TempDirectory folder;
    // 999999999 lies above the largest process id Linux hands out, so nothing can be running under
    // it. The names without a number after ".new-", or without ".new-" at all, must not be
    // touched.
    struct Leftover {
        std::string name;
        bool removed;
    } leftovers[] = {
        {"saves.db.new-999999999", true},
        {"saves.db.new-999999999-journal", true},
        {"saves.db.new-1", false},  // a process that is still running
        {"saves.db.new-" + std::to_string(::getpid()), false},
        {"saves.db.new-notes", false},
        {"saves.db.backup", false},
    };
    for (const auto& leftover : leftovers) TempDirectory::WriteBytes(folder.Path() / leftover.name, "partial");
    Engine::Dispatcher dispatcher;
    // Constructing the database is enough to clear the leftovers: the test neither writes, flushes
    // nor drains before it looks at the folder.
    SqliteDocumentDatabase db(folder.Path(), dispatcher);
    for (const auto& leftover : leftovers) {
        SCOPED_TRACE(leftover.name);
        EXPECT_EQ(std::filesystem::exists(folder.Path() / leftover.name), !leftover.removed);
    }
}

}  // namespace
