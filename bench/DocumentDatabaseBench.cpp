// The save database from the game's side: what one field update costs the frame that issues it, how
// many updates a second the writer thread commits, and what a won stage's saves cost the process.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "engine/Dispatcher.h"
#include "platform/SqliteDocumentDatabase.h"

namespace {

using Platform::Document;
using Platform::DocumentPath;
using Platform::MissingDocument;
using Platform::SqliteDocumentDatabase;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "diceworlds-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
        root = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    const std::filesystem::path& Path() const { return root; }

private:
    std::filesystem::path root;
};

const DocumentPath INVENTORY{"userInventory", "bench-uid"};

void PrepareInventory(SqliteDocumentDatabase& db) {
    db.ReplaceDocument(INVENTORY,
                       {{"credit", 0},
                        {"heart", 5},
                        {"nextHeartTimeStamp", -1},
                        {"diamond", 0},
                        {"item_A", 0},
                        {"item_B", 0},
                        {"item_C", 0},
                        {"itemGachaSilver", 0},
                        {"itemGachaGold", 0},
                        {"ownedArtifactList", Document::array()},
                        {"author_uid", "bench-uid"}},
                       {});
    db.Flush();
}

// What a setter of UserState pays on the main thread: build the field, check it and queue it. The disk
// work happens on the writer meanwhile. Goal: under 5 microseconds.
void BM_IssueFieldUpdate(benchmark::State& state) {
    ScratchFolder folder;
    Engine::Dispatcher dispatcher;
    SqliteDocumentDatabase db(folder.Path(), dispatcher);
    PrepareInventory(db);
    int64_t credit = 0;
    for (auto _ : state) {
        db.UpdateFields(INVENTORY, {{"credit", ++credit}}, {}, MissingDocument::FAIL);
    }
    state.SetItemsProcessed(state.iterations());
    db.Flush();
}
BENCHMARK(BM_IssueFieldUpdate);

// The writer's throughput: issue a burst of updates, wait until all are committed. Goals: well over
// 10,000 updates a second, and within 2x of BM_WriterThroughputRawSqliteReference.
void BM_WriterThroughput(benchmark::State& state) {
    ScratchFolder folder;
    Engine::Dispatcher dispatcher;
    SqliteDocumentDatabase db(folder.Path(), dispatcher);
    PrepareInventory(db);
    const auto updates = static_cast<int64_t>(state.range(0));
    uint64_t commitsBefore = db.CommitCount();
    int64_t credit = 0;
    for (auto _ : state) {
        for (int64_t i = 0; i < updates; ++i) {
            db.UpdateFields(INVENTORY, {{"credit", ++credit}}, {}, MissingDocument::FAIL);
        }
        db.Flush();
    }
    state.SetItemsProcessed(state.iterations() * updates);
    state.counters["transactions"] = benchmark::Counter(static_cast<double>(db.CommitCount() - commitsBefore),
                                                        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WriterThroughput)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save file opened straight through SQLite with the settings the writer gives it (WAL, synchronous
// NORMAL, exclusive lock), for the raw references; null (the benchmark skipped) when it cannot be.
sqlite3* OpenRawSaveFile(const ScratchFolder& folder, benchmark::State& state) {
    sqlite3* connection = nullptr;
    const std::string file = (folder.Path() / SqliteDocumentDatabase::FILE_NAME).string();
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(connection,
                     "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the save file");
        sqlite3_close(connection);
        return nullptr;
    }
    return connection;
}

// The reference for BM_WriterThroughput, measured in the same run: raw SQLite doing what the writer does
// for the same updates, with nothing around it: the same file settings (WAL, synchronous NORMAL, exclusive
// lock), the same prepared "UPDATE ... json_set" statement with the same bound texts, committed in
// transactions of MAX_WRITES_PER_TRANSACTION. Goal: the writer within 2x of this.
void BM_WriterThroughputRawSqliteReference(benchmark::State& state) {
    ScratchFolder folder;
    {
        Engine::Dispatcher dispatcher;
        SqliteDocumentDatabase db(folder.Path(), dispatcher);
        PrepareInventory(db);
    }
    sqlite3* connection = OpenRawSaveFile(folder, state);
    if (!connection) return;
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_prepare_v3(connection,
                       "UPDATE documents SET body = json_set(body, ?3, json(?4)) "
                       "WHERE collection = ?1 AND id = ?2 AND json_type(body) = 'object'",
                       -1, SQLITE_PREPARE_PERSISTENT, &update, nullptr);
    sqlite3_prepare_v3(connection, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr);
    sqlite3_prepare_v3(connection, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
    const auto updates = static_cast<int64_t>(state.range(0));
    const std::string collection = INVENTORY.Parent().ToString();
    const std::string id = INVENTORY.Id();
    int64_t credit = 0;
    int64_t transactions = 0;
    bool failed = false;
    for (auto _ : state) {
        for (int64_t done = 0; done < updates && !failed;) {
            sqlite3_step(begin);
            sqlite3_reset(begin);
            const int64_t end = std::min<int64_t>(updates, done + SqliteDocumentDatabase::MAX_WRITES_PER_TRANSACTION);
            for (; done < end; ++done) {
                const std::string label = "$.\"credit\"";
                const std::string value = std::to_string(++credit);
                sqlite3_bind_text(update, 1, collection.data(), static_cast<int>(collection.size()), SQLITE_STATIC);
                sqlite3_bind_text(update, 2, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
                sqlite3_bind_text(update, 3, label.data(), static_cast<int>(label.size()), SQLITE_STATIC);
                sqlite3_bind_text(update, 4, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
                failed = sqlite3_step(update) != SQLITE_DONE || sqlite3_changes(connection) != 1;
                sqlite3_reset(update);
                sqlite3_clear_bindings(update);
            }
            failed = sqlite3_step(commit) != SQLITE_DONE || failed;
            sqlite3_reset(commit);
            ++transactions;
        }
    }
    if (failed) state.SkipWithError(sqlite3_errmsg(connection));
    state.SetItemsProcessed(state.iterations() * updates);
    state.counters["transactions"] =
        benchmark::Counter(static_cast<double>(transactions), benchmark::Counter::kAvgIterations);
    for (sqlite3_stmt* statement : {update, begin, commit}) sqlite3_finalize(statement);
    sqlite3_close(connection);
}
BENCHMARK(BM_WriterThroughputRawSqliteReference)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 updates a second issued as a game would, 100 per 10 ms frame, for one second: the queue left
// behind at each frame's end must stay small instead of growing.
void BM_SustainedUpdateRate(benchmark::State& state) {
    ScratchFolder folder;
    Engine::Dispatcher dispatcher;
    SqliteDocumentDatabase db(folder.Path(), dispatcher);
    PrepareInventory(db);
    constexpr int FRAMES = 100;
    constexpr int UPDATES_PER_FRAME = 100;
    size_t deepestQueue = 0;
    size_t lastQueue = 0;
    int64_t credit = 0;
    for (auto _ : state) {
        auto frameStart = std::chrono::steady_clock::now();
        for (int frame = 0; frame < FRAMES; ++frame) {
            for (int i = 0; i < UPDATES_PER_FRAME; ++i) {
                db.UpdateFields(INVENTORY, {{"credit", ++credit}}, {}, MissingDocument::FAIL);
            }
            frameStart += std::chrono::milliseconds(10);
            std::this_thread::sleep_until(frameStart);
            lastQueue = db.QueuedCount();
            deepestQueue = std::max(deepestQueue, lastQueue);
            dispatcher.Drain();
        }
        db.Flush();
    }
    state.SetItemsProcessed(state.iterations() * FRAMES * UPDATES_PER_FRAME);
    state.counters["deepest_queue_at_frame_end"] = static_cast<double>(deepestQueue);
    state.counters["queue_at_last_frame_end"] = static_cast<double>(lastQueue);
}
BENCHMARK(BM_SustainedUpdateRate)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a won stage's writes cost the whole process (the writer thread included), the database alone
// without the game around it, handed over as the headless game hands them: three frames' writes, each
// committed together and waited for before the next frame. The inventory's heart when the stage
// starts; at the victory the inventory, three user fields and the world's boards written whole (a
// document of some 8 KB); then one more user field. Beside it the same statements on raw SQLite in three
// transactions on the calling thread: the difference is what queueing, checking, the writer thread and
// waiting for it cost.
const DocumentPath USER{"userData", "bench-uid"};
const DocumentPath BOARDS{"userData", "bench-uid", "boardData", "0"};

Document BoardsDocument(int64_t stage) {
    Document tiles = Document::array();
    for (int64_t i = 0; i < 48; ++i) {
        tiles.push_back({{"type", i % 4}, {"value", (stage + i) % 7}, {"isDouble", false}, {"isJocker", false},
                         {"threshold", -1}, {"isUpper", false}, {"isCollected", false}, {"isConsumed", false}});
    }
    return {{"questBoardTileMatrix", tiles}, {"worldSkilIndex", stage % 3}, {"author_uid", "bench-uid"}};
}

void PrepareStage(SqliteDocumentDatabase& db) {
    PrepareInventory(db);
    db.ReplaceDocument(USER,
                       {{"equipedArtifact", "ARTIFACT_TEXT_DEFAULT"},
                        {"stageCountList", Document::array({0, 0, 0, 0})},
                        {"tryCount", Document::array({0, 0, 0})},
                        {"isLastGameResult", false},
                        {"author_uid", "bench-uid"}},
                       {});
    db.ReplaceDocument(BOARDS, BoardsDocument(0), {});
    db.Flush();
}

void BM_WonStageWritesDatabaseOnly(benchmark::State& state) {
    ScratchFolder folder;
    Engine::Dispatcher dispatcher;
    SqliteDocumentDatabase db(folder.Path(), dispatcher);
    PrepareStage(db);
    using Write = Platform::DocumentDatabase::Write;
    int64_t stage = 0;
    for (auto _ : state) {
        ++stage;
        std::vector<Write> entry;
        entry.push_back(Write{INVENTORY, {{"heart", 4}, {"nextHeartTimeStamp", 1000 + stage}}, false, MissingDocument::FAIL, {}});
        db.WriteTogether(std::move(entry));
        dispatcher.WaitForWork(std::chrono::seconds(30));
        dispatcher.Drain();
        std::vector<Write> victory;
        victory.push_back(Write{INVENTORY, {{"credit", stage * 100}}, false, MissingDocument::FAIL, {}});
        victory.push_back(Write{USER,
                                {{"stageCountList", Document::array({stage, 0, 0, 0})},
                                 {"tryCount", Document::array({stage, 0, 0})},
                                 {"isLastGameResult", true}},
                                false, MissingDocument::FAIL, {}});
        victory.push_back(Write{BOARDS, BoardsDocument(stage), true, MissingDocument::FAIL, {}});
        db.WriteTogether(std::move(victory));
        dispatcher.WaitForWork(std::chrono::seconds(30));
        dispatcher.Drain();
        std::vector<Write> after;
        after.push_back(Write{USER, {{"isLastGameResult", false}}, false, MissingDocument::FAIL, {}});
        db.WriteTogether(std::move(after));
        dispatcher.WaitForWork(std::chrono::seconds(30));
        dispatcher.Drain();
    }
    state.counters["commits/stage"] =
        benchmark::Counter(static_cast<double>(db.CommitCount()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WonStageWritesDatabaseOnly)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_WonStageWritesRawSqliteReference(benchmark::State& state) {
    ScratchFolder folder;
    {
        Engine::Dispatcher dispatcher;
        SqliteDocumentDatabase db(folder.Path(), dispatcher);
        PrepareStage(db);
    }
    sqlite3* connection = OpenRawSaveFile(folder, state);
    if (!connection) return;
    sqlite3_stmt* set1 = nullptr;
    sqlite3_stmt* set2 = nullptr;
    sqlite3_stmt* set3 = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    const char* where = " WHERE collection = ?1 AND id = ?2 AND json_type(body) = 'object'";
    sqlite3_prepare_v3(connection, (std::string("UPDATE documents SET body = json_set(body, ?3, json(?4))") + where).c_str(),
                       -1, SQLITE_PREPARE_PERSISTENT, &set1, nullptr);
    sqlite3_prepare_v3(connection,
                       (std::string("UPDATE documents SET body = json_set(body, ?3, json(?4), ?5, json(?6))") + where).c_str(),
                       -1, SQLITE_PREPARE_PERSISTENT, &set2, nullptr);
    sqlite3_prepare_v3(connection,
                       (std::string("UPDATE documents SET body = json_set(body, ?3, json(?4), ?5, json(?6), ?7, json(?8))") +
                        where).c_str(),
                       -1, SQLITE_PREPARE_PERSISTENT, &set3, nullptr);
    sqlite3_prepare_v3(connection,
                       "INSERT INTO documents (collection, id, body) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (collection, id) DO UPDATE SET body = excluded.body",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    sqlite3_prepare_v3(connection, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr);
    sqlite3_prepare_v3(connection, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
    auto run = [](sqlite3_stmt* statement, std::initializer_list<std::string> texts) {
        int index = 1;
        for (const auto& text : texts)
            sqlite3_bind_text(statement, index++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return done;
    };
    const std::string inventory[] = {INVENTORY.Parent().ToString(), INVENTORY.Id()};
    const std::string user[] = {USER.Parent().ToString(), USER.Id()};
    const std::string boards[] = {BOARDS.Parent().ToString(), BOARDS.Id()};
    int64_t stage = 0;
    bool ok = true;
    for (auto _ : state) {
        ++stage;
        ok = run(begin, {}) && ok;
        ok = run(set2, {inventory[0], inventory[1], "$.\"heart\"", "4", "$.\"nextHeartTimeStamp\"",
                        std::to_string(1000 + stage)}) && ok;
        ok = run(commit, {}) && ok;
        ok = run(begin, {}) && ok;
        ok = run(set1, {inventory[0], inventory[1], "$.\"credit\"", std::to_string(stage * 100)}) && ok;
        ok = run(set3, {user[0], user[1], "$.\"stageCountList\"", Document::array({stage, 0, 0, 0}).dump(),
                        "$.\"tryCount\"", Document::array({stage, 0, 0}).dump(), "$.\"isLastGameResult\"", "true"}) && ok;
        ok = run(upsert, {boards[0], boards[1], BoardsDocument(stage).dump()}) && ok;
        ok = run(commit, {}) && ok;
        ok = run(begin, {}) && ok;
        ok = run(set1, {user[0], user[1], "$.\"isLastGameResult\"", "false"}) && ok;
        ok = run(commit, {}) && ok;
    }
    if (!ok) state.SkipWithError(sqlite3_errmsg(connection));
    for (sqlite3_stmt* statement : {set1, set2, set3, upsert, begin, commit}) sqlite3_finalize(statement);
    sqlite3_close(connection);
}
BENCHMARK(BM_WonStageWritesRawSqliteReference)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
