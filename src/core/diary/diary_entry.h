#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/diary/diary_date.h"
#include "core/diary/questions.h"
#include "core/diary/sleep_timing.h"
#include "core/errors.h"
#include "core/json.h"
#include "core/storage/key_value_store.h"

namespace velmoria {

// Emotion id to intensity, in the order the emotions were added.
using EmotionMap = std::vector<std::pair<std::string, int>>;

// What the entry conversation makes of a submitted answer.
enum class AnswerCheck {
    accepted,
    ignored,    // empty text on a question that needs an answer: nothing happens
    badClock,   // a clock question: "Use HH:MM, e.g. 23:30"
    badNumber,  // a number of minutes or a count: "Enter a nonnegative number"
};

// The state of the entry conversation for one day, and its record in the store.
struct DiaryEntry {
    static constexpr int questionCount = velmoria::questionCount;
    static constexpr const char* emptyAnswer = "\u2014";

    DiaryDateTime date;  // written as the record's "date"
    std::map<int, std::string> answers;
    EmotionMap emotions;
    int step = 0;  // the question being asked; 10 when all are answered
    bool finished = false;
    bool legacyRiseClock = false;  // the rise delay still holds an old clock time of getting up
    // false when the stored text could only be read in part (or not at all); the conversation
    // counts a draft as its own only when it was read fully.
    bool readFully = true;

    // The entry for a day from the text stored under its key (nothing: a new entry). Old
    // layouts are brought up to date; an unreadable part ends the reading and keeps what was
    // taken before it. An edited record keeps its stored "date"; otherwise `openedAt`.
    static DiaryEntry read(std::optional<std::string> storedText, DiaryDateTime openedAt);
    static DiaryEntry readDay(const KeyValueStore& store, Day day, DiaryDateTime openedAt);

    // The measures of the current answers, reading the rise delay as a clock while it is one.
    SleepTiming timing() const;
    // The record with its ten fields, in their fixed order.
    Json toRecord() const;
    // toRecord as compact JSON.
    std::string encode() const;
    // Answers and emotions in a fixed order, for telling whether anything changed.
    std::string snapshot() const;
    // Each emotion as its label, a space, the intensity and "%", joined by ", ".
    std::string emotionSummary(const std::function<std::string(const std::string&)>& label) const;

    bool hasAnswers() const { return !answers.empty(); }
    // An unfinished record with at least one answer.
    bool isDraft() const { return !finished && hasAnswers(); }

    // Whether `text` (already trimmed) answers `question`.
    static AnswerCheck checkAnswer(int question, std::string_view text);
    // Takes an accepted answer for the current question and moves on; finished after the last.
    void accept(std::string_view trimmedText);
    // Replaces one answer of a finished record ("—" for an empty value). A number of minutes
    // for the rise delay ends the old clock reading.
    void editAnswer(int question, std::string_view trimmedText);
    // Replaces the emotions of a finished record, and their answer with the summary ("—" when
    // none is chosen).
    void editEmotions(EmotionMap chosen,
                      const std::function<std::string(const std::string&)>& label);
    // Reopens the previous question: removes its answer and gives it back (empty when there
    // was none). Going back to the emotion question also clears the emotions.
    std::string goBack();

    // Whether going from `before` to `after` makes the night come out without any sleep: total
    // sleep is zero (time in bed is always above zero once it can be told). Such a night can be
    // real, so the conversation asks once instead of refusing it.
    static bool bringsNoSleep(const DiaryEntry& before, const DiaryEntry& after);
    // Whether going from `before` to `after` makes the answers add up to more than the night
    // (answersExceedNight). The conversation asks about it once; nothing typed is changed.
    static bool bringsExceedingNight(const DiaryEntry& before, const DiaryEntry& after);

    // Writes the record under the day's key; StateError "Could not save diary entry".
    static void save(KeyValueStore& store, Day day, const DiaryEntry& entry);
    // Removes the day's record; false when the store refused.
    static bool removeDay(KeyValueStore& store, Day day);
};

// Surrounding white space removed, as typed answers are stored (Unicode spaces included).
std::string trimAnswer(std::string_view text);

}  // namespace velmoria
