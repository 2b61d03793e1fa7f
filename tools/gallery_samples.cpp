/*
 * Builds diary records as JSON, counting back from today, and passes them to the store in a single
 * merge. A record's figures are computed from its distance from today, with no random source, so a
 * given offset yields the same answers on every run while the dates move along. Today's record is
 * left as a draft and the earlier ones are finished.
 */
#include "gallery_samples.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

#include "core/diary/clock.h"
#include "core/json.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

std::string isoMidnight(Day day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT00:00:00.000", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::string clock(int minutes) {
    char text[8];
    // Hours wrap at 24, so minutes counted past midnight still give a time of day: 1455 prints as
    // 00:15.
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60 % 24, minutes % 60);
    return text;
}

Json sampleRecord(Day day, int index, bool finished) {
    // Varied but plausible nights: bed 22:30 to 00:15, 5 to 45 minutes to fall asleep.
    int bed = 22 * 60 + 30 + (index * 35) % 105;
    int latency = 5 + (index * 13) % 41;
    int wakes = index % 4;
    // A night without wakes gets zero here; index 5 has one wake of 5 + 2 * 10 = 25 minutes.
    int awake = wakes * (5 + index % 3 * 10);
    int wake = 6 * 60 + (index * 25) % 120;
    int rating = 1 + (index * 3) % 5;
    Json answers = Json::object();
    std::array<std::string, 10> texts = {clock(bed),
                                         std::to_string(latency),
                                         std::to_string(wakes),
                                         clock(wake),
                                         std::to_string(awake),
                                         std::to_string(5 + index % 4 * 5),
                                         std::to_string(rating),
                                         "Joy 70%, Anxiety 30%",
                                         std::to_string(1 + (index + 2) % 5),
                                         index % 3 == 0 ? "Slept with the window open." : "—"};
    // A draft holds only the texts under keys 0 to 3, and its step equals that count.
    int answered = finished ? 10 : 4;
    for (int i = 0; i < answered; ++i) {
        answers[std::to_string(i)] = texts[static_cast<size_t>(i)];
    }
    Json record = Json::object();
    record["date"] = isoMidnight(day);
    record["schemaVersion"] = 3;
    record["emotions"] = finished ? Json{{"joy", 70}, {"anxiety", 30}} : Json::object();
    record["answers"] = answers;
    record["step"] = answered;
    record["finished"] = finished;
    return record;
}

}  // namespace

void seedSampleRecords(KeyValueStore& store) {
    std::chrono::sys_days today{Clock::today()};
    std::vector<Json> records;
    for (int back = 0; back < 21; ++back) {
        // Skips 3, 8, 13 and 18, which leaves 17 records; offset 0, the draft, is kept.
        if (back % 5 == 3) {
            continue;  // a few days without an entry
        }
        Day day{today - std::chrono::days(back)};
        records.push_back(sampleRecord(day, back, back != 0));
    }
    SleepDiaryStore::mergeMissing(store, records);
}

}  // namespace velmoria
