/*
 * Holds the Sqlite, in-memory and Postgres document databases to one contract: value round trips,
 * field merging, collection listing, refusals and completion order. The fixture builds the
 * database chosen by the test parameter and gives it a dispatcher; an operation is issued with a
 * completion, Flush finishes the issued work, and Drain runs the completions on the test's thread.
 * The Read, ReadAll, Replace and Update helpers fold those steps into calls that return the
 * outcome, while the ordering and threading tests call the database directly. Documents are mostly
 * compared through their dumped text, so field order and number types count as well as values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PostgresTestDatabase.h"
#include "TempDirectory.h"
#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "platform/DocumentDatabase.h"
#include "platform/MemoryDocumentDatabase.h"
#include "platform/PostgresDocumentDatabase.h"
#include "platform/SqliteDocumentDatabase.h"

namespace {

using Platform::Document;
using Platform::DocumentPath;
using Platform::DocumentSnapshot;
using Platform::DocumentStatus;
using Platform::MissingDocument;

enum class Kind : int32_t { SQLITE = 0, MEMORY = 1, POSTGRES = 2 };

// Supplies the last part of each test's name. GoogleTest needs these to be unique within the
// suite, so a new Kind needs its own case here.
std::string KindName(const testing::TestParamInfo<Kind>& info) {
    switch (info.param) {
        case Kind::SQLITE:
            return "Sqlite";
        case Kind::MEMORY:
            return "Memory";
        case Kind::POSTGRES:
            return "Postgres";
    }
    return "Unknown";
}

// Keeps copies of both completion arguments, so a test can look at them after the callback has
// returned.
struct ReadOutcome {
    DocumentStatus status;
    DocumentSnapshot snapshot;
};

struct CollectionOutcome {
    DocumentStatus status;
    std::vector<DocumentSnapshot> documents;
};

// Every case runs against every database: they must not differ in anything the game can see.
class DocumentDatabaseTest : public testing::TestWithParam<Kind> {
protected:
    // Runs before each test on a fresh fixture. Without a reachable Postgres, GTEST_SKIP returns
    // from here with db still null; that is harmless because GoogleTest then does not run the test
    // body.
    void SetUp() override {
        switch (GetParam()) {
            case Kind::SQLITE:
                db = std::make_unique<Platform::SqliteDocumentDatabase>(folder.Path(), dispatcher);
                break;
            case Kind::MEMORY:
                db = std::make_unique<Platform::MemoryDocumentDatabase>(dispatcher);
                break;
            case Kind::POSTGRES:
                if (!postgres.Available()) GTEST_SKIP() << postgres.SkipReason();
                db = std::make_unique<Platform::PostgresDocumentDatabase>(postgres.Url(), dispatcher);
                break;
        }
    }

    // The prefix each database puts on its log lines. Tests search the captured log for it, so it
    // has to match the logged text exactly.
    std::string Tag() const {
        switch (GetParam()) {
            case Kind::SQLITE:
                return "[SqliteDocumentDatabase]";
            case Kind::MEMORY:
                return "[MemoryDocumentDatabase]";
            case Kind::POSTGRES:
                return "[PostgresDocumentDatabase]";
        }
        return "";
    }

    // What the end of a frame gives: every issued operation carried out and its completion run.
    void Settle() {
        // Flush has to come first: it waits for the operations whose completions Drain then runs.
        // Drained the other way round, a completion could still be on its way and the helpers
        // below would return without a result.
        db->Flush();
        dispatcher.Drain();
    }

    // Turns the asynchronous read into a plain call. The completion writes to a local by
    // reference, which is valid only because Settle runs it before this method returns.
    ReadOutcome Read(const DocumentPath& path) {
        ReadOutcome outcome;
        db->ReadDocument(path, [&](const DocumentStatus& status, const DocumentSnapshot& snapshot) {
            outcome = {status, snapshot};
        });
        Settle();
        return outcome;
    }

    // Works like Read, but for a collection path; the list is copied out of the completion before
    // Settle returns.
    CollectionOutcome ReadAll(const DocumentPath& path) {
        CollectionOutcome outcome;
        db->ReadCollection(path,
                           [&](const DocumentStatus& status, const std::vector<DocumentSnapshot>& documents) {
                               outcome = {status, documents};
                           });
        Settle();
        return outcome;
    }

    DocumentStatus Replace(const DocumentPath& path, Document fields) {
        // Starting from a failure means that a completion that never runs shows up as a failed
        // write and not as a success.
        DocumentStatus result = DocumentStatus::Failure("no completion");
        db->ReplaceDocument(path, std::move(fields), [&](const DocumentStatus& status) { result = status; });
        Settle();
        return result;
    }

    // Merges fields into a document and waits for the result. With the default, a missing document
    // is a failure; tests that want it created pass CREATE.
    DocumentStatus Update(const DocumentPath& path, Document fields,
                          MissingDocument whenMissing = MissingDocument::FAIL) {
        DocumentStatus result = DocumentStatus::Failure("no completion");
        db->UpdateFields(
            path, std::move(fields), [&](const DocumentStatus& status) { result = status; }, whenMissing);
        Settle();
        return result;
    }

    // Members are destroyed in reverse order, so db goes first, while the dispatcher, the Postgres
    // database and the folder it was built on still exist. Keep db last.
    TempDirectory folder;
    PostgresTestDatabase postgres;
    Engine::Dispatcher dispatcher;
    std::unique_ptr<Platform::DocumentDatabase> db;
};

INSTANTIATE_TEST_SUITE_P(EveryDatabase, DocumentDatabaseTest,
                         testing::Values(Kind::SQLITE, Kind::MEMORY, Kind::POSTGRES), KindName);

// Path segments alternate between collection and document names, so an even count names a document
// and an odd count a collection: {"userData"} is a collection, and {"userData", "uid-1",
// "boardData"} is one below a document.
const DocumentPath USER{"userData", "uid-1"};
const DocumentPath INVENTORY{"userInventory", "uid-1"};

TEST_P(DocumentDatabaseTest, EveryValueTypeComesBackAsWritten) {
    struct Case {
        const char* name;
        Document value;
    };
    // Values where a store is likely to lose something: 5.0 must not turn into 5, -0.0 must keep
    // its sign, 0.1 + 0.2 needs all its digits, and the dice tile's keys are not in alphabetical
    // order, so a store that sorts them is caught.
    const Case cases[] = {
        {"int32 extremes",
         Document::array({std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()})},
        {"int64 extremes",
         Document::array({std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()})},
        {"no heart pending", -1},
        {"zero", 0},
        {"whole double stays a double", 5.0},
        {"negative zero", -0.0},
        {"double needing every digit", 0.1 + 0.2},
        {"tiny double", std::numeric_limits<double>::denorm_min()},
        {"huge double", 1e300},
        {"string", "ART_FIRE_01"},
        {"empty string", ""},
        {"non-latin string", "\xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x8E\xB2"},
        {"SQL-looking string", "'); DROP TABLE documents; --"},
        {"quotes and backslashes", "\"\\'\n\t"},
        {"true", true},
        {"false", false},
        {"null (a reward tile's extraData)", nullptr},
        {"empty list", Document::array()},
        {"empty map", Document::object()},
        {"list of bools", Document::array({true, false, true})},
        {"map of doubles", {{"USD", 4.99}, {"KRW", 5900.0}}},
        {"dice tile in its key order",
         {{"type", 1},
          {"value", 6},
          {"isDouble", false},
          {"isJocker", true},
          {"threshold", -1},
          {"isUpper", false},
          {"isCollected", false},
          {"isConsumed", false}}},
        {"list of reward tiles", Document::array({{{"type", 4},
                                                   {"connectedBoardList", Document::array({0, 1, 5})},
                                                   {"isCollected", false},
                                                   {"extraData", nullptr}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The value sits between two plain fields so that a changed field order or a damaged
        // neighbour shows up too. Each case overwrites the same document, so nothing of the
        // previous one may remain.
        Document fields = {{"before", 1}, {"value", c.value}, {"after", "x"}};
        ASSERT_TRUE(Replace(USER, fields).ok);
        auto read = Read(USER);
        ASSERT_TRUE(read.status.ok) << read.status.error;
        ASSERT_TRUE(read.snapshot.Exists());
        // The text form shows type (5 against 5.0), sign of zero, every digit and field order at once.
        EXPECT_EQ(read.snapshot.Data().dump(), fields.dump());
        EXPECT_EQ(read.snapshot.Id(), "uid-1");
    }
}

TEST_P(DocumentDatabaseTest, TypedReadsFollowTheStoredTypes) {
    ASSERT_TRUE(Replace(INVENTORY, {{"credit", 9000000000LL},
                                    {"heart", 5},
                                    {"nextHeartTimeStamp", -1},
                                    {"ownedArtifactList", Document::array({"A", "B"})}})
                    .ok);
    auto read = Read(INVENTORY);
    auto reader = read.snapshot.Reader();
    EXPECT_EQ(reader.Int64("credit"), 9000000000LL);
    EXPECT_EQ(reader.Int32("heart"), 5);
    EXPECT_EQ(reader.Int64("nextHeartTimeStamp"), -1);
    EXPECT_EQ(reader.StringList("ownedArtifactList"), (std::vector<std::string>{"A", "B"}));
    // This has to be checked before the read below, because that failed read turns HasError on for
    // the same reader.
    EXPECT_FALSE(reader.HasError());
    EXPECT_EQ(reader.Int32("credit"), std::nullopt) << "nine billion does not fit an int32";
    EXPECT_TRUE(reader.HasError());
}

// A missing document is told apart by Exists, not by the status: ok says only that the read itself
// worked. The snapshot still carries the requested path and an empty map, so callers can look into
// Data without a null check.
TEST_P(DocumentDatabaseTest, MissingDocumentIsASuccessThatFindsNothing) {
    auto read = Read(USER);
    EXPECT_TRUE(read.status.ok) << read.status.error;
    EXPECT_FALSE(read.snapshot.Exists());
    EXPECT_EQ(read.snapshot.Path(), USER);
    EXPECT_TRUE(read.snapshot.Data().is_object());
    EXPECT_TRUE(read.snapshot.Data().empty());
}

TEST_P(DocumentDatabaseTest, ReplaceWritesExactlyTheGivenFields) {
    ASSERT_TRUE(Replace(USER, {{"equipedArtifact", "A"}, {"purchaseCount", 3}}).ok);
    // Only equipedArtifact is in both writes. A store that merged here would keep purchaseCount,
    // and the dumped text would differ.
    ASSERT_TRUE(Replace(USER, {{"equipedArtifact", "B"}, {"tryCount", Document::array({1, 0, 0})}}).ok);
    auto data = Read(USER).snapshot.Data();
    EXPECT_EQ(data.dump(),
              Document({{"equipedArtifact", "B"}, {"tryCount", Document::array({1, 0, 0})}}).dump())
        << "a whole-document write drops purchaseCount";
}

TEST_P(DocumentDatabaseTest, UpdateChangesOnlyTheNamedFields) {
    ASSERT_TRUE(Replace(USER, {{"equipedArtifact", "A"},
                               {"dailyRaceData", {{"lastClearDate", -1}, {"publishDate", 100}}},
                               {"isLastGameResult", false}})
                    .ok);
    // The old dailyRaceData held lastClearDate and publishDate; neither is named here, so both
    // must be gone afterwards. Merging works on top-level fields only.
    ASSERT_TRUE(Update(USER, {{"dailyRaceData", {{"currentProgress", 2}}}, {"purchaseCount", 1}}).ok);
    auto data = Read(USER).snapshot.Data();
    // Existing fields keep their place, new ones follow; a map value replaces the old map whole.
    EXPECT_EQ(data.dump(), Document({{"equipedArtifact", "A"},
                                     {"dailyRaceData", {{"currentProgress", 2}}},
                                     {"isLastGameResult", false},
                                     {"purchaseCount", 1}})
                               .dump());
}

TEST_P(DocumentDatabaseTest, UpdateOfAMissingDocumentFailsUnlessAskedToCreate) {
    const DocumentPath dump{"userData", "uid-1", "duump", "firstPurchaseDump"};
    // The capture has to exist before the update that is expected to log, since its lines are
    // checked further down.
    Engine::LogCapture log;
    auto refused = Update(dump, {{"credit", 10}});
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find(
                  "cannot update \"userData/uid-1/duump/firstPurchaseDump\": there is no such document"),
              std::string::npos)
        << refused.error;
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, Tag() + " cannot update"));
    // A refused update must not leave an empty document behind, or later updates would wrongly
    // succeed.
    EXPECT_FALSE(Read(dump).snapshot.Exists());

    EXPECT_FALSE(Update(dump, Document::object()).ok) << "an update with no field still needs its document";

    // Creation works although userData/uid-1 was never written: a document does not need its
    // parent document to exist.
    auto created = Update(dump, {{"credit", 10}, {"heart", 5}}, MissingDocument::CREATE);
    EXPECT_TRUE(created.ok) << created.error;
    EXPECT_EQ(Read(dump).snapshot.Data().dump(), Document({{"credit", 10}, {"heart", 5}}).dump());

    ASSERT_TRUE(Update(dump, {{"credit", 20}}, MissingDocument::CREATE).ok);
    EXPECT_EQ(Read(dump).snapshot.Data().dump(), Document({{"credit", 20}, {"heart", 5}}).dump())
        << "on an existing document CREATE merges like any update";
}

TEST_P(DocumentDatabaseTest, UpdateWithNoFieldLeavesTheDocumentAsItWas) {
    ASSERT_TRUE(Replace(INVENTORY, {{"heart", 3}}).ok);
    EXPECT_TRUE(Update(INVENTORY, Document::object()).ok);
    EXPECT_EQ(Read(INVENTORY).snapshot.Data().dump(), Document({{"heart", 3}}).dump());
}

TEST_P(DocumentDatabaseTest, CollectionHoldsOnlyItsDirectDocumentsInIdOrder) {
    const DocumentPath boards{"userData", "uid-1", "boardData"};
    // Written out of order on purpose, so that a listing in insertion order would fail the check
    // on ids.
    for (const char* world : {"2", "0", "10", "1"}) {
        ASSERT_TRUE(Replace(boards.Child(world), {{"worldSkilIndex", std::stoi(world)}}).ok);
    }
    // These four writes must stay out of the listing: the parent document, a document two levels
    // deeper, another user's board, and a collection whose name merely begins with boardData.
    // Matching on a bare path prefix would let in the deeper one and boardDataOld.
    ASSERT_TRUE(Replace(USER, {{"tryCount", Document::array()}}).ok);
    ASSERT_TRUE(Replace(boards.Child("0").Child("history").Child("x"), {{"deeper", true}}).ok);
    ASSERT_TRUE(Replace({"userData", "uid-2", "boardData", "0"}, {{"worldSkilIndex", 99}}).ok);
    ASSERT_TRUE(Replace({"userData", "uid-1", "boardDataOld", "0"}, {{"worldSkilIndex", 98}}).ok);

    auto read = ReadAll(boards);
    ASSERT_TRUE(read.status.ok) << read.status.error;
    std::vector<std::string> ids;
    for (const auto& document : read.documents) {
        ids.push_back(document.Id());
        EXPECT_TRUE(document.Exists());
        EXPECT_EQ(document.Path(), boards.Child(document.Id()));
        // Each board stores its own number, so this catches fields handed out under the wrong id.
        EXPECT_EQ(document.Reader().Int32("worldSkilIndex"), std::stoi(document.Id()));
    }
    // Text order puts "10" before "2" because '1' sorts before '2'.
    EXPECT_EQ(ids, (std::vector<std::string>{"0", "1", "10", "2"}))
        << "ids order as text; the loader sorts numbers";

    auto users = ReadAll({"userData"});
    // ASSERT and not EXPECT, since the next line indexes the first element.
    ASSERT_EQ(users.documents.size(), 1u) << "uid-2 has boards but no user document";
    EXPECT_EQ(users.documents[0].Id(), "uid-1");

    // Listing a collection that holds nothing is a success with an empty list, just as reading a
    // missing document is a success.
    auto none = ReadAll({"userData", "uid-3", "boardData"});
    EXPECT_TRUE(none.status.ok);
    EXPECT_TRUE(none.documents.empty());
}

TEST_P(DocumentDatabaseTest, SqlLookingPathsAreStoredAsPlainData) {
    // Quotes would break a statement that has the path pasted into it, while % and _ are wildcards
    // in an SQL LIKE pattern.
    const char* uids[] = {"x'); DROP TABLE documents; --", "%", "_", "a%", "uid-1' OR '1'='1", "\"quoted\""};
    for (const char* uid : uids) {
        ASSERT_TRUE(Replace({"userData", uid}, {{"who", uid}}).ok) << uid;
        ASSERT_TRUE(Replace({"userData", uid, "boardData", "0"}, {{"who", uid}}).ok) << uid;
    }
    // Bait for the uid "a%": used as a pattern it would match both itself and "ab", giving two
    // boards where one is expected.
    ASSERT_TRUE(Replace({"userData", "ab", "boardData", "0"}, {{"who", "ab"}}).ok);
    // Reading starts only after all writes are done, so that any mix-up between the uids has a
    // chance to show.
    for (const char* uid : uids) {
        SCOPED_TRACE(uid);
        EXPECT_EQ(Read({"userData", uid}).snapshot.Reader().String("who"), uid);
        auto boards = ReadAll({"userData", uid, "boardData"});
        ASSERT_EQ(boards.documents.size(), 1u) << "a pattern character matches only itself";
        EXPECT_EQ(boards.documents[0].Reader().String("who"), uid);
    }
    // The uid "ab" has a board but no user document, so it does not add to the six written in the
    // loop.
    EXPECT_EQ(ReadAll({"userData"}).documents.size(), std::size(uids));
}

TEST_P(DocumentDatabaseTest, OperationsTakeEffectAndCompleteInIssueOrder) {
    std::vector<std::string> journal;
    // Builds a completion that notes its name, with "!" added on failure. The name is captured by
    // value because the callback outlives this call; journal is taken by reference and lives until
    // Settle has run them all.
    auto noteWrite = [&](const char* name) {
        return [&journal, name](const DocumentStatus& status) {
            journal.push_back(std::string(name) + (status.ok ? "" : "!"));
        };
    };
    // The read version notes the heart value it saw, so the journal proves what state each read
    // met and not just when it completed.
    auto noteRead = [&](const char* name) {
        return [&journal, name](const DocumentStatus& status, const DocumentSnapshot& snapshot) {
            journal.push_back(std::string(name) + "=" +
                              (snapshot.Exists() ? snapshot.Data()["heart"].dump() : "none"));
        };
    };
    // All issued in one frame, without waiting in between.
    db->ReadDocument(INVENTORY, noteRead("read0"));
    db->ReplaceDocument(INVENTORY, {{"heart", 1}}, noteWrite("replace"));
    db->ReadDocument(INVENTORY, noteRead("read1"));
    db->UpdateFields(INVENTORY, {{"heart", 2}}, noteWrite("update"), MissingDocument::FAIL);
    // Not a number cannot be stored, so this write is refused. Its completion must still wait its
    // turn behind the update, and read2 must still see 2.
    db->UpdateFields(INVENTORY, {{"heart", std::nan("")}}, noteWrite("refused"), MissingDocument::FAIL);
    db->ReadDocument(INVENTORY, noteRead("read2"));
    // The empty segment makes the path invalid, and CREATE does not get round that. Had it been
    // stored, the collection read below would count two documents.
    db->UpdateFields({"userInventory", ""}, {{"heart", 9}}, noteWrite("badPath"), MissingDocument::CREATE);
    db->ReplaceDocument(INVENTORY, {{"heart", 3}}, noteWrite("replace2"));
    db->ReadCollection(
        {"userInventory"}, [&](const DocumentStatus&, const std::vector<DocumentSnapshot>& all) {
            // at(0) throws on an empty list, where plain indexing would be undefined behaviour.
            journal.push_back("all=" + std::to_string(all.size()) + ":" + all.at(0).Data()["heart"].dump());
        });
    Settle();
    // Each read reflects exactly the writes issued before it: none, then 1 after the replace, then
    // 2 after the update. The last entry means one document whose heart is 3.
    EXPECT_EQ(journal, (std::vector<std::string>{"read0=none", "replace", "read1=1", "update", "refused!",
                                                 "read2=2", "badPath!", "replace2", "all=1:3"}));
}

TEST_P(DocumentDatabaseTest, CompletionsRunOnlyWhenTheDispatcherDrains) {
    int completions = 0;
    std::thread::id completedOn;
    db->ReplaceDocument(USER, {{"tryCount", Document::array({1})}}, [&](const DocumentStatus&) {
        ++completions;
        completedOn = std::this_thread::get_id();
    });
    db->ReadDocument(USER, [&](const DocumentStatus&, const DocumentSnapshot&) { ++completions; });
    // A single segment names a collection, so this read is refused. It is here to show that a
    // refusal is also delivered through the dispatcher and not from inside the call.
    db->ReadDocument({"userData"}, [&](const DocumentStatus&, const DocumentSnapshot&) { ++completions; });
    db->Flush();
    EXPECT_EQ(completions, 0) << "nothing runs before the next frame's drain, not even a refusal";
    // Drain returns how many completions it ran: the write, the read and the refused read. The
    // thread is noted by the write's completion and must be the one that drains.
    EXPECT_EQ(dispatcher.Drain(), 3u);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(completedOn, std::this_thread::get_id());
}

TEST_P(DocumentDatabaseTest, EmptyCompletionsAreAllowed) {
    // The empty braces pass a completion with nothing to call, so a database has to check it
    // before running it. With no status to look at, the read at the end is the proof that both
    // writes happened.
    db->ReplaceDocument(USER, {{"a", 1}}, {});
    db->UpdateFields(USER, {{"b", 2}}, {}, MissingDocument::FAIL);
    db->ReadDocument(USER, {});
    db->ReadCollection({"userData"}, {});
    Settle();
    EXPECT_EQ(Read(USER).snapshot.Data().dump(), Document({{"a", 1}, {"b", 2}}).dump());
}

TEST_P(DocumentDatabaseTest, InvalidPathsAndValuesAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        DocumentPath path;
        Document fields;
        const char* error;
    };
    // Each row has one thing wrong: the path rows carry valid fields, and the field rows use a
    // valid path. Segments are counted from 1 in the messages, so the uid is segment 2.
    const Case cases[] = {
        {"empty uid", {"userData", ""}, {{"a", 1}}, "segment 2 is empty"},
        {"uid with a slash", {"userData", "a/b"}, {{"a", 1}}, "segment 2 contains '/'"},
        {"uid with a newline", {"userData", "a\nb"}, {{"a", 1}}, "control character"},
        {"collection path", {"userData"}, {{"a", 1}}, "names a collection, not a document"},
        {"no path", {}, {{"a", 1}}, "at least one segment"},
        {"fields that are a list", USER, Document::array({1}), "must be a map"},
        {"not a number", USER, {{"ltvDict", {{"USD", std::nan("")}}}}, "not finite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        auto replaced = Replace(c.path, c.fields);
        // CREATE rules out a missing document as the cause of failure, which leaves the bad path
        // or value as the reason. The table is const, so Replace above worked on copies and the
        // same input is used twice.
        auto updated = Update(c.path, c.fields, MissingDocument::CREATE);
        for (const auto& status : {replaced, updated}) {
            EXPECT_FALSE(status.ok);
            EXPECT_NE(status.error.find(c.error), std::string::npos) << status.error;
        }
        EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, Tag())) << "a refused write is never silent";
    }
    // Checked after all rows, since a write that was reported as failed could still have left a
    // document behind.
    EXPECT_TRUE(ReadAll({"userData"}).documents.empty()) << "nothing refused was stored";

    // Unlike a missing document, which reads as a success, an invalid path makes the read itself
    // fail.
    auto readBad = Read({"userData", "a/b"});
    EXPECT_FALSE(readBad.status.ok);
    EXPECT_FALSE(readBad.snapshot.Exists());
    // USER has two segments and so names a document; listing it must be refused and not come back
    // as an empty collection.
    auto readCollectionAsDocument = ReadAll(USER);
    EXPECT_FALSE(readCollectionAsDocument.status.ok);
    EXPECT_NE(readCollectionAsDocument.status.error.find("names a document, not a collection"),
              std::string::npos);
}

}  // namespace
