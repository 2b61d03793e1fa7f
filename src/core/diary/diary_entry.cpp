/*
 * Keeps one day's answers while the conversation fills them, and carries them to and from the
 * stored record. Reading decodes the text, brings old layouts to today's numbering and notes in
 * readFully whether it got to the end; writing derives the sleep measures afresh from the answers.
 * The step doubles as the number of the question being asked: accept and goBack move it, while the
 * edit methods leave it alone. Neither accept nor editAnswer checks its text, so callers trim it
 * and run checkAnswer first.
 */
#include "core/diary/diary_entry.h"

#include <algorithm>
#include <array>
#include <climits>

#include "core/diary/night_checks.h"
#include "core/diary/questions.h"
#include "core/diary/record_fields.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

constexpr int minutesPerDay = 1440;

// Every white space that a typed answer may start or end with, as UTF-8 (Unicode spaces and
// the byte order mark included).
constexpr std::array<std::string_view, 26> whiteSpace = {
    " ",      "\t",     "\n",     "\v",     "\f",     "\r",     "\u0085", "\u00a0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200a", "\u2028", "\u2029", "\u202f", "\u205f", "\u3000", "\ufeff",
};

// Removes one white space at the front or the back; false when there was none.
bool stripOne(std::string_view& text, bool front) {
    for (auto space : whiteSpace) {
        // A white space can take several UTF-8 bytes, so the whole matched sequence goes, never a
        // single byte of it.
        if (front ? text.starts_with(space) : text.ends_with(space)) {
            front ? text.remove_prefix(space.size()) : text.remove_suffix(space.size());
            return true;
        }
    }
    return false;
}

// A present value that must be a number; null counts as missing.
enum class Whole { missing, wrongKind, present };
// Writes `out` only for a present number; otherwise the caller's preset value stands, which is how
// a missing version or step counts as 0.
Whole wholeField(const Json& record, const char* name, long long& out) {
    auto found = record.find(name);
    if (found == record.end() || found->is_null()) {
        return Whole::missing;
    }
    auto value = wholeOf(*found);
    if (!value) {
        return Whole::wrongKind;
    }
    out = *value;
    return Whole::present;
}

// The reading steps in their order; false where data of the wrong kind ends the reading.
bool readRecord(const Json& record, DiaryEntry& entry) {
    auto answers = record.find("answers");
    if (answers != record.end() && !answers->is_null()) {
        if (!answers->is_object()) {
            return false;
        }
        for (auto it = answers->begin(); it != answers->end(); ++it) {
            auto question = SleepTiming::parseWhole(it.key());
            // The range is checked before the cast below, which could otherwise turn a huge key
            // into another question's number. Answers taken before a bad key stay in the entry.
            if (!question || *question < INT_MIN || *question > INT_MAX) {
                return false;
            }
            entry.answers[static_cast<int>(*question)] = jsonText(it.value());
        }
    }

    long long version = 0;
    if (wholeField(record, "schemaVersion", version) == Whole::wrongKind) {
        return false;
    }
    // Answers of an older layout move to the questions they answer today.
    const bool oldLayout = isNineQuestionLayout(version);
    // This has to come before the rise-delay step below, which looks the answer up by its present
    // number.
    toCurrentLayout(entry.answers, version);

    auto emotions = record.find("emotions");
    // Emotions that are not an object are passed over, whereas answers of the wrong kind end the
    // reading.
    if (emotions != record.end() && emotions->is_object()) {
        for (auto it = emotions->begin(); it != emotions->end(); ++it) {
            auto intensity = intOf(it.value());
            if (!intensity) {
                return false;
            }
            entry.emotions.emplace_back(it.key(), *intensity);
        }
    }

    // The rise-delay answer used to be the clock time of getting up; it is minutes now where it
    // converts.
    constexpr int riseDelay = questionNumber(Question::riseDelay);
    // A record without a version has 0 here and is treated as old too.
    if (version < 3 && entry.answers.contains(riseDelay)) {
        auto delay = SleepTiming::fromAnswers(entry.answers, true).riseDelay;
        if (delay) {
            entry.answers[riseDelay] = std::to_string(*delay);
        } else {
            // The clock text stays as it is; the flag makes timing() read it as a clock and
            // toRecord() write version 2, so that the next reading tries the conversion again.
            entry.legacyRiseClock = true;
        }
    }

    long long step = 0;
    if (wholeField(record, "step", step) == Whole::wrongKind) {
        return false;
    }
    // The old layout asked nothing at the emotion question's place.
    if (oldLayout && step >= questionNumber(Question::emotions) && step < LLONG_MAX) {
        ++step;
    }
    // Clamped while still a long long, so a number too big for int ends up as 10 instead of being
    // cut to some other value.
    entry.step = static_cast<int>(std::clamp<long long>(step, 0, DiaryEntry::questionCount));

    auto finished = record.find("finished");
    // Anything but a true boolean counts as unfinished, without ending the reading.
    entry.finished = finished != record.end() && finished->is_boolean() && finished->get<bool>();
    return true;
}

// An answer given empty is kept as the em dash.
std::string storedAnswer(std::string_view trimmedText) {
    return trimmedText.empty() ? std::string(DiaryEntry::emptyAnswer) : std::string(trimmedText);
}

Json orNull(const std::optional<int>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace

std::string trimAnswer(std::string_view text) {
    // Each pass shortens the text, so the loops end; text of nothing but white space comes out
    // empty.
    while (stripOne(text, true)) {
    }
    while (stripOne(text, false)) {
    }
    return std::string(text);
}

DiaryEntry DiaryEntry::read(std::optional<std::string> storedText, DiaryDateTime openedAt) {
    DiaryEntry entry;
    entry.date = openedAt;
    if (!storedText) {
        return entry;
    }
    auto record = decodeRecordText(*storedText);
    if (!record) {
        entry.readFully = false;
        return entry;
    }
    // Taken before the other fields, so the stored date survives even when readRecord stops early.
    // If it does not parse, `openedAt` stays.
    if (auto stored = DiaryDateTime::parse(dateTextOf(*record))) {
        entry.date = *stored;
    }
    entry.readFully = readRecord(*record, entry);
    return entry;
}

DiaryEntry DiaryEntry::readDay(const KeyValueStore& store, Day day, DiaryDateTime openedAt) {
    return read(store.read(SleepDiaryStore::keyForDay(day)), openedAt);
}

SleepTiming DiaryEntry::timing() const {
    return SleepTiming::fromAnswers(answers, legacyRiseClock);
}

Json DiaryEntry::toRecord() const {
    Json emotionObject = Json::object();
    for (const auto& [id, intensity] : emotions) {
        emotionObject[id] = intensity;
    }
    Json answerObject = Json::object();
    for (const auto& [question, text] : answers) {
        answerObject[std::to_string(question)] = text;
    }
    auto measures = timing();
    Json record = Json::object();
    record["date"] = date.format();
    // Version 2 marks a rise delay that is still a clock time; under version 3 the next reading
    // would take it for minutes.
    record["schemaVersion"] = legacyRiseClock ? 2 : 3;
    record["emotions"] = std::move(emotionObject);
    record["answers"] = std::move(answerObject);
    record["step"] = step;
    record["finished"] = finished;
    record["timeInBedMinutes"] = orNull(measures.timeInBed);
    record["totalSleepMinutes"] = orNull(measures.totalSleep);
    // Kept a double so that it is always written with a fraction: 100.0, never 100.
    record["sleepEfficiency"] =
        measures.efficiency ? Json(static_cast<double>(*measures.efficiency)) : Json(nullptr);
    record["outOfBedTime"] =
        measures.riseClock ? Json(SleepTiming::formatClock(*measures.riseClock)) : Json(nullptr);
    return record;
}

std::string DiaryEntry::encode() const {
    return compactText(toRecord());
}

std::string DiaryEntry::snapshot() const {
    Json answerObject = Json::object();
    for (const auto& [question, text] : answers) {
        answerObject[std::to_string(question)] = text;
    }
    // Sorting a copy makes the same emotions added in another order compare equal, without
    // disturbing the order on screen. The answers need no sorting, as the map keeps them by
    // number. Date, step and finished are left out, so they do not count as changes.
    auto sorted = emotions;
    std::sort(sorted.begin(), sorted.end());
    Json emotionObject = Json::object();
    for (const auto& [id, intensity] : sorted) {
        emotionObject[id] = intensity;
    }
    Json state = Json::object();
    state["answers"] = std::move(answerObject);
    state["emotions"] = std::move(emotionObject);
    return compactText(state);
}

std::string DiaryEntry::emotionSummary(
    const std::function<std::string(const std::string&)>& label) const {
    std::string summary;
    for (const auto& [id, intensity] : emotions) {
        if (!summary.empty()) {
            summary += ", ";
        }
        // With the labels Joy and Hope this builds "Joy 80%, Hope 40%".
        summary += label(id) + " " + std::to_string(intensity) + "%";
    }
    return summary;
}

AnswerCheck DiaryEntry::checkAnswer(int question, std::string_view text) {
    std::optional<AnswerKind> kind = answerKindOf(question);
    if (!kind) {
        return AnswerCheck::ignored;
    }
    // Tested before the kinds, so an empty clock or number answer is ignored instead of being
    // reported as badly formed.
    if (text.empty()) {
        return *kind == AnswerKind::notes ? AnswerCheck::accepted : AnswerCheck::ignored;
    }
    switch (*kind) {
        case AnswerKind::clock:
            return SleepTiming::parseClock(text) ? AnswerCheck::accepted : AnswerCheck::badClock;
        case AnswerKind::minutes:
        case AnswerKind::count: {
            auto number = SleepTiming::parseWhole(text);
            // Both ends are allowed: 0 and 1440 pass, -1 and 1441 are badNumber.
            return number && *number >= 0 && *number <= minutesPerDay ? AnswerCheck::accepted
                                                                      : AnswerCheck::badNumber;
        }
        case AnswerKind::rating:
        case AnswerKind::emotions:
        case AnswerKind::notes:
            break;
    }
    return AnswerCheck::accepted;
}

void DiaryEntry::accept(std::string_view trimmedText) {
    if (step < 0 || step >= questionCount) {
        return;
    }
    answers[step] = storedAnswer(trimmedText);
    // Were the flag left set, timing() would read the new minutes as a clock time.
    if (step == questionNumber(Question::riseDelay)) {
        legacyRiseClock = false;  // answered now, so minutes
    }
    ++step;
    // Answering question 9 brings the step to 10, which finishes the entry; further calls then
    // return at the guard above.
    if (step == questionCount) {
        finished = true;
    }
}

void DiaryEntry::editAnswer(int question, std::string_view trimmedText) {
    if (question < 0 || question >= questionCount) {
        return;
    }
    answers[question] = storedAnswer(trimmedText);
    // Tests the typed text, not the stored one. Text that is no whole number leaves the flag as it
    // was, so a corrected clock time is still read as a clock.
    if (question == questionNumber(Question::riseDelay) && SleepTiming::parseWhole(trimmedText)) {
        legacyRiseClock = false;
    }
}

void DiaryEntry::editEmotions(EmotionMap chosen,
                              const std::function<std::string(const std::string&)>& label) {
    // The new emotions must be in place first, because emotionSummary reads the member and not the
    // argument.
    emotions = std::move(chosen);
    answers[questionNumber(Question::emotions)] =
        emotions.empty() ? std::string(emptyAnswer) : emotionSummary(label);
}

std::string DiaryEntry::goBack() {
    if (step <= 0) {
        return std::string();
    }
    finished = false;
    // From a finished entry, step 10 goes back to 9, the notes. The step now names the reopened
    // question, which the lookup below uses.
    step = std::min(step, static_cast<int>(questionCount)) - 1;
    std::string removed;
    auto found = answers.find(step);
    if (found != answers.end()) {
        // The text is moved out before the erase, which destroys the map's element. An answer
        // given empty comes back as its em dash.
        removed = std::move(found->second);
        answers.erase(found);
    }
    // The answer just removed was the summary of these emotions, so both go together.
    if (step == questionNumber(Question::emotions)) {
        emotions.clear();
    }
    return removed;
}

void DiaryEntry::save(KeyValueStore& store, Day day, const DiaryEntry& entry) {
    std::string text = entry.encode();
    // Stored, it would be skipped as unreadable; refused, the answer stays on screen.
    if (text.size() > maxRecordTextBytes) {
        throw StateError("Could not save diary entry");
    }
    // An unreadable value under the key is kept aside in the same commit as the new record.
    bool saved = false;
    try {
        store.batch([&] {
            // The order matters: if the old value cannot be kept aside, && skips the write and the
            // old value is not overwritten.
            saved = SleepDiaryStore::keepUnreadable(store, day) &&
                    store.write(SleepDiaryStore::keyForDay(day), text);
        });
    } catch (const StateError&) {
        // The batch may throw after the lambda has already set this to true, so it is reset;
        // callers then get the same error for every refused save.
        saved = false;
    }
    if (!saved) {
        throw StateError("Could not save diary entry");
    }
}

bool DiaryEntry::removeDay(KeyValueStore& store, Day day) {
    // As in save, the record is removed only once an unreadable value has been kept aside.
    return SleepDiaryStore::keepUnreadable(store, day) &&
           store.remove(SleepDiaryStore::keyForDay(day));
}

bool DiaryEntry::bringsNoSleep(const DiaryEntry& before, const DiaryEntry& after) {
    // An unknown total is an empty optional, which does not equal 0, so a night that cannot be
    // worked out yet is not taken for a sleepless one.
    auto none = [](const DiaryEntry& entry) { return entry.timing().totalSleep == 0; };
    return none(after) && !none(before);
}

bool DiaryEntry::bringsExceedingNight(const DiaryEntry& before, const DiaryEntry& after) {
    // Reports the change alone: if the answers already exceeded the night before, another edit
    // does not raise the question again.
    return answersExceedNight(after.answers) && !answersExceedNight(before.answers);
}

}  // namespace velmoria
