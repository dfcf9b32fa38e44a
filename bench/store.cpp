// The saved-data store: reads happen every frame in places, writes whenever a
// value changes, so both must stay cheap.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/store.h"
#include "tests/support/scratch_directory.h"

namespace {

// Durable writes are only meaningful on a real disk: point TMPDIR elsewhere if /tmp is a tmpfs.
class BenchStore {
public:
    BenchStore() : directory_("racer-bench") {
        engine::log::setEcho(false);
        store_ = engine::KeyValueStore::openIn(directory_.path());
        if (!store_->persistent()) throw std::runtime_error("bench store is not on disk");
        for (int i = 0; i < 40; ++i) store_->setInt("Key" + std::to_string(i), i);  // about a game's worth
        store_->setInt("CashLeft", 1234);
        store_->checkpoint();
    }
    ~BenchStore() { store_.reset(); }
    engine::KeyValueStore& operator*() { return *store_; }

private:
    testsupport::ScratchDirectory directory_;
    std::unique_ptr<engine::KeyValueStore> store_;
};

void BM_StoreRead(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize((*store).getInt("CashLeft", 50));
}
BENCHMARK(BM_StoreRead)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StoreReadAbsent(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize((*store).getInt("soundState", 1));
}
BENCHMARK(BM_StoreReadAbsent)->Repetitions(5)->ReportAggregatesOnly(true);

// Wall time: the cost is the fsync, which uses no CPU.
void BM_StoreDurableWrite(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    for (auto _ : state) {
        (*store).setInt("CashLeft", ++value);
        // The game checkpoints at every scene load; without it the log would grow all run long.
        if (value % 1000 == 0) {
            state.PauseTiming();
            (*store).checkpoint();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StoreDurableWrite)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
