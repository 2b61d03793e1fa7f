// The charts tab with 20,000 records: taking the home screen's list, working out the seven
// series, and painting all seven cards at 90 days.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <vector>

#include "../../tests/support/sample_records.h"
#include "app/app_start.h"
#include "app/charts/sleep_charts_screen.h"
#include "app/models/app_models.h"
#include "app/widgets/sleep_chart_painter.h"
#include "core/diary/clock.h"
#include "core/storage/sqlite_key_value_store.h"

namespace {

using namespace std::chrono;
using velmoria::Day;
using velmoria::Json;
using velmoria::SleepChartSeries;
using velmoria::SleepChartsScreen;

constexpr int recordCount = 20000;
// The day of the last sample record, so that every chart has 90 days of values.
constexpr Day today{sys_days(1980y / January / 1) + days(recordCount - 1)};

const std::vector<Json>& records() {
    static const std::vector<Json> all = velmoria::testing::sampleRecords(recordCount);
    return all;
}

// The charts tab as the home screen shows it, every card at 90 days, on an empty store (no
// sleep window).
struct Tab {
    Tab() {
        screen.resize(442, 760);
        screen.setRecords(records());
        for (int chart = 0; chart < SleepChartSeries::chartCount; ++chart) {
            screen.setPeriod(chart, 90);
        }
        screen.show();
        QApplication::processEvents();
        page = screen.findChild<QScrollArea*>(QStringLiteral("chartsScroll"))->widget();
        image = QImage(page->size(), QImage::Format_ARGB32_Premultiplied);
    }

    // The whole column, all seven cards, including what lies below the fold.
    void paint() {
        QPainter painter(&image);
        page->render(&painter);
    }

    QTemporaryDir folder;
    velmoria::SqliteKeyValueStore store{
        folder.filePath(QStringLiteral("velmoria.db")).toStdString()};
    velmoria::DiaryModel diary{store};
    velmoria::SleepWindowModel sleepWindow{store};
    SleepChartsScreen screen{diary, sleepWindow};
    QWidget* page = nullptr;
    QImage image;
};

// A reload of the home screen followed by drawing the whole tab.
void BM_ChartsTabReloadAndPaint(benchmark::State& state) {
    Tab tab;
    for (auto _ : state) {
        tab.screen.setRecords(records());
        tab.paint();
    }
}
BENCHMARK(BM_ChartsTabReloadAndPaint)->Unit(benchmark::kMillisecond)->MinTime(2);

// Taking the list and working out the seven series, without painting.
void BM_ChartsTabSetRecords(benchmark::State& state) {
    Tab tab;
    for (auto _ : state) {
        tab.screen.setRecords(records());
    }
}
BENCHMARK(BM_ChartsTabSetRecords)->Unit(benchmark::kMillisecond)->MinTime(2);

// Painting the whole tab alone.
void BM_ChartsTabPaint(benchmark::State& state) {
    Tab tab;
    for (auto _ : state) {
        tab.paint();
    }
}
BENCHMARK(BM_ChartsTabPaint)->Unit(benchmark::kMillisecond)->MinTime(2);

// One report picture: 480 x 185 at twice the pixels, a 90-day line chart.
void BM_ReportChartPicture(benchmark::State& state) {
    auto all = SleepChartSeries::lastDays(records(), 90, today);
    const int quality = velmoria::chartIndex(velmoria::Chart::quality);
    auto points =
        std::make_shared<const velmoria::SleepChartSeriesList>(all[static_cast<size_t>(quality)]);
    velmoria::SleepChartPainter chart(points, velmoria::Chart::quality);
    QImage image(960, 370, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(2, 2);
        chart.paint(painter, QRectF(0, 0, 480, 185));
    }
}
BENCHMARK(BM_ReportChartPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    velmoria::setApplicationIdentity();
    QApplication application(argc, argv);
    velmoria::registerFonts();
    velmoria::Clock::set(velmoria::Clock::localMoment(today, 9 * 60));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
