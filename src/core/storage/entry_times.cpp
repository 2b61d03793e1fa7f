/*
 * Keeps a small JSON note for each day with up to two local times, when its entry was first
 * written and when it was finished. note() reads the old note, changes it and writes it back
 * through encode(); read() returns it through decode(), and daysLater() and lateBy() work out the
 * delay from it. note() and forget() turn exceptions into false, while read() lets those of the
 * store through.
 */
#include "core/storage/entry_times.h"

#include <chrono>

#include "core/json.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

DiaryDateTime localDateTime(Clock::TimePoint moment) {
    DiaryDateTime result = DiaryDateTime::startOf(Clock::localDay(moment));
    const int minute = Clock::localMinuteOfDay(moment);
    // Minute 1385 of the day becomes 23:05.
    result.hour = minute / 60;
    result.minute = minute % 60;
    return result;
}

// A missing or unreadable time gives nothing for itself alone, so the other one in the note can
// still be used.
std::optional<DiaryDateTime> timeField(const Json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return DiaryDateTime::parse(found->get_ref<const std::string&>());
}

}  // namespace

std::string EntryTimes::keyForDay(Day day) {
    // The day part is built as the record's key builds it.
    const std::string recordKey = SleepDiaryStore::keyForDay(day);
    // Cuts the record prefix off the record key and puts this one in its place, leaving the day
    // part as it was.
    return keyPrefix + recordKey.substr(std::string_view(SleepDiaryStore::keyPrefix).size());
}

std::optional<EntryTimes> EntryTimes::read(const KeyValueStore& store, Day day) {
    auto text = store.read(keyForDay(day));
    return text ? decode(*text) : std::nullopt;
}

bool EntryTimes::note(KeyValueStore& store, Day day, Save save, Clock::TimePoint now) {
    if (!save.started && !save.finished) {
        return true;
    }
    try {
        // A record that starts now makes any times left from an earlier one of its day void.
        EntryTimes times = save.started ? EntryTimes{} : read(store, day).value_or(EntryTimes{});
        const EntryTimes before = times;
        if (save.started) {
            times.firstWritten = localDateTime(now);
        }
        // A finished time already noted stays, so finishing an entry again later does not move it.
        if (save.finished && !times.finished) {
            times.finished = localDateTime(now);
        }
        // A save that changes nothing skips the write and still counts as success.
        return (!save.started && times == before) || store.write(keyForDay(day), encode(times));
    } catch (const std::exception&) {
        return false;
    }
}

bool EntryTimes::forget(KeyValueStore& store, Day day) {
    try {
        return store.remove(keyForDay(day));
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<int> EntryTimes::daysLater(Day day) const {
    if (!firstWritten) {
        return std::nullopt;
    }
    // Counts calendar days across month ends: for 28 February 2024, an entry first written on 1
    // March gives 2.
    return static_cast<int>(
        (std::chrono::sys_days(firstWritten->calendarDay()) - std::chrono::sys_days(day)).count());
}

std::optional<int> EntryTimes::lateBy(Day day) const {
    auto days = daysLater(day);
    // With a limit of 1, a delay of 0 or -1 gives nothing and a delay of 1 gives 1.
    return days && *days >= lateFromDays ? days : std::nullopt;
}

std::string EntryTimes::encode(const EntryTimes& times) {
    Json object = Json::object();
    if (times.firstWritten) {
        object["first"] = times.firstWritten->format();
    }
    if (times.finished) {
        object["finished"] = times.finished->format();
    }
    return object.dump();
}

std::optional<EntryTimes> EntryTimes::decode(std::string_view text) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value,
    // tested next.
    Json object = Json::parse(text.begin(), text.end(), nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        return std::nullopt;
    }
    EntryTimes times{timeField(object, "first"), timeField(object, "finished")};
    if (!times.firstWritten && !times.finished) {
        return std::nullopt;
    }
    return times;
}

}  // namespace velmoria
