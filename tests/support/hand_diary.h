#pragma once

// A diary of fifteen mornings, 1 to 15 January 2026, made by hand to check every table and
// summary against figures worked out on paper: finished days of the current layout, a draft, a
// night without sleep, an unknown time to fall asleep, a ten-question record that stored the
// clock time of getting up, a nine-question record, a formula-like note, a custom emotion whose
// name holds "; ", and a sleep window that changes in the middle of the last week.
//
//   in bed · latency · awakenings · final awakening · awake · to get up (or the clock time)
//   1 Jan   23:00 20 1 06:30 30 15        time in bed 465, asleep 400, 86.0%
//   2 Jan   23:30 15 2 06:00 20 10        400, 355, 88.75%
//   3 Jan   draft
//   4 Jan   00:00 30 3 06:00 60 0         360, 270, 75.0%
//   5 Jan   23:00 420 0 06:00 0 30        450, 0, 0.0% (no sleep)
//   6 Jan   23:00 ? 1 06:30 10 15         465, unknown, unknown
//   7 Jan   22:45 10 1 06:15 20 (06:45)   480, 420, 87.5% (ten questions, clock time)
//   8 Jan   23:15 25 2 06:45 40 (07:00)   465, 385, 82.8% (nine questions)
//   9 Jan   23:00 20 1 06:30 30 15        465, 400, 86.0%
//  10 Jan   23:30 10 0 06:30 0 10         430, 410, 95.3%
//  11 Jan   nothing
//  12 Jan   23:45 15 1 06:15 15 15        405, 360, 88.9%
//  13 Jan   23:30 20 1 06:30 10 0         420, 390, 92.9%
//  14 Jan   23:00 30 2 06:00 30 15        435, 360, 82.8%
//  15 Jan   23:30 10 1 06:30 20 10        430, 390, 90.7%
//
// The sleep window is 23:00–06:30 from 20 December and 23:30–06:30 from the evening of 11
// January, so the mornings of 12 to 15 January are judged against the second.

#include <chrono>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/sleep_window/sleep_window.h"
#include "sample_records.h"

namespace velmoria::testing {

inline Day january(unsigned day) {
    return std::chrono::year{2026} / 1 / day;
}

inline std::vector<SleepWindowPeriod> handDiaryWindows() {
    return {{std::chrono::year{2025} / 12 / 20, 23 * 60, 6 * 60 + 30},
            {january(11), 23 * 60 + 30, 6 * 60 + 30}};
}

inline std::vector<Json> handDiary() {
    // The current layout: ten answers, the minutes from the final awakening to getting up.
    auto night = [](unsigned day, std::vector<std::string> answers, Json emotions = {}) {
        Json stored = Json::object();
        for (size_t at = 0; at < answers.size(); ++at) {
            stored[std::to_string(at)] = answers[at];
        }
        return Json{{"date", storedDate(january(day))},
                    {"schemaVersion", 3},
                    {"emotions", emotions.is_null() ? Json::object() : emotions},
                    {"answers", stored},
                    {"step", 10},
                    {"finished", true}};
    };
    Json draft = night(3, {"23:00", "20", "1"});
    draft["step"] = 3;
    draft["finished"] = false;
    Json tenQuestions = night(7,
                              {"22:45", "10", "1", "06:15", "20", "06:45", "4",
                               "Calm; mostly 15%, Joy 70%", "4", "Window A"},
                              {{"custom:Calm; mostly", 15}, {"joy", 70}});
    tenQuestions["schemaVersion"] = 2;
    // Nine questions, no emotions: alertness and notes are stored as answers 7 and 8.
    Json nineQuestions =
        night(8, {"23:15", "25", "2", "06:45", "40", "07:00", "3", "4", "Old layout, \"quoted\""});
    nineQuestions["schemaVersion"] = 1;
    return {
        // Stored newest first, as the store lists them.
        night(15, {"23:30", "10", "1", "06:30", "20", "10", "4", "Joy 60%", "4", "Last night"},
              {{"joy", 60}}),
        night(14, {"23:00", "30", "2", "06:00", "30", "15", "2", "", "2", ""}),
        night(13,
              {"23:30", "20", "1", "06:30", "10", "0", "4", "Calm; mostly 15%, Joy 70%", "4",
               "Tea; then bed, late"},
              {{"custom:Calm; mostly", 15}, {"joy", 70}}),
        night(12, {"23:45", "15", "1", "06:15", "15", "15", "4", "", "3", ""}),
        night(10, {"23:30", "10", "0", "06:30", "0", "10", "5", "Joy 90%", "4", "=1+1"},
              {{"joy", 90}}),
        night(9, {"23:00", "20", "1", "06:30", "30", "15", "4", "Joy 70%", "3", "Slept well."},
              {{"joy", 70}}),
        nineQuestions,
        tenQuestions,
        night(6, {"23:00", "?", "1", "06:30", "10", "15", "3", "", "3", ""}),
        night(5, {"23:00", "420", "0", "06:00", "0", "30", "1", "", "1", "Did not sleep at all"}),
        night(4, {"00:00", "30", "3", "06:00", "60", "0", "2", "", "2", "-2 coffees"}),
        draft,
        night(2,
              {"23:30", "15", "2", "06:00", "20", "10", "3", "Anxiety 20%, Joy 40%", "4",
               "Woke at 3"},
              {{"anxiety", 20}, {"joy", 40}}),
        night(1, {"23:00", "20", "1", "06:30", "30", "15", "4", "Joy 70%", "3", "Slept well."},
              {{"joy", 70}}),
    };
}

}  // namespace velmoria::testing
