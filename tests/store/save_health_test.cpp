// What the store tells the game about saving: read-only files, failing
// writes, damaged files set aside twice in a row, empty files.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "durability/vfs/fault_vfs.h"
#include "platform/engine/log.h"
#include "platform/engine/store.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/temporary_store.h"

namespace fs = std::filesystem;

namespace {

// The fault file system stands in for a read-only disk or a full one; the tests
// run as root, for whom file permissions change nothing.
class FaultyDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::clear();
        directory = testsupport::makeScratchDirectory("racer-store");
    }
    void TearDown() override {
        durability::FaultVfs::restoreRealDefault();
        fs::remove_all(directory);
    }
    fs::path directory;
};

TEST_F(FaultyDiskTest, ReadOnlyFileLoadsTheProgressAndSaysItCannotBeSaved) {
    {
        // Written through the real file system and closed at the end of the block, so the progress
        // is on disk before the disk turns read-only.
        auto store = engine::KeyValueStore::openIn(directory);
        store->setInt("CashLeft", 730);
        store->setInt("CurrentLevelIndex", 6);
    }
    // Has to come before openIn, because SQLite picks its file system when a connection is opened.
    durability::FaultVfs::installAsDefault().setReadOnly(true);
    auto store = engine::KeyValueStore::openIn(directory);
    EXPECT_EQ(store->getInt("CashLeft", 50), 730) << "the saved progress, not a fresh save";
    EXPECT_EQ(store->getInt("CurrentLevelIndex", 0), 6);
    const engine::SaveStatus status = store->saveStatus();
    EXPECT_EQ(status.health, engine::SaveHealth::ReadOnly);
    EXPECT_EQ(status.message, "Progress loaded, but it cannot be saved: the save file is read-only");
    EXPECT_TRUE(engine::log::contains(engine::LogLevel::Warning, "progress is loaded but will not be saved"));

    store->setInt("CashLeft", 10);  // kept for the session only
    EXPECT_EQ(store->getInt("CashLeft", 50), 10);
    // Closed while the file system it was opened through is still installed, and so that the next
    // open reads the file, not the 10 held for the session.
    store.reset();
    durability::FaultVfs::restoreRealDefault();
    EXPECT_EQ(engine::KeyValueStore::openIn(directory)->getInt("CashLeft", 50), 730) << "the file was not touched";
}

TEST_F(FaultyDiskTest, FailedWritesAreReportedUntilSavingWorksAgain) {
    durability::FaultVfs& disk = durability::FaultVfs::installAsDefault();
    auto store = engine::KeyValueStore::openIn(directory);
    ASSERT_TRUE(store->setInt("CashLeft", 100));
    EXPECT_EQ(store->saveStatus().health, engine::SaveHealth::Saving);
    EXPECT_EQ(store->saveStatus().message, "");

    disk.setDiskFull(true);
    // Both kinds of write report the failure by returning false, yet together they may add only
    // one log line, which is counted below.
    EXPECT_FALSE(store->setInt("CashLeft", 200));
    EXPECT_FALSE(store->setText("name", "full"));
    EXPECT_EQ(store->saveStatus().health, engine::SaveHealth::Failing);
    EXPECT_EQ(store->saveStatus().message, "Progress not saved");

    disk.setDiskFull(false);  // space freed
    // One successful write brings the health back to Saving; the store does not have to be
    // reopened.
    EXPECT_TRUE(store->setInt("CashLeft", 300));
    EXPECT_EQ(store->saveStatus().health, engine::SaveHealth::Saving);
    EXPECT_EQ(store->getInt("CashLeft", 0), 300);

    int failureLines = 0;
    for (const auto& line : engine::log::lines()) failureLines += line.text.find("could not save") != std::string::npos;
    EXPECT_EQ(failureLines, 1) << "one line when saving starts failing, not one per write";
    EXPECT_TRUE(engine::log::contains(engine::LogLevel::Info, "saving works again"));
}

TEST_F(FaultyDiskTest, DamagedTwiceInOneSecondKeepsBothCopies) {
    const fs::path file = directory / "racer.db";
    // Each pass spoils racer.db again, after the pass before left a working store there. The two
    // passes normally fall within one second, where a name made from the time alone would already
    // be taken. The differing texts tell the copies apart.
    for (const char* damage : {"first damaged copy", "second damaged copy"}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, 'x') << damage;
        // The store is a temporary that closes at the end of this statement, so the next pass can
        // overwrite the file.
        EXPECT_TRUE(engine::KeyValueStore::openIn(directory)->persistent());
    }
    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.path().filename().string().find(".damaged-") == std::string::npos) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        aside.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_NE(aside[0], aside[1]);
}

// A file made and never written is what a game killed before its first save
// leaves: no progress was lost. One emptied after it held bytes had some.
TEST_F(FaultyDiskTest, AnEmptyFileStartsANewSaveAndOnlyAnEmptiedOneIsAWarning) {
    const fs::path file = directory / "racer.db";
    std::ofstream(file).flush();
    EXPECT_TRUE(engine::KeyValueStore::openIn(directory)->persistent());
    EXPECT_TRUE(engine::log::contains(engine::LogLevel::Info, "is new and empty; starting a new save"));
    EXPECT_FALSE(engine::log::contains(engine::LogLevel::Warning, "racer.db"));

    engine::log::clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // past the file system's clock tick
    std::ofstream(file, std::ios::trunc).flush();
    EXPECT_TRUE(engine::KeyValueStore::openIn(directory)->persistent());
    EXPECT_TRUE(engine::log::contains(engine::LogLevel::Warning, "is empty (0 bytes); starting a new save"));
}

TEST_F(FaultyDiskTest, UnusableDirectoryRunsInMemoryAndSaysSo) {
    // A regular file cannot hold a directory, so the path opened below can never exist.
    std::ofstream(directory / "a-file").flush();
    auto store = engine::KeyValueStore::openIn(directory / "a-file" / "racer");
    EXPECT_EQ(store->saveStatus().health, engine::SaveHealth::NotSaving);
    EXPECT_EQ(store->saveStatus().message, "Progress cannot be saved this session");
    // A write to memory returns true as well, so a caller must ask saveStatus() to learn that
    // nothing reaches the disk.
    EXPECT_TRUE(store->setInt("cash", 1)) << "the session goes on in memory";
}

TEST(ProcessStoreStatus, ReadsTheOpenStoreAndNeverOpensOne) {
    // Closes any store an earlier test left open, so that the first status is asked for with none.
    // Saving is the answer both then and for a healthy store.
    engine::closeStore();
    EXPECT_EQ(engine::currentSaveStatus().health, engine::SaveHealth::Saving);
    testing_store::TemporaryStore temporary;
    EXPECT_EQ(engine::currentSaveStatus().health, engine::SaveHealth::Saving);
}

}  // namespace
