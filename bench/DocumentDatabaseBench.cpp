// The save database from the game's side: what one field update costs the frame that issues it, and how
// many updates a second the writer thread commits.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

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

// The writer's throughput: issue a burst of updates, wait until all are committed. Goal: well over
// 10,000 updates a second.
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

}  // namespace
