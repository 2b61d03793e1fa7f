// A program left open: the processor time that each screen costs per second while nothing
// changes on it, on an empty diary and on one of 20,000 records, in a shown window. The window
// first settles (its first paint, the diary's read, the splash of a toast), then the event loop
// runs for the measured seconds.
//
//   QT_QPA_PLATFORM=offscreen bench_idle_bench
//
// Counter cpuMsPerSecond: processor time of all threads per second of rest.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

#include "../../tests/support/sample_records.h"
#include "../process_use.h"
#include "app/app_start.h"
#include "app/backup/sleep_backup_screen.h"
#include "app/home/home_screen.h"
#include "app/models/app_models.h"
#include "app/profile/info_screen.h"
#include "app/sleep_diary_app.h"
#include "app/sleep_window/sleep_window_screen.h"
#include "app/ui/navigator.h"
#include "app/ui/toast.h"
#include "core/diary/clock.h"
#include "core/storage/app_settings.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"

namespace velmoria {
namespace {

using namespace std::chrono;

// Runs the event loop for `milliseconds`, as the program's own loop runs between inputs.
void rest(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Window {
    QTemporaryDir folder;
    std::unique_ptr<SqliteKeyValueStore> store;
    std::unique_ptr<DiaryModel> diary;
    std::unique_ptr<SleepWindowModel> sleepWindow;
    std::unique_ptr<SleepDiaryApp> app;

    explicit Window(int records) {
        store = std::make_unique<SqliteKeyValueStore>(
            folder.filePath(QStringLiteral("velmoria.db")).toStdString());
        std::vector<Json> sample = testing::sampleRecords(records);
        // The last record is today's, so the diary reads as one in use.
        for (size_t index = 0; index < sample.size(); ++index) {
            const Day day{sys_days(Clock::today()) - days(static_cast<int>(sample.size() - index))};
            sample[index]["date"] = testing::storedDate(day);
        }
        SleepDiaryStore::mergeMissing(*store, sample);
        AppSettings::initialize(*store);
        diary = std::make_unique<DiaryModel>(*store);
        sleepWindow = std::make_unique<SleepWindowModel>(*store);
        diary->records();
        app = std::make_unique<SleepDiaryApp>(AppModels{*diary, *sleepWindow}, false);
        app->resize(windowWidth, windowHeight);
        app->show();
    }
};

// The screens, each shown on the window in turn: the home's views and tabs, and the screens
// that open above it.
struct Shown {
    const char* name;
    std::function<void(Window&)> show;
};

HomeScreen* home(Window& window, int tab, int view = HomeScreen::feedView) {
    auto* screen = new HomeScreen(window.app->models());
    window.app->navigator()->push(screen);
    screen->selectView(view);
    screen->selectTab(tab);
    return screen;
}

const std::vector<Shown>& screens() {
    static const std::vector<Shown> all = {
        {"feed", [](Window& w) { home(w, 0); }},
        {"calendar", [](Window& w) { home(w, 0, HomeScreen::calendarView); }},
        {"reportTab", [](Window& w) { home(w, 1); }},
        {"chartsTab", [](Window& w) { home(w, 2); }},
        {"profileTab", [](Window& w) { home(w, 3); }},
        {"infoTab", [](Window& w) { home(w, 4); }},
        {"backup", [](Window& w) { w.app->navigator()->push(new SleepBackupScreen(*w.diary)); }},
        {"sleepWindow",
         [](Window& w) { w.app->navigator()->push(new SleepWindowScreen(*w.sleepWindow)); }},
        {"information", [](Window& w) { w.app->navigator()->push(new InfoScreen); }},
    };
    return all;
}

void BM_Idle(benchmark::State& state) {
    const Shown& shown = screens()[static_cast<size_t>(state.range(0))];
    Window window(static_cast<int>(state.range(1)));
    shown.show(window);
    // Settling: the first frames, a toast's time on screen, any animation of arriving.
    rest(4500);
    ui::Toast::hide();
    rest(500);
    const int seconds = 3;
    double used = 0;
    for (auto _ : state) {
        const double start = bench::processCpuMs();
        rest(seconds * 1000);
        used = (bench::processCpuMs() - start) / seconds;
    }
    state.SetLabel(shown.name);
    state.counters["cpuMsPerSecond"] = used;
}

void idleCases(benchmark::internal::Benchmark* bench) {
    for (int records : {0, 20000}) {
        for (int screen = 0; screen < static_cast<int>(screens().size()); ++screen) {
            bench->Args({screen, records});
        }
    }
}
BENCHMARK(BM_Idle)->Apply(idleCases)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmoria

int main(int argc, char** argv) {
    auto application = velmoria::makeHeadlessApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
