// The browser copies the save to IndexedDB after each commit: it must hear of
// every write that lands, once per batch, and of none that was rolled back.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/store/commit_listener.h"
#include "platform/engine/store.h"
#include "tests/support/temporary_store.h"

namespace {

struct CountedCommits {
    int count = 0;
    CountedCommits() {
        engine::setStoreCommitListener([this] { ++count; });
    }
    ~CountedCommits() { engine::setStoreCommitListener({}); }
};

TEST(StoreCommitListener, HearsEachWriteAndEachBatchOnce) {
    testing_store::TemporaryStore temporary;
    engine::KeyValueStore& store = temporary.store();
    CountedCommits commits;
    store.setInt("cash", 10);
    store.setText("name", "ten");
    EXPECT_EQ(commits.count, 2);
    store.batch([&] {
        store.setInt("count", 1);
        store.setInt("cash", 5);
        store.batch([&] { store.setInt("level", 2); });
        EXPECT_EQ(commits.count, 2) << "nothing is committed inside a batch";
    });
    EXPECT_EQ(commits.count, 3);
    EXPECT_THROW(store.batch([&] {
        store.setInt("count", 2);
        throw std::runtime_error("rolled back");
    }),
                 std::runtime_error);
    EXPECT_EQ(commits.count, 3);
    store.getInt("cash", 0);
    EXPECT_EQ(commits.count, 3) << "a read commits nothing";
}

TEST(StoreCommitListener, AStoreInMemoryReportsNothing) {
    engine::KeyValueStore& store = engine::openStoreInMemory();
    CountedCommits commits;
    store.setInt("cash", 10);
    EXPECT_EQ(commits.count, 0);
    engine::closeStore();
}

}  // namespace
