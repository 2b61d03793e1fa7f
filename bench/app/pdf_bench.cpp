// PDF report budgets: a month (31 completed days) and a year (365 completed days), the whole
// build from records to bytes, as processor time of all threads, with the memory it needed at
// its peak and still holds afterwards. The page count is reported beside the time. The last
// case is a year of records whose notes bring each one close to the size limit of a record.
//
//   bench_pdf_bench [--benchmark_repetitions=5]  (PDF_BENCH_OUT=dir also writes the two files)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <chrono>

#include "../../tests/support/sample_records.h"
#include "../process_use.h"
#include "app/app_start.h"
#include "app/report/sleep_pdf_service.h"
#include "core/localization/app_language.h"

namespace velmoria {
namespace {

void BM_PdfReport(benchmark::State& state) {
    using namespace std::chrono;
    int days = static_cast<int>(state.range(0));
    std::vector<Json> records = testing::sampleRecords(days);
    if (const auto noteBytes = static_cast<size_t>(state.range(1)); noteBytes > 0) {
        const std::string sentence = "Lay awake and went over the day again, then read a while. ";
        std::string note;
        while (note.size() + sentence.size() < noteBytes) {
            note += sentence;
        }
        for (Json& record : records) {
            record["answers"]["9"] = note;
        }
    }
    Day first = year{1980} / 1 / 1;
    Day last = year_month_day(sys_days(first) + std::chrono::days(days - 1));
    int pages = 0;
    QByteArray bytes;
    bench::MemoryUse memory;
    for (auto _ : state) {
        bytes = SleepPdfService::build(records, first, last, &pages);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["pages"] = pages;
    state.counters["kB"] = static_cast<double>(bytes.size()) / 1024.0;
    bytes = QByteArray();
    memory.report(state);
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
BENCHMARK(BM_PdfReport)
    ->Args({31, 0})
    ->Args({365, 0})
    ->Args({31, 63 * 1024})
    ->Args({365, 63 * 1024})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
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
