#pragma once

// The ten diary questions by name, and what each one is: where its answer is stored, how it is
// answered and checked, and its texts in the catalogue.
//
//   entry.answers[questionNumber(Question::riseDelay)]             // the stored answer "5"
//   questionInfo(Question::bedtime).kind == AnswerKind::clock
//
// The order is the order of asking and the numbering of a record's answers ("0" to "9"); it is
// part of the stored format and never changes.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace velmoria {

enum class Question {
    bedtime,         // the clock time of going to bed
    latency,         // minutes to fall asleep
    awakenings,      // how many times awake in the night
    finalAwakening,  // the clock time of the last awakening
    awakeMinutes,    // minutes awake after the night's awakenings
    riseDelay,       // minutes from the last awakening to getting up
    quality,         // sleep quality, 1..5
    emotions,        // the day's emotions with their intensity
    alertness,       // daytime alertness, 1..5
    notes,           // free text
};

constexpr int questionCount = 10;

// How a question is answered.
enum class AnswerKind {
    clock,     // "23:30"
    minutes,   // a whole number of minutes, 0..1440
    count,     // a whole number, 0..1440
    rating,    // one of the five faces, 1..5
    emotions,  // chosen on the emotion page; the answer is their summary
    notes,     // any text, and the only answer that may stay empty
};

struct QuestionInfo {
    Question question;
    std::string_view answerKey;  // the key of the answer in a record's "answers"
    AnswerKind kind;
    std::string_view textKey;    // the question as the conversation asks it
    std::string_view reportKey;  // the heading of its answer in the report and the table
    bool aboutTheDay = false;    // asks about the day, so it is best answered in the evening
};

inline constexpr std::array<QuestionInfo, questionCount> questionTable = {{
    {Question::bedtime, "0", AnswerKind::clock, "QUESTION_BEDTIME", "REPORT_BEDTIME"},
    {Question::latency, "1", AnswerKind::minutes, "QUESTION_LATENCY", "REPORT_LATENCY"},
    {Question::awakenings, "2", AnswerKind::count, "QUESTION_AWAKENINGS", "NIGHT_AWAKENINGS"},
    {Question::finalAwakening, "3", AnswerKind::clock, "QUESTION_FINAL_AWAKENING",
     "REPORT_FINAL_AWAKENING"},
    {Question::awakeMinutes, "4", AnswerKind::minutes, "QUESTION_AWAKE_MINUTES",
     "REPORT_AWAKE_MINUTES"},
    {Question::riseDelay, "5", AnswerKind::minutes, "QUESTION_RISE_DELAY", "REPORT_RISE_DELAY"},
    {Question::quality, "6", AnswerKind::rating, "QUESTION_QUALITY", "REPORT_QUALITY"},
    {Question::emotions, "7", AnswerKind::emotions, "QUESTION_EMOTIONS", "REPORT_EMOTIONS", true},
    {Question::alertness, "8", AnswerKind::rating, "QUESTION_ALERTNESS", "REPORT_ALERTNESS", true},
    {Question::notes, "9", AnswerKind::notes, "QUESTION_NOTES", "REPORT_NOTES"},
}};

// Each row sits at the number of its question, and that number is its answer key.
constexpr bool questionTableInOrder() {
    for (size_t at = 0; at < questionTable.size(); ++at) {
        const QuestionInfo& row = questionTable[at];
        if (static_cast<size_t>(row.question) != at || row.answerKey.size() != 1 ||
            static_cast<size_t>(row.answerKey[0] - '0') != at) {
            return false;
        }
    }
    return true;
}
static_assert(questionTableInOrder());

// The number a question's answer is stored under, 0..9.
constexpr int questionNumber(Question question) {
    return static_cast<int>(question);
}

constexpr const QuestionInfo& questionInfo(Question question) {
    return questionTable[static_cast<size_t>(questionNumber(question))];
}

// The question stored under `number`; nothing outside 0..9.
constexpr std::optional<Question> questionOf(int number) {
    if (number < 0 || number >= questionCount) {
        return std::nullopt;
    }
    return questionTable[static_cast<size_t>(number)].question;
}

// The kind of answer of question `number`; nothing outside 0..9.
constexpr std::optional<AnswerKind> answerKindOf(int number) {
    if (auto question = questionOf(number)) {
        return questionInfo(*question).kind;
    }
    return std::nullopt;
}

}  // namespace velmoria
