#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/engine/store.h"
#include "tests/store/temporary_store.h"

namespace {

TEST(StoreBatch, WritesLandTogetherAndAFailingBatchLandsNone) {
    testing_store::TemporaryStore temporary;
    engine::KeyValueStore& store = temporary.store();
    store.setInt("before", 1);
    store.batch([&] {
        store.setInt("a", 10);
        store.batch([&] { store.setText("b", "inner joins the outer batch"); });
        EXPECT_EQ(store.getInt("a", 0), 10) << "a batch reads its own writes";
    });
    EXPECT_THROW(store.batch([&] {
        store.setInt("a", 11);
        store.setInt("c", 12);
        throw std::runtime_error("content error halfway");
    }),
                 std::runtime_error);
    store.setInt("after", 2);  // the store is usable after an undone batch

    engine::KeyValueStore& reopened = temporary.reopen();
    EXPECT_EQ(reopened.getInt("before", 0), 1);
    EXPECT_EQ(reopened.getInt("a", 0), 10);
    EXPECT_EQ(reopened.getText("b", ""), "inner joins the outer batch");
    EXPECT_EQ(reopened.getInt("c", 0), 0);
    EXPECT_EQ(reopened.getInt("after", 0), 2);
}

// The child dies inside a batch, as a killed game would.
TEST(StoreBatchChildProcess, DISABLED_DiesInsideABatch) {
    engine::KeyValueStore& store = engine::store();
    store.setInt("single", 1);
    store.batch([&] {
        store.setInt("first", 1);
        store.setInt("second", 2);
        std::_Exit(7);
    });
}

TEST(StoreBatch, AProcessThatDiesInsideABatchSavesNoneOfIt) {
    testing_store::TemporaryStore temporary;
    engine::closeStore();
    ASSERT_EQ(
        testing_store::runTestInChildProcess("StoreBatchChildProcess.DISABLED_DiesInsideABatch", temporary.directory()),
        7);
    engine::KeyValueStore& reopened = temporary.reopen();
    EXPECT_EQ(reopened.getInt("single", 0), 1);
    EXPECT_EQ(reopened.getInt("first", 0), 0);
    EXPECT_EQ(reopened.getInt("second", 0), 0);
}

}  // namespace
