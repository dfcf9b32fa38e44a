#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "platform/engine/log.h"
#include "platform/engine/store.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/temporary_store.h"

namespace fs = std::filesystem;
using testing_store::TemporaryStore;

namespace {

// Binary mode keeps the bytes as they are on disk, which the searches and the header check rely
// on. A file that cannot be opened reads as an empty string.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::size_t countLines(engine::LogLevel level) {
    std::size_t count = 0;
    for (const auto& line : engine::log::lines()) count += line.level == level;
    return count;
}

class StoreTest : public ::testing::Test {
protected:
    // The store is already open when SetUp runs, so lines logged while opening it are dropped
    // here.
    void SetUp() override { engine::log::clear(); }
    TemporaryStore temporary;
    // Must stay below temporary, since members are initialised in declaration order. A test that
    // closes the store uses the reference from reopen() instead.
    engine::KeyValueStore& store = temporary.store();
};

TEST_F(StoreTest, ReadsBackWhatWasWrittenAndDefaultsOtherwise) {
    EXPECT_EQ(store.getInt("absent", 7), 7);
    EXPECT_EQ(store.getText("absent", "none"), "none");

    // Spells the smallest 32-bit int, as 2147483648 does not fit an int before the minus is
    // applied.
    store.setInt("number", -2147483647 - 1);
    store.setText("words", "héllo\nworld");
    store.setText("empty", "");
    EXPECT_EQ(store.getInt("number", 0), -2147483647 - 1);
    EXPECT_EQ(store.getText("words", ""), "héllo\nworld");
    // An empty string is a stored value, so it wins over the default.
    EXPECT_EQ(store.getText("empty", "default"), "");

    store.setInt("number", 5);  // replaces
    EXPECT_EQ(store.getInt("number", 0), 5);

    // An entry of the other kind is not silently converted.
    EXPECT_EQ(store.getInt("words", 3), 3);
    EXPECT_EQ(store.getText("number", "x"), "x");
}

TEST_F(StoreTest, KeysAreDataNotSql) {
    // Pasted into the SQL text, the quote in this key would end the literal and the rest would run
    // as a statement. The reads below show that the table survives and that the key was not cut
    // down to "k".
    const std::string hostile = "k'); DROP TABLE entries; --";
    store.setInt(hostile, 1);
    store.setInt("other", 2);
    EXPECT_EQ(store.getInt(hostile, 0), 1);
    EXPECT_EQ(store.getInt("other", 0), 2);
    EXPECT_EQ(store.getInt("k", 0), 0);
}

TEST_F(StoreTest, FileIsInWalModeAndWritesWaitForTheCheckpoint) {
    ASSERT_TRUE(store.persistent());
    EXPECT_EQ(store.file(), temporary.directory() / "racer.db");

    // A text distinctive enough to search for in the raw bytes: while it is only in the
    // write-ahead log, the main file does not contain it.
    store.setText("marker", "marker-text-0123456789");
    // Far more commits than SQLite's automatic checkpoint threshold (1000 pages).
    for (int i = 0; i < 1100; ++i) store.setInt("counter", i);
    EXPECT_EQ(contentsOf(store.file()).find("marker-text-0123456789"), std::string::npos) << "checkpointed on its own";

    engine::checkpointStore();
    std::string database = contentsOf(store.file());
    EXPECT_NE(database.find("marker-text-0123456789"), std::string::npos);
    ASSERT_GE(database.size(), 20u);
    // Byte 18 of a SQLite header is the write format version, 1 for a rollback journal and 2 for
    // WAL.
    EXPECT_EQ(database[18], 2) << "the file format says WAL";
    EXPECT_EQ(store.getInt("counter", 0), 1099);
}

// The child writes and dies without closing anything, as a crash would.
TEST(StoreChildProcess, DISABLED_WritesThenDies) {
    engine::store().setInt("launches", 41);
    engine::store().setText("name", "second process");
    // _Exit runs no destructors or exit handlers, so the store is not closed. The parent checks
    // for 42 to know that both writes were reached.
    std::_Exit(42);
}

TEST_F(StoreTest, WritesSurviveAProcessThatDies) {
    engine::closeStore();
    ASSERT_EQ(testing_store::runTestInChildProcess("StoreChildProcess.DISABLED_WritesThenDies", temporary.directory()),
              42);

    engine::KeyValueStore& reopened = temporary.reopen();
    EXPECT_EQ(reopened.getInt("launches", 0), 41);
    EXPECT_EQ(reopened.getText("name", ""), "second process");
}

struct Damage {
    const char* name;
    void (*apply)(const fs::path& file);
};

void garbage(const fs::path& file) { writeFile(file, std::string(3000, 'x') + "not a database at all"); }

// A real store file whose table pages were overwritten.
void brokenPages(const fs::path& file) {
    {
        auto filled = engine::KeyValueStore::openIn(file.parent_path());
        for (int i = 0; i < 300; ++i)
            filled->setText("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    }  // closing folds the log into the file
    std::string bytes = contentsOf(file);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\x5a');
    writeFile(file, bytes);
}

class DamagedStoreTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndTheGameStartsFromDefaults) {
    fs::path directory = testsupport::makeScratchDirectory("racer-store");
    fs::path file = directory / "racer.db";
    GetParam().apply(file);
    if (HasFatalFailure()) return;
    std::string damagedBytes = contentsOf(file);

    engine::log::clear();
    {
        auto store = engine::KeyValueStore::openIn(directory);
        ASSERT_TRUE(store->persistent());
        EXPECT_EQ(store->getText("key1", "default"), "default");
        store->setInt("fresh", 9);
    }
    EXPECT_EQ(countLines(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(engine::log::contains(engine::LogLevel::Error, "damaged"));

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(directory))
        if (std::regex_match(entry.path().filename().string(), std::regex(R"(racer\.db\.damaged-\d{8}T\d{6}Z)")))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(contentsOf(aside[0]), damagedBytes);

    // The new file is a working store.
    EXPECT_EQ(engine::KeyValueStore::openIn(directory)->getInt("fresh", 0), 9);
    EXPECT_EQ(countLines(engine::LogLevel::Error), 1u);
    fs::remove_all(directory);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreTest,
                         ::testing::Values(Damage{"Garbage", garbage}, Damage{"BrokenPages", brokenPages}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnwritableStoreTest, RunsInMemoryAndSaysProgressIsNotSaved) {
    fs::path directory = testsupport::makeScratchDirectory("racer-store");
    writeFile(directory / "a-file", "");
    engine::log::clear();

    auto store = engine::KeyValueStore::openIn(directory / "a-file" / "racer");
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(engine::log::contains(engine::LogLevel::Warning, "progress will not be saved"));
    EXPECT_EQ(countLines(engine::LogLevel::Error), 0u);
    store->setInt("cash", 12);
    EXPECT_EQ(store->getInt("cash", 0), 12);
    fs::remove_all(directory);
}

}  // namespace

namespace {

TEST(UnwritableStoreTest, SecondCopyOfTheGameRunsInMemory) {
    TemporaryStore first;
    first.store().setInt("cash", 70);
    engine::log::clear();

    auto second = engine::KeyValueStore::openIn(first.directory());
    EXPECT_FALSE(second->persistent());
    EXPECT_TRUE(engine::log::contains(engine::LogLevel::Warning, "another copy of the game"));
    second->setInt("cash", 5);
    // The second copy wrote its 5 to memory, so the first still reads 70.
    EXPECT_EQ(first.store().getInt("cash", 0), 70);
}

}  // namespace

namespace {

TEST(StoreDirectoryTest, MissingDataDirectoryIsCreated) {
    fs::path root = testsupport::makeScratchDirectory("racer-store");
    fs::path directory = root / "share" / "racer";
    {
        auto store = engine::KeyValueStore::openIn(directory);
        EXPECT_TRUE(store->persistent());
        store->setInt("cash", 3);
    }
    EXPECT_EQ(engine::KeyValueStore::openIn(directory)->getInt("cash", 0), 3);
    fs::remove_all(root);
}

}  // namespace
