// Opening the save and the open file dialog, as the report, the table and the backup do: the
// time from the click until the dialog is on screen, all of it on the interface thread. The
// first opening is measured on its own: it pays for what later ones find ready.
//
//   QT_QPA_PLATFORM=offscreen bench_file_dialog_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ctime>
#include <memory>

#include "app/app_start.h"
#include "app/models/app_models.h"
#include "app/sleep_diary_app.h"
#include "app/ui/navigator.h"
#include "app/ui/screen.h"
#include "app/ui/seams.h"
#include "core/storage/app_settings.h"
#include "core/storage/sqlite_key_value_store.h"

namespace velmoria {
namespace {

// Measures how long the save and open file dialogs take to appear over one real application
// window. The first benchmark to run builds that window through window(), and later openings share
// it. openOnce() starts a dialog, lets the event loop show it, stops the clock and only then
// closes it. Wall time is handed to the library by hand, and processor time goes beside it as a
// counter. Members are destroyed in reverse order, so the app goes before the models, the models
// before the store, and the store before its folder.
struct Window {
    QTemporaryDir dir;
    std::unique_ptr<SqliteKeyValueStore> store;
    std::unique_ptr<DiaryModel> diary;
    std::unique_ptr<SleepWindowModel> sleepWindow;
    std::unique_ptr<SleepDiaryApp> app;
    ui::Screen* screen = nullptr;

    Window() {
        store = std::make_unique<SqliteKeyValueStore>(
            std::filesystem::path(dir.filePath(QStringLiteral("velmoria.db")).toStdString()));
        AppSettings::initialize(*store);
        diary = std::make_unique<DiaryModel>(*store);
        sleepWindow = std::make_unique<SleepWindowModel>(*store);
        app = std::make_unique<SleepDiaryApp>(AppModels{*diary, *sleepWindow}, false);
        app->resize(windowWidth, windowHeight);
        app->show();
        // Held here as a plain pointer for use as the dialogs' parent; Window never deletes it.
        screen = new ui::Screen;
        app->navigator()->push(screen);
        QApplication::processEvents();
    }
};

// Holds the slot, not the window, so that main can empty it before the application object goes.
std::unique_ptr<Window>& shared() {
    static std::unique_ptr<Window> made;
    return made;
}

Window& window() {
    if (!shared()) {
        shared() = std::make_unique<Window>();
    }
    return *shared();
}

// The process clock adds up all threads, so the result can exceed the elapsed time. 2 s and
// 500,000,000 ns give 2.5.
double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Opens one dialog and closes it again; the time until it is shown.
double openOnce(bool save) {
    // Fetched before the timer starts, so building the window stays out of the returned time.
    Window& shown = window();
    QElapsedTimer timer;
    timer.start();
    if (save) {
        ui::FileDialogs::saveBytes(shown.screen, QStringLiteral("Save"), QStringLiteral("r.pdf"),
                                   QStringLiteral("pdf"), "x", [](const ui::SaveOutcome&) {});
    } else {
        ui::FileDialogs::openFile(shown.screen, QStringLiteral("Open"), {QStringLiteral("json")},
                                  [](const std::optional<QString>&) {});
    }
    QFileDialog* dialog = shown.app->findChild<QFileDialog*>();
    // Showing and painting happen through events, so they must run before the clock is read.
    QApplication::processEvents();
    const double seconds = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
    if (dialog != nullptr) {
        dialog->reject();
    }
    // Works off what the closing posted, outside the time already taken.
    QApplication::processEvents();
    return seconds;
}

void firstOpening(benchmark::State& state) {
    for (auto _ : state) {
        const double cpu = processSeconds();
        state.SetIterationTime(openOnce(true));
        state.counters["cpu_ms"] = (processSeconds() - cpu) * 1000;
    }
}

void laterOpenings(benchmark::State& state) {
    const bool save = state.range(0) == 1;
    double cpu = 0;
    for (auto _ : state) {
        const double before = processSeconds();
        state.SetIterationTime(openOnce(save));
        cpu += processSeconds() - before;
    }
    // The average over iterations: 400 ms summed over 20 openings is reported as 20.
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}

// Registered ahead of laterOpenings and limited to one iteration, because only one opening in a
// process can be the first.
BENCHMARK(firstOpening)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(laterOpenings)
    ->ArgName("save")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

std::unique_ptr<Window>& released() {
    return shared();
}

}  // namespace velmoria

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Redirects the standard paths to test locations, so it comes before anything asks for one.
    QStandardPaths::setTestModeEnabled(true);
    velmoria::setApplicationIdentity();
    QApplication application(argc, argv);
    velmoria::registerFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Widgets must be destroyed while QApplication exists; left to static destruction, the window
    // would outlive it.
    velmoria::released().reset();
    benchmark::Shutdown();
    return 0;
}
