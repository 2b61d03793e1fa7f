// A working session with a lifetime diary (20,000 records): the backup export on its own, as
// processor time of all threads and the share of it on the interface thread, and a whole session
// of ten reports of 365 days and five exports, with the memory at its peak and after each job.
//
//   QT_QPA_PLATFORM=offscreen bench_session_bench
//
// Each job ends as the screens end it: what it held is dropped and the allocator is asked to
// give the freed memory back (ui::releaseFreedMemory). The levels are above the one after the
// diary was read, with the diary held in memory as the program holds it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>

#include "../../tests/support/sample_records.h"
#include "../process_use.h"
#include "app/app_start.h"
#include "app/models/diary_model.h"
#include "app/report/sleep_pdf_service.h"
#include "app/ui/seams.h"
#include "core/storage/sleep_backup_service.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"

namespace velmoria {
namespace {

using namespace std::chrono;

constexpr int recordCount = 20000;
constexpr Day lastDay{sys_days(1980y / January / 1) + days(recordCount - 1)};
constexpr Day yearBefore{sys_days(lastDay) - days(364)};

struct Diary {
    QTemporaryDir folder;
    std::unique_ptr<SqliteKeyValueStore> store;
    std::unique_ptr<DiaryModel> model;

    Diary() {
        store = std::make_unique<SqliteKeyValueStore>(
            folder.filePath(QStringLiteral("velmoria.db")).toStdString());
        SleepDiaryStore::mergeMissing(*store, testing::sampleRecords(recordCount));
        model = std::make_unique<DiaryModel>(*store);
        model->records();
    }

    static Diary& get() {
        static Diary diary;
        return diary;
    }

    // What the export button does: the stored texts taken on the interface thread (timed into
    // `interfaceMs`), the files put together on a worker, then written.
    void exportAll(double* interfaceMs = nullptr) {
        const auto began = steady_clock::now();
        auto texts =
            std::make_unique<SleepExportTexts>(SleepExportTexts::of(model->records().all()));
        if (interfaceMs != nullptr) {
            *interfaceMs = duration<double, std::milli>(steady_clock::now() - began).count();
        }
        std::vector<QByteArray> parts;
        for (const std::string& part : SleepBackupService::encodeStoredParts(texts->texts())) {
            parts.push_back(QByteArray::fromStdString(part));
        }
        texts.reset();
        for (size_t part = 0; part < parts.size(); ++part) {
            QString error;
            ui::FileDialogs::writeAtomically(
                folder.filePath(QStringLiteral("backup_%1.json").arg(part)), parts[part], &error);
        }
    }

    void report() {
        std::vector<Json> records = model->records().completedInRange(yearBefore, lastDay);
        SleepPdfService::Result result =
            SleepPdfService::create(records, yearBefore, lastDay).result();
        benchmark::DoNotOptimize(result.bytes.data());
    }
};

void BM_BackupExport(benchmark::State& state) {
    Diary& diary = Diary::get();
    bench::MemoryUse memory;
    double interfaceMs = 0;
    double longest = 0;
    for (auto _ : state) {
        diary.exportAll(&interfaceMs);
        longest = std::max(longest, interfaceMs);
    }
    memory.report(state);
    state.counters["interfaceMs"] = longest;
    state.counters["records"] = diary.model->records().size();
}
BENCHMARK(BM_BackupExport)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Session(benchmark::State& state) {
    Diary& diary = Diary::get();
    bench::MemoryUse memory;
    double worstAfterJob = 0;
    double worstDataAfterJob = 0;
    for (auto _ : state) {
        auto settle = [&] {
            malloc_trim(0);
            worstAfterJob =
                std::max(worstAfterJob, bench::mib(bench::residentKiB() - memory.startKiB()));
            worstDataAfterJob =
                std::max(worstDataAfterJob,
                         bench::mib(bench::statusKiB("RssAnon:") - memory.startDataKiB()));
        };
        for (int report = 0; report < 10; ++report) {
            diary.report();
            settle();
        }
        for (int exported = 0; exported < 5; ++exported) {
            diary.exportAll();
            settle();
        }
    }
    memory.report(state);
    state.counters["startMiB"] = bench::mib(memory.startKiB());
    state.counters["peakTotalMiB"] = bench::mib(bench::peakKiB());
    state.counters["worstAfterJobMiB"] = worstAfterJob;
    state.counters["worstDataAfterJobMiB"] = worstDataAfterJob;
}
BENCHMARK(BM_Session)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmoria

int main(int argc, char** argv) {
    auto application = velmoria::makeHeadlessApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
