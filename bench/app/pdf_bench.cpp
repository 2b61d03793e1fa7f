// PDF report budgets: a month (31 completed days) and a year (365 completed days), the whole
// build from records to bytes. The page count is reported beside the time.
//
//   bench_pdf_bench [--benchmark_repetitions=5]  (PDF_BENCH_OUT=dir also writes the two files)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <chrono>

#include "../../tests/support/sample_records.h"
#include "app/app_start.h"
#include "app/report/sleep_pdf_service.h"
#include "core/localization/app_language.h"

namespace velmoria {
namespace {

void BM_PdfReport(benchmark::State& state) {
    using namespace std::chrono;
    int days = static_cast<int>(state.range(0));
    std::vector<Json> records = testing::sampleRecords(days);
    Day first = year{1980} / 1 / 1;
    Day last = year_month_day(sys_days(first) + std::chrono::days(days - 1));
    int pages = 0;
    QByteArray bytes;
    for (auto _ : state) {
        bytes = SleepPdfService::build(records, first, last, &pages);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["pages"] = pages;
    state.counters["kB"] = static_cast<double>(bytes.size()) / 1024.0;
    // For looking at the pages: the report in each language.
    QByteArray folder = qgetenv("PDF_BENCH_OUT");
    if (!folder.isEmpty()) {
        for (AppLanguage language : {AppLanguage::eng, AppLanguage::heb, AppLanguage::rus}) {
            AppLanguageManager::setLanguage(language);
            QFile out(QString::fromLocal8Bit(folder) +
                      QStringLiteral("/report_%1_%2.pdf")
                          .arg(days)
                          .arg(QLatin1String(languageName(language).data())));
            if (out.open(QIODevice::WriteOnly)) {
                out.write(SleepPdfService::build(records, first, last));
            }
        }
        AppLanguageManager::setLanguage(AppLanguage::eng);
    }
}
BENCHMARK(BM_PdfReport)->Arg(31)->Arg(365)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmoria

int main(int argc, char** argv) {
    auto application = velmoria::makeHeadlessApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
