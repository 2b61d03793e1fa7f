// "/sync" over loopback with 20,000 records each way: the phone's request goes out, the
// computer merges and answers with every record it holds, and the answer is read in full.
//
//   QT_QPA_PLATFORM=offscreen bench_sync_bench
//
// First: the computer is empty and takes all 20,000 (a durable merge), then sends them back.
// Repeat: the computer already holds the same 20,000 days; nothing changes, all go back.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "../../tests/app/sync_phone.h"
#include "app/sync/lan_sync_service.h"
#include "app/ui/seams.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"

namespace velmoria {
namespace {

// Times a full sync exchange between a simulated phone and a LanSyncService backed by a temporary
// database. Each Computer bundles store, service and phone; the benchmarks seal the records into a
// request, and exchangeAndCheck() sends it and reads the reply. BM_SyncFirst needs an empty store
// for every iteration, while BM_SyncRepeat fills one store beforehand and reuses it.
constexpr int recordCount = 20000;

struct Computer {
    QTemporaryDir folder;
    std::unique_ptr<SqliteKeyValueStore> store;
    std::unique_ptr<LanSyncService> service;
    std::unique_ptr<testing::Phone> phone;

    // The service works on the store by reference and the phone is made from what start() returns,
    // which fixes this order. Destruction runs the other way, so the service is gone before its
    // store.
    Computer() {
        store = std::make_unique<SqliteKeyValueStore>(
            folder.filePath(QStringLiteral("velmoria.db")).toStdString());
        service = std::make_unique<LanSyncService>(SyncKey::generate(), nullptr, *store);
        phone = std::make_unique<testing::Phone>(service->start());
    }
};

void exchangeAndCheck(benchmark::State& state, const Computer& computer,
                      const std::string& request) {
    const testing::HttpReply reply = testing::exchange(computer.phone->port, request);
    if (reply.status != 200) {
        state.SkipWithError("the computer did not answer 200");
    }
    benchmark::DoNotOptimize(reply.body.data());
}

void BM_SyncFirst(benchmark::State& state) {
    const Json records = testing::phoneRecordsWithoutMeasures(recordCount);
    for (auto _ : state) {
        state.PauseTiming();
        // The merge fills the store, so each iteration needs a new computer. The key is generated
        // with it, so the request has to be sealed anew as well.
        auto computer = std::make_unique<Computer>();
        const std::string request = testing::httpRequest(
            "POST", "/sync", computer->phone->seal(testing::Phone::syncMessage(records)));
        state.ResumeTiming();
        exchangeAndCheck(state, *computer, request);
        state.PauseTiming();
        // A 200 alone does not show that the records were kept, so the store is read back while
        // the timing is paused.
        if (SleepDiaryStore::load(*computer->store).size() != recordCount) {
            state.SkipWithError("the merge did not store every record");
        }
        // Dropped explicitly before timing resumes; at the end of the scope its teardown would be
        // counted.
        computer.reset();
        state.ResumeTiming();
    }
}

void BM_SyncRepeat(benchmark::State& state) {
    const Json records = testing::phoneRecordsWithoutMeasures(recordCount);
    Computer computer;
    // Stores the same records the request carries, so an exchange finds nothing to add and one
    // request serves all iterations.
    SleepDiaryStore::mergeMissing(*computer.store, records.get<std::vector<Json>>());
    const std::string request = testing::httpRequest(
        "POST", "/sync", computer.phone->seal(testing::Phone::syncMessage(records)));
    for (auto _ : state) {
        exchangeAndCheck(state, computer, request);
    }
}

// Wall time includes waiting for the service's answer. Five repetitions of three iterations make
// 15 exchanges, of which only the aggregates are printed.
BENCHMARK(BM_SyncFirst)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SyncRepeat)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velmoria

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Set before a benchmark starts a service, so the interface list does not depend on the
    // machine.
    velmoria::ui::NetworkInterfaces::setForTests(std::vector<velmoria::ui::NetworkInterfaceInfo>{
        {QStringLiteral("Wi-Fi"), {QStringLiteral("192.168.1.20")}, true, false}});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
