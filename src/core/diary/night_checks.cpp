#include "core/diary/night_checks.h"

#include "core/diary/questions.h"
#include "core/diary/record_view.h"
#include "core/diary/sleep_timing.h"

namespace velmoria {

namespace {

std::string_view answerOf(const std::map<int, std::string>& answers, Question question) {
    auto found = answers.find(questionNumber(question));
    return found == answers.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace

bool answersExceedNight(const std::map<int, std::string>& answers) {
    auto bed = SleepTiming::parseClock(answerOf(answers, Question::bedtime));
    auto wake = SleepTiming::parseClock(answerOf(answers, Question::finalAwakening));
    auto latency = SleepTiming::parseWhole(answerOf(answers, Question::latency));
    auto awake = SleepTiming::parseWhole(answerOf(answers, Question::awakeMinutes));
    if (!bed || !wake || !latency || !awake || *latency < 0 || *awake < 0) {
        return false;
    }
    // The night as the measures take it: a wake-up at the bedtime's clock time is 24 hours on.
    const int wrapped = ((*wake - *bed) % 1440 + 1440) % 1440;
    const long long night = wrapped == 0 ? 1440 : wrapped;
    // Each alone past the night already says so; this also keeps huge numbers from overflowing.
    return *latency > night || *awake > night || *latency + *awake > night;
}

bool answersExceedNight(const Json& record) {
    return record.is_object() && answersExceedNight(RecordView::answers(record));
}

}  // namespace velmoria
