// Saves and replays are the player's alone: under the usual umask every
// directory made for them is 0700 and every file 0600.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/store.h"
#include "platform/replay.h"
#include "platform/savefile.h"
#include "tests/support/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

unsigned modeOf(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 07777;
}

class PrivateFilesTest : public ::testing::Test {
protected:
    void SetUp() override { previousMask = ::umask(022); }
    void TearDown() override {
        ::umask(previousMask);
        fs::remove_all(root);
    }
    mode_t previousMask = 0;
    fs::path root = testsupport::makeScratchDirectory("racer-store");
};

TEST_F(PrivateFilesTest, TheStoreMakesItsDirectoriesAndFilesForItsOwnerOnly) {
    const fs::path data = root / "share" / "racer";
    {
        auto store = engine::KeyValueStore::openIn(data);
        ASSERT_TRUE(store->setInt("CashLeft", 75));
        EXPECT_EQ(modeOf(data / "racer.db-wal"), 0600u) << "the log made after the file";
    }
    EXPECT_EQ(modeOf(root / "share"), 0700u);
    EXPECT_EQ(modeOf(data), 0700u);
    EXPECT_EQ(modeOf(data / "racer.db"), 0600u);

    ::chmod((data / "racer.db").c_str(), 0644);  // written by an older game
    EXPECT_EQ(engine::KeyValueStore::openIn(data)->getInt("CashLeft", 0), 75);
    EXPECT_EQ(modeOf(data / "racer.db"), 0600u);
}

TEST_F(PrivateFilesTest, ReplaysAndSaveFilesAreForTheirOwnerOnly) {
    const fs::path replays = root / "data" / "replays";
    ASSERT_TRUE(engine::replay::save(engine::replay::Replay{}, replays / "race.replay"));
    EXPECT_EQ(modeOf(root / "data"), 0700u);
    EXPECT_EQ(modeOf(replays), 0700u);
    EXPECT_EQ(modeOf(replays / "race.replay"), 0600u);

    engine::SaveFile file(root / "saves", "savedata.json");
    ASSERT_TRUE(file.save("Levels", nlohmann::json{{"count", 3}}));
    EXPECT_EQ(modeOf(root / "saves"), 0700u);
    EXPECT_EQ(modeOf(file.path()), 0600u);
}

}  // namespace
