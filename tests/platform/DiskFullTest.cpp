/*
 * Fills a small filesystem to the brim under the preferences file and the SQLite document store
 * and checks what survives. The cases put good data on the disk first, then fill it and expect
 * that data to stay readable, with errors that name the full disk as the cause. Two cases then
 * free the space and expect the same live object to write again without being reopened. A case is
 * skipped where the small filesystem cannot be had.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SmallFilesystem.h"
#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "platform/SqliteDocumentDatabase.h"

namespace {

using Platform::Document;
using Platform::DocumentStatus;
using Platform::MissingDocument;
using Platform::SqliteDocumentDatabase;

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper, and the test would run on.
#define SKIP_WITHOUT(filesystem) \
    if (!(filesystem).Available()) GTEST_SKIP() << (filesystem).Reason()

TEST(DiskFullTest, PreferencesKeepTheLastGoodFileAndSaveAgainOnceThereIsRoom) {
    SmallFilesystem disk(256);
    SKIP_WITHOUT(disk);
    const auto file = disk.Path() / "preferences.json";
    Engine::Preferences preferences(file);
    preferences.SetInt("BGM", 1);
    const std::string good = TempDirectory::ReadBytes(file);

    disk.Fill();
    ASSERT_TRUE(disk.IsFull());
    Engine::LogCapture log;
    // The save fails but the new value stays in memory. The SetInt after Free writes the whole set
    // again, so LANGUAGE reaches the file together with SFX.
    preferences.SetString("LANGUAGE", std::string(8192, 'k'));
    EXPECT_EQ(TempDirectory::ReadBytes(file), good) << "a full disk never empties or cuts the file";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "kept as it was"));
    EXPECT_FALSE(std::filesystem::exists(disk.Path() / "preferences.json.tmp"));
    // A new object has to load from the file, so this checks the disk and not what the first
    // object holds in memory.
    EXPECT_EQ(Engine::Preferences(file).GetInt("BGM"), 1);

    disk.Free();
    preferences.SetInt("SFX", 0);
    Engine::Preferences reread(file);
    EXPECT_EQ(reread.GetInt("SFX", 7), 0);
    EXPECT_EQ(reread.GetString("LANGUAGE").size(), 8192u) << "the change the full disk refused is written with the next one";
}

TEST(DiskFullTest, SavesFailAsAFullDiskWhilePlayingAndWriteAgainOnceThereIsRoom) {
    SmallFilesystem disk(512);
    SKIP_WITHOUT(disk);
    Engine::Dispatcher dispatcher;
    {
        // The inner scope closes this store before the same folder is opened again below.
        SqliteDocumentDatabase db(disk.Path(), dispatcher);
        db.ReplaceDocument({"userInventory", "u"}, {{"credit", 100}}, {});
        db.Flush();
    }
    SqliteDocumentDatabase db(disk.Path(), dispatcher);
    ASSERT_TRUE(db.IsOpen()) << db.OpenStatus().error;
    disk.Fill();

    std::vector<DocumentStatus> results;
    // The padding alone comes to 20 * 16384 = 327680 bytes. Only the last result has to be a
    // failure, so the test does not fix which write is the first to fail.
    for (int i = 0; i < 20; ++i)
        db.ReplaceDocument({"userBoard", "b" + std::to_string(i)}, {{"pad", std::string(16384, 'p')}},
                           [&](const DocumentStatus& status) { results.push_back(status); });
    db.Flush();
    dispatcher.Drain();
    ASSERT_EQ(results.size(), 20u);
    ASSERT_FALSE(results.back().ok) << "twenty 16 KB documents do not fit";
    EXPECT_NE(results.back().error.find("database or disk is full"), std::string::npos) << results.back().error;
    EXPECT_FALSE(std::filesystem::exists(disk.Path() / "saves.db-shm")) << "no memory-mapped index on the disk";

    disk.Free();
    // Starts as a failure, so a completion that never runs fails the test too.
    DocumentStatus after = DocumentStatus::Failure("not written");
    db.UpdateFields({"userInventory", "u"}, {{"credit", 250}}, [&](const DocumentStatus& s) { after = s; },
                    MissingDocument::FAIL);
    db.Flush();
    dispatcher.Drain();
    EXPECT_TRUE(after.ok) << after.error;
}

TEST(DiskFullTest, StartingOnAFullDiskIsNeitherACrashNorCalledCorrupt) {
    SmallFilesystem disk(512);
    SKIP_WITHOUT(disk);
    Engine::Dispatcher dispatcher;
    {
        SqliteDocumentDatabase db(disk.Path(), dispatcher);
        // No Flush follows, so the read at the end also relies on the destructor carrying out
        // writes that are still queued.
        db.ReplaceDocument({"userInventory", "u"}, {{"credit", 100}}, {});
    }
    disk.Fill();
    SqliteDocumentDatabase db(disk.Path(), dispatcher);
    // Both outcomes are accepted: the store refuses to open and blames the full disk, or it opens
    // and still reads the old document.
    if (!db.IsOpen()) {
        EXPECT_NE(db.OpenStatus().error.find("disk is full"), std::string::npos) << db.OpenStatus().error;
        EXPECT_EQ(db.OpenStatus().error.find("corrupt"), std::string::npos) << db.OpenStatus().error;
        return;
    }
    Document read;
    db.ReadDocument({"userInventory", "u"},
                    [&](const DocumentStatus&, const Platform::DocumentSnapshot& snapshot) { read = snapshot.Data(); });
    db.Flush();
    dispatcher.Drain();
    EXPECT_EQ(read, Document({{"credit", 100}})) << "what was saved can still be read";
}

}  // namespace
