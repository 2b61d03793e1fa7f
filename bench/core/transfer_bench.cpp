// Backup import and "/sync" handling with a full diary of 20,000 records, on a real store.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "../../tests/support/temp_dir.h"
#include "core/errors.h"
#include "core/storage/incoming_data.h"
#include "core/storage/sleep_backup_service.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"
#include "core/sync/lan_sync_protocol.h"

namespace {

using namespace velmoria;
using namespace std::chrono;

constexpr int diarySize = 20000;

// A finished record as the entry conversation writes it, for `count` days back from 2025-01-01.
// Without emotions, so that 20,000 of them still fit into one 8 MiB sync request.
std::vector<Json> diary(int count) {
    std::vector<Json> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        const year_month_day day{sys_days{2025y / January / 1} - days{i}};
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02u-%02uT00:00:00.000",
                      static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                      static_cast<unsigned>(day.day()));
        records.push_back(Json::parse(
            std::string(R"({"date":")") + date +
            R"(","schemaVersion":3,"emotions":{},"answers":{"0":"23:30","1":"15","2":"1",)"
            R"("3":"07:00","4":"10","5":"5","6":"4","7":"—","8":"4","9":"—"},"step":10,)"
            R"("finished":true,"timeInBedMinutes":455,"totalSleepMinutes":430,)"
            R"("sleepEfficiency":94.5054945054945,"outOfBedTime":"07:05"})"));
    }
    return records;
}

// A store on a new file for each iteration, removed afterwards.
class ScratchStore {
  public:
    KeyValueStore& get() { return store; }

  private:
    velmoria::testing::TempDir folder;
    SqliteKeyValueStore store{folder.file("diary.db")};
};

void BM_ImportBackupIntoEmptyStore(benchmark::State& state) {
    const std::string file = SleepBackupService::encode(diary(diarySize));
    for (auto _ : state) {
        state.PauseTiming();
        auto scratch = std::make_unique<ScratchStore>();
        state.ResumeTiming();
        SleepBackupService::checkFileSize(file.size());
        const auto result =
            SleepDiaryStore::mergeMissing(scratch->get(), SleepBackupService::decode(file));
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        scratch.reset();
        state.ResumeTiming();
    }
    state.counters["fileMB"] = static_cast<double>(file.size()) / 1e6;
}

// Export of a diary larger than one file may hold: load every record, cut into files.
void BM_ExportInParts(benchmark::State& state) {
    ScratchStore scratch;
    // One merge takes at most what one file or sync carries; the diary grows past it over
    // several syncs.
    const std::vector<Json> records = diary(static_cast<int>(state.range(0)));
    constexpr std::size_t step = SleepBackupService::maxRecords;
    for (std::size_t first = 0; first < records.size(); first += step) {
        const std::size_t last = std::min(records.size(), first + step);
        SleepDiaryStore::mergeMissing(scratch.get(),
                                      {records.begin() + static_cast<std::ptrdiff_t>(first),
                                       records.begin() + static_cast<std::ptrdiff_t>(last)});
    }
    std::size_t files = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto parts = SleepBackupService::encodeParts(SleepDiaryStore::load(scratch.get()));
        files = parts.size();
        bytes = 0;
        for (const auto& part : parts) {
            bytes += part.size();
        }
    }
    state.counters["files"] = static_cast<double>(files);
    state.counters["totalMB"] = static_cast<double>(bytes) / 1e6;
}

// The phone sends its whole diary: decrypt, validate, merge, load, encrypt the answer.
void syncRoundTrip(benchmark::State& state, bool computerHasRecords) {
    const SyncKey key = SyncKey::generate();
    const std::vector<Json> records = diary(diarySize);
    const std::string body = LanSyncProtocol::encrypt(
        Json{{"protocol", LanSyncProtocol::protocol}, {"records", records}}.dump(), key);
    const SyncCallbacks callbacks;
    std::size_t answerBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scratch = std::make_unique<ScratchStore>();
        if (computerHasRecords) {
            SleepDiaryStore::mergeMissing(scratch->get(), records);
        }
        state.ResumeTiming();
        const auto response =
            LanSyncProtocol::handle("POST", "/sync", body, key, scratch->get(), callbacks);
        if (response.status != 200) {
            state.SkipWithError("the request was refused");
            break;
        }
        answerBytes = response.body.size();
        state.PauseTiming();
        scratch.reset();
        state.ResumeTiming();
    }
    state.counters["requestMB"] = static_cast<double>(body.size()) / 1e6;
    state.counters["answerMB"] = static_cast<double>(answerBytes) / 1e6;
}

void BM_SyncIntoEmptyStore(benchmark::State& state) {
    syncRoundTrip(state, false);
}
void BM_SyncSameRecords(benchmark::State& state) {
    syncRoundTrip(state, true);
}

// Files of the maximum size whose shape, not their size, costs a reader: one record and, beside
// it, a list of "{}" (refused at the value limit), the most "{}" the limit lets in, an object
// of many distinct keys, and a list of zeros.
void BM_DecodeHostileBackup(benchmark::State& state) {
    std::string file = R"({"format":"QUILORA_SLEEP_BACKUP_V1","records":[)" +
                       diary(1).front().dump() + R"(],"extra":)";
    const std::size_t room = SleepBackupService::maxFileBytes - file.size() - 16;
    switch (state.range(0)) {
        case 0:
        case 1: {
            const std::size_t count = state.range(0) == 0 ? room / 3 : maxDocumentValues - 100;
            file += "[{}";
            for (std::size_t i = 1; i < count; ++i) {
                file += ",{}";
            }
            file += "]}";
            break;
        }
        case 2:
            file += "{";
            for (std::size_t i = 0; file.size() < room; ++i) {
                file += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
            }
            file += "}}";
            break;
        default:
            file += "[0";
            for (std::size_t i = 1; i < room / 2; ++i) {
                file += ",0";
            }
            file += "]}";
    }
    state.SetLabel(std::to_string(file.size()) + " bytes");
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(SleepBackupService::decode(file));
        } catch (const FormatError&) {
        }
    }
}

}  // namespace

BENCHMARK(BM_DecodeHostileBackup)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_ImportBackupIntoEmptyStore)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK(BM_ExportInParts)
    ->Arg(25000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK(BM_SyncIntoEmptyStore)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK(BM_SyncSameRecords)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(7);

BENCHMARK_MAIN();
