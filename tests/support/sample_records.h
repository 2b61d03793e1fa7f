#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "core/diary/diary_entry.h"

namespace velmoria::testing {

// A finished record of about 500 bytes for day `index` after 1 January 1980, with answers
// and emotions that vary from day to day, as the entry conversation writes it.
inline Json sampleRecord(int index) {
    using namespace std::chrono;
    auto day = year_month_day(sys_days(year{1980} / 1 / 1) + days(index));
    DiaryEntry entry;
    entry.date = DiaryDateTime::startOf(day);
    auto clock = [](int minutes) { return SleepTiming::formatClock(minutes); };
    entry.answers = {
        {0, clock(22 * 60 + index % 120)},
        {1, std::to_string(5 + index % 40)},
        {2, std::to_string(index % 4)},
        {3, clock(6 * 60 + index % 90)},
        {4, std::to_string(index % 60)},
        {5, std::to_string(index % 30)},
        {6, std::to_string(1 + index % 5)},
        {7, "Joy 70%, Anxiety 30%, Interest 55%"},
        {8, std::to_string(1 + (index / 3) % 5)},
        {9,
         "Woke up twice, once because of the neighbours' dog and once without a reason; "
         "felt rested enough after coffee. Entry number " +
             std::to_string(index) + "."},
    };
    entry.emotions = {{"joy", 70}, {"anxiety", 30}, {"interest", 5 * (index % 21)}};
    entry.step = 10;
    entry.finished = true;
    return entry.toRecord();
}

inline std::vector<Json> sampleRecords(int count) {
    std::vector<Json> records;
    records.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        records.push_back(sampleRecord(i));
    }
    return records;
}

}  // namespace velmoria::testing
