// Records reach the charts from backups and the phone as they arrived: any record, and any
// answer text, must give a valid value or none, never a crash or an exception.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/charts/sleep_chart_series.h"
#include "core/diary/record_fields.h"

using velmoria::Json;
using velmoria::SleepChartSeries;

namespace {

void check(const std::vector<Json>& records) {
    using namespace std::chrono;
    const velmoria::Day today = 2024y / March / 10;
    auto all = SleepChartSeries::lastDays(records, 7, today);
    for (int chart = 0; chart < SleepChartSeries::chartCount; ++chart) {
        for (const auto& point : all[static_cast<size_t>(chart)]) {
            if (point.value && (!std::isfinite(*point.value) || *point.value < 0)) {
                std::abort();
            }
        }
        auto summary = SleepChartSeries::summarize(all[static_cast<size_t>(chart)]);
        if (summary.average) {
            // The figures the card writes of it, whatever the answers held.
            const velmoria::Chart shown = velmoria::chartAt(chart);
            SleepChartSeries::formatFixed(*summary.average,
                                          velmoria::chartInfo(shown).averageDecimals);
            SleepChartSeries::unit(shown);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The bytes as a whole record ...
    if (auto record = velmoria::decodeRecordText(text)) {
        check({*record});
    }
    // ... and as every answer of a finished record of today.
    Json answers = Json::object();
    for (const char* key : {"0", "1", "2", "3", "4", "5", "6", "8"}) {
        answers[key] = text;
    }
    check({Json{{"date", "2024-03-10"}, {"answers", answers}, {"finished", true}}});
    return 0;
}
