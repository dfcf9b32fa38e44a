#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/engine/store.h"
#include "tests/support/temporary_store.h"

using testing_store::TemporaryStore;

TEST(StoreBatch, WritesLandTogetherAndSurviveReopening) {
    TemporaryStore temporary;
    temporary.store().batch([&] {
        temporary.store().setInt("count", 3);
        temporary.store().setText("name", "three");
        // Reads inside the batch see its own writes.
        EXPECT_EQ(temporary.store().getInt("count", 0), 3);
    });
    engine::KeyValueStore& reopened = temporary.reopen();
    EXPECT_EQ(reopened.getInt("count", 0), 3);
    EXPECT_EQ(reopened.getText("name", ""), "three");
}

TEST(StoreBatch, AFailureInsideKeepsNoneOfItsWrites) {
    TemporaryStore temporary;
    engine::KeyValueStore& store = temporary.store();
    store.setInt("cash", 100);
    EXPECT_THROW(store.batch([&] {
        store.setInt("count", 3);
        // The inner batch ends normally, but its 50 is undone with the outer one, so cash reads
        // 100 again below.
        store.batch([&] { store.setInt("cash", 50); });  // an inner batch joins the outer one
        throw std::runtime_error("stopped half-way");
    }),
                 std::runtime_error);
    EXPECT_EQ(store.getInt("count", 0), 0);
    EXPECT_EQ(store.getInt("cash", 0), 100);
    // The store is usable again afterwards, in and out of batches.
    store.batch([&] { store.setInt("count", 1); });
    store.setInt("cash", 10);
    // After reopen() the reference taken above is not used again; the next line asks
    // engine::store() for the current store.
    EXPECT_EQ(temporary.reopen().getInt("count", 0), 1);
    EXPECT_EQ(engine::store().getInt("cash", 0), 10);
}

TEST(StoreBatchChildProcess, DISABLED_DiesInsideABatch) {
    // Saved before the batch starts, this shows that the child wrote to the parent's directory, so
    // a missing count is down to the batch.
    engine::store().setInt("before", 1);
    engine::store().batch([] {
        engine::store().setInt("count", 3);
        std::_Exit(42);  // killed between the writes of one purchase
    });
}

TEST(StoreBatch, AProcessKilledInsideABatchLeavesNoneOfIt) {
    TemporaryStore temporary;
    engine::closeStore();
    ASSERT_EQ(
        testing_store::runTestInChildProcess("StoreBatchChildProcess.DISABLED_DiesInsideABatch", temporary.directory()),
        42);
    engine::KeyValueStore& reopened = temporary.reopen();
    EXPECT_EQ(reopened.getInt("before", 0), 1);
    EXPECT_EQ(reopened.getInt("count", 0), 0);
}
