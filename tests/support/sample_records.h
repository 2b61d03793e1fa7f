#pragma once

#include <chrono>
#include <cstdio>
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

// "2024-03-05T00:00:00.000": the stored date of a record opened at the start of `day`.
inline std::string storedDate(Day day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT00:00:00.000", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

// A finished record of the current layout, alike on every day: in bed at 23:00, 20 min to fall
// asleep, one awakening, awake at 06:30, 30 min awake, up 15 min later; quality 4, alertness 3.
inline Json finishedNight(Day day, const std::string& notes = "Slept well.") {
    return Json{
        {"date", storedDate(day)},
        {"schemaVersion", 3},
        {"emotions", Json::object()},
        {"answers",
         {{"0", "23:00"},
          {"1", "20"},
          {"2", "1"},
          {"3", "06:30"},
          {"4", "30"},
          {"5", "15"},
          {"6", "4"},
          {"7", "Joy 70%"},
          {"8", "3"},
          {"9", notes}}},
        {"step", 10},
        {"finished", true},
    };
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
