// A second copy of the game (a second browser tab) plays on a copy of the
// saved game: it sees the progress, says it is not saving, and never touches
// the file the first copy owns.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/store.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

TEST(CopiedStore, ShowsTheProgressAndLeavesTheFileAlone) {
    const fs::path directory = testsupport::makeScratchDirectory("racer-store");
    {
        auto owner = engine::KeyValueStore::openIn(directory);
        owner->setInt("CashLeft", 730);
        owner->setText("name", "first");
    }
    {
        auto copy = engine::KeyValueStore::copiedFrom(directory, "another tab has the game open");
        EXPECT_EQ(copy->getInt("CashLeft", 50), 730);
        EXPECT_EQ(copy->getText("name", ""), "first");
        EXPECT_EQ(copy->saveStatus().health, engine::SaveHealth::NotSaving);
        EXPECT_FALSE(copy->saveStatus().message.empty());
        EXPECT_FALSE(copy->persistent());
        EXPECT_TRUE(copy->setInt("CashLeft", 10)) << "the session goes on in memory";
        EXPECT_EQ(copy->getInt("CashLeft", 50), 10);
    }
    auto owner = engine::KeyValueStore::openIn(directory);
    EXPECT_EQ(owner->getInt("CashLeft", 50), 730) << "the copy's writes never reach the file";
    fs::remove_all(directory);
}

TEST(CopiedStore, WithoutASaveItStartsEmpty) {
    const fs::path directory = testsupport::makeScratchDirectory("racer-store");
    auto copy = engine::KeyValueStore::copiedFrom(directory, "another tab has the game open");
    EXPECT_EQ(copy->getInt("CashLeft", 50), 50);
    EXPECT_EQ(copy->saveStatus().health, engine::SaveHealth::NotSaving);
    EXPECT_FALSE(fs::exists(directory / "racer.db")) << "no file is made for it";
    fs::remove_all(directory);
}

}  // namespace
