// Start to first painted frame: opening the store, restoring the language, building the root
// with its splash and painting it once, as runProgram does before the window maps.
// Run: build/bench/bench_window_start (offscreen by default).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "app/app_start.h"
#include "app/models/app_models.h"
#include "app/sleep_diary_app.h"
#include "core/storage/app_settings.h"
#include "core/storage/sqlite_key_value_store.h"

namespace velmoria {
namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
    QTemporaryDir folder;
    std::string file = folder.filePath(QStringLiteral("velmoria.db")).toStdString();
    {
        SqliteKeyValueStore seed(file);
        seed.write(AppSettings::languageKey, "heb");
    }
    for (auto _ : state) {
        SqliteKeyValueStore store(file);
        AppSettings::initialize(store);
        DiaryModel diary(store);
        SleepWindowModel sleepWindow(store);
        SleepDiaryApp window(AppModels{diary, sleepWindow});
        window.resize(windowWidth, windowHeight);
        QImage frame = window.grab().toImage();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        AppSettings::resetForTests();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velmoria

int main(int argc, char** argv) {
    // Font registration happens here, once, outside the measured loop.
    auto application = velmoria::makeHeadlessApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
