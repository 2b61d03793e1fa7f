// The home screen with a lifetime of entries (20,000 records): reading the diary at start-up,
// redrawing the home from the diary in memory, an answer saved and shown in the Feed, and
// painting the Feed after a scroll.
//
//   QT_QPA_PLATFORM=offscreen bench_home_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "app/app_start.h"
#include "app/home/home_feed.h"
#include "app/home/home_screen.h"
#include "app/models/app_models.h"
#include "app/sleep_diary_app.h"
#include "app/ui/navigator.h"
#include "core/diary/clock.h"
#include "core/storage/app_settings.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"

namespace velmoria {
namespace {

constexpr int recordCount = 20000;

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

Json record(Day day, int index) {
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02u-%02uT00:00:00.000", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    Json answers = {{"0", "2" + std::to_string(2 + index % 2) + ":" + twoDigits(index % 4 * 15)},
                    {"1", std::to_string(5 + index % 40)},
                    {"2", std::to_string(index % 4)},
                    {"3", "0" + std::to_string(6 + index % 2) + ":" + twoDigits(index % 3 * 15)},
                    {"4", std::to_string(index % 30)},
                    {"5", std::to_string(5 + index % 20)},
                    {"6", std::to_string(1 + index % 5)},
                    {"7", "Joy 70%, Anxiety 30%"},
                    {"8", std::to_string(1 + index % 5)},
                    {"9", "Slept with the window open."}};
    return Json{{"date", date},
                {"schemaVersion", 3},
                {"emotions", {{"joy", 70}, {"anxiety", 30}}},
                {"answers", answers},
                {"step", 10},
                {"finished", index % 17 != 0},
                {"timeInBedMinutes", 480},
                {"totalSleepMinutes", 420},
                {"sleepEfficiency", 87.5},
                {"outOfBedTime", "07:10"}};
}

// A shown window with the home screen over a store of 20,000 records, made once.
struct Fixture {
    QTemporaryDir folder;
    std::unique_ptr<SqliteKeyValueStore> store;
    std::unique_ptr<DiaryModel> diary;
    std::unique_ptr<SleepWindowModel> sleepWindow;
    std::unique_ptr<SleepDiaryApp> app;
    HomeScreen* home = nullptr;

    Fixture() {
        store = std::make_unique<SqliteKeyValueStore>(
            folder.filePath(QStringLiteral("velmoria.db")).toStdString());
        std::vector<Json> records;
        records.reserve(recordCount);
        std::chrono::sys_days today{Clock::today()};
        for (int back = 0; back < recordCount; ++back) {
            records.push_back(record(Day{today - std::chrono::days(back)}, back));
        }
        SleepDiaryStore::mergeMissing(*store, records);
        AppSettings::initialize(*store);
        diary = std::make_unique<DiaryModel>(*store);
        sleepWindow = std::make_unique<SleepWindowModel>(*store);
        diary->records();
        app = std::make_unique<SleepDiaryApp>(AppModels{*diary, *sleepWindow}, false);
        app->resize(windowWidth, windowHeight);
        app->show();
        home = new HomeScreen(app->models());
        app->navigator()->push(home);
        QCoreApplication::processEvents();
    }

    static Fixture& get() {
        if (!made()) {
            made() = std::make_unique<Fixture>();
        }
        return *made();
    }
    // The window and the store go while the application still exists.
    static void release() { made().reset(); }

  private:
    static std::unique_ptr<Fixture>& made() {
        static std::unique_ptr<Fixture> fixture;
        return fixture;
    }
};

void reloadAndPaint(benchmark::State& state) {
    Fixture& fixture = Fixture::get();
    for (auto _ : state) {
        fixture.home->loadRecords();
        QPixmap frame = fixture.home->grab();
        benchmark::DoNotOptimize(frame);
    }
    state.counters["records"] = static_cast<double>(fixture.home->records().size());
}
BENCHMARK(reloadAndPaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The parts of a reload: reading the diary (once, at start-up, on a worker), and the cards the
// screen derives from the records in memory.
void diaryRead(benchmark::State& state) {
    Fixture& fixture = Fixture::get();
    for (auto _ : state) {
        DiaryRecords diary = DiaryRecords::load(*fixture.store);
        benchmark::DoNotOptimize(diary);
        state.PauseTiming();  // freeing them is not part of reading
        diary = DiaryRecords();
        state.ResumeTiming();
    }
}
BENCHMARK(diaryRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void cardFacts(benchmark::State& state) {
    Fixture& fixture = Fixture::get();
    HomeRecords prepared;
    for (auto _ : state) {
        prepared.reset(fixture.diary->records().all());
        benchmark::DoNotOptimize(prepared);
    }
}
BENCHMARK(cardFacts)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// One answer of today's entry saved (durably) and the Feed painted with it: the time from the
// answer to the frame that shows it.
void savedAnswerShown(benchmark::State& state) {
    Fixture& fixture = Fixture::get();
    fixture.home->selectView(HomeScreen::feedView);
    DiaryEntry entry;
    entry.date = DiaryDateTime::startOf(Clock::today());
    int answer = 0;
    for (auto _ : state) {
        entry.answers[0] = answer++ % 2 == 0 ? "22:30" : "23:00";
        fixture.diary->save(Clock::today(), entry);
        QPixmap frame = fixture.home->feed()->scroller()->viewport()->grab();
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(savedAnswerShown)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// One frame of the Feed after scrolling by a little more than a card: the whole visible Feed
// is painted again, which is more than a scroll's exposed strip.
void scrolledFeedFrame(benchmark::State& state) {
    Fixture& fixture = Fixture::get();
    QScrollBar* bar = fixture.home->feed()->scroller()->verticalScrollBar();
    QWidget* viewport = fixture.home->feed()->scroller()->viewport();
    int position = 0;
    for (auto _ : state) {
        position = (position + 131) % bar->maximum();
        bar->setValue(position);
        QPixmap frame = viewport->grab();
        benchmark::DoNotOptimize(frame);
    }
    state.counters["scrollRange"] = bar->maximum();
}
BENCHMARK(scrolledFeedFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The home shown at start-up over a diary of 2,800 records whose notes are short or bring each
// record to just under the size limit (the diary read already, as the splash leaves it): the time
// until its first frame, which includes the charts of the last days.
void heavyHomeShown(benchmark::State& state) {
    Fixture::release();
    QTemporaryDir folder;
    SqliteKeyValueStore store(folder.filePath(QStringLiteral("velmoria.db")).toStdString());
    std::vector<Json> records;
    const std::chrono::sys_days today{Clock::today()};
    for (int back = 0; back < 2800; ++back) {
        Json heavy = record(Day{today - std::chrono::days(back)}, back);
        heavy["answers"]["9"] = std::string(static_cast<size_t>(state.range(0)), 'n');
        records.push_back(std::move(heavy));
    }
    SleepDiaryStore::mergeMissing(store, records);
    records.clear();
    AppSettings::initialize(store);
    DiaryModel diary(store);
    SleepWindowModel sleepWindow(store);
    diary.records();
    for (auto _ : state) {
        SleepDiaryApp app(AppModels{diary, sleepWindow}, false);
        app.resize(windowWidth, windowHeight);
        app.show();
        app.navigator()->push(new HomeScreen(app.models()));
        QCoreApplication::processEvents();
        QPixmap frame = app.grab();
        benchmark::DoNotOptimize(frame);
    }
    AppSettings::resetForTests();
}
BENCHMARK(heavyHomeShown)
    ->Arg(30)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace velmoria

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QStandardPaths::setTestModeEnabled(true);
    velmoria::setApplicationIdentity();
    QApplication application(argc, argv);
    velmoria::registerFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    velmoria::Fixture::release();
    benchmark::Shutdown();
    return 0;
}
