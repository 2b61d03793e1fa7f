/*
 * Works out the sleep measures of one record from its answers in text form. The answers are parsed
 * into minutes, and the measures are then built one on another: the rise delay first, then the
 * rise clock and time in bed, then total sleep, and the efficiency last. An answer that is missing
 * or does not parse leaves absent just the measures that need it. Clock times carry no date, so
 * differences between them are wrapped into one day, which is how a night across midnight gets its
 * length. Records of older versions differ here only in how the rise answer is read, as a clock
 * time and not as minutes.
 */
#include "core/diary/sleep_timing.h"

#include <climits>
#include <cstdio>

#include "core/diary/questions.h"
#include "core/diary/record_fields.h"
#include "core/diary/record_view.h"

namespace velmoria {

namespace {

constexpr int minutesPerDay = 1440;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Brings any number of minutes into 0..1439. In C++ the remainder keeps the sign of the dividend,
// hence the added day: from 23:00 (1380) to 07:00 (420) the difference is -960, which becomes 480,
// the eight hours in between.
int wrapDay(long long minutes) {
    long long rest = minutes % minutesPerDay;
    return static_cast<int>(rest < 0 ? rest + minutesPerDay : rest);
}

// A missing answer comes back as empty text, which both parsers reject, so callers need no check
// of their own. The view points into the map and is good only while the map is unchanged.
std::string_view answer(const std::map<int, std::string>& answers, int question) {
    auto found = answers.find(question);
    return found == answers.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace

std::optional<int> SleepTiming::parseClock(std::string_view text) {
    auto colon = text.find(':');
    // This also rejects text without a colon, because npos is neither 1 nor 2.
    if (colon != 1 && colon != 2) {
        return std::nullopt;
    }
    // Demands exactly two characters after the colon: "7:05" has 4 = 1 + 3 and passes, while "7:5"
    // and "07:050" do not. It also limits each part to two digits, so the sums below cannot
    // overflow.
    if (text.size() != colon + 3) {
        return std::nullopt;
    }
    int values[2] = {0, 0};
    std::string_view parts[2] = {text.substr(0, colon), text.substr(colon + 1)};
    for (int i = 0; i < 2; ++i) {
        for (char c : parts[i]) {
            // Signs, spaces and a second colon all stop here; unlike parseWhole, this parser does
            // not trim its text.
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            values[i] = values[i] * 10 + (c - '0');
        }
    }
    if (values[0] > 23 || values[1] > 59) {
        return std::nullopt;
    }
    // Minutes since midnight, so "23:30" gives 23 * 60 + 30 = 1410.
    return values[0] * 60 + values[1];
}

std::string SleepTiming::formatClock(long long minutes) {
    int wrapped = wrapDay(minutes);
    char buffer[8];
    // After wrapping the hour is at most 23, so the text is five characters and fits the buffer
    // with its terminator. For example, 1470 wraps to 30 and prints "00:30", and -30 wraps to 1410
    // and prints "23:30".
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", wrapped / 60 % 100, wrapped % 60);
    return buffer;
}

std::optional<long long> SleepTiming::parseWhole(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    // Just one sign is taken off. In "+-5" or "- 5" the next character is then not a digit, and
    // the loop below rejects the text.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches blank text as well as a sign with nothing after it; without this check both would
    // read as 0.
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulated as a negative number so that the most negative value fits too.
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        int digit = c - '0';
        // Tests before multiplying, since signed overflow is undefined. Division truncates towards
        // zero, which for negative numbers gives the smallest value that still has room for this
        // digit. With value at -922337203685477580, a digit of 8 still fits and gives exactly
        // LLONG_MIN, while a 9 is refused.
        if (value < (LLONG_MIN + digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 - digit;
    }
    if (!negative) {
        // The most negative value has no positive counterpart, so "9223372036854775808" is refused
        // although the same digits with a minus are accepted.
        if (value == LLONG_MIN) {
            return std::nullopt;
        }
        value = -value;
    }
    return value;
}

// Expects the answers under today's question numbers. `legacy` says that the rise answer is a
// clock time; otherwise it is a number of minutes after the final awakening. The steps depend on
// their order, as each one tests the optionals filled in before it.
SleepTiming SleepTiming::fromAnswers(const std::map<int, std::string>& answers, bool legacy) {
    SleepTiming timing;
    auto bed = parseClock(answer(answers, questionNumber(Question::bedtime)));
    auto wake = parseClock(answer(answers, questionNumber(Question::finalAwakening)));

    if (legacy) {
        auto rise = parseClock(answer(answers, questionNumber(Question::riseDelay)));
        if (wake && rise) {
            // Waking at 23:50 and rising at 00:10 gives -1420, which wraps to 20 minutes. The
            // result is at most 1439, and without a readable waking time there is no delay at all.
            timing.riseDelay = wrapDay(*rise - *wake);
        }
    } else {
        auto delay = parseWhole(answer(answers, questionNumber(Question::riseDelay)));
        // More than a day is treated as no answer and is not cut down. The bound also makes the
        // cast to int lossless and keeps the sum for the time in bed small.
        if (delay && *delay >= 0 && *delay <= minutesPerDay) {
            timing.riseDelay = static_cast<int>(*delay);
        }
    }
    if (wake && timing.riseDelay) {
        // Wrapped because getting up may fall after midnight: 23:50 plus 20 minutes is minute 10
        // of the day.
        timing.riseClock = wrapDay(*wake + *timing.riseDelay);
    }

    std::optional<int> span;
    if (bed && wake) {
        int wrapped = wrapDay(*wake - *bed);
        // The same clock time for bed and final awakening is taken as a full day, not as no time
        // at all, so a span that exists lies in 1..1440.
        span = wrapped == 0 ? minutesPerDay : wrapped;
    }
    if (span && timing.riseDelay) {
        // Bed at 23:00, awake at 07:00 and a delay of 20 give 480 + 20 = 500. With both parts at
        // their limit the result is 2880, so time in bed may exceed one day.
        timing.timeInBed = *span + *timing.riseDelay;
    }

    auto latency = parseWhole(answer(answers, questionNumber(Question::latency)));
    auto awake = parseWhole(answer(answers, questionNumber(Question::awakeMinutes)));
    // Zero is a valid answer for both, but a negative number makes total sleep absent.
    if (span && latency && awake && *latency >= 0 && *awake >= 0) {
        // Either one alone past the span already leaves nothing; this also keeps huge typed
        // numbers from overflowing.
        long long asleep = *latency > *span || *awake > *span ? 0 : *span - *latency - *awake;
        // With a span of 480, a latency of 30 and 40 minutes awake, 410 remain. With 300 and 300
        // neither is past the span, yet their sum is, so the -120 is raised to 0.
        timing.totalSleep = static_cast<int>(asleep < 0 ? 0 : asleep);
    }

    if (timing.timeInBed && *timing.timeInBed != 0 && timing.totalSleep) {
        // 410 minutes of sleep in 500 minutes in bed gives 82.0. The factor 100.0 makes this a
        // floating-point division, so the fraction is kept. Total sleep is at most the span and
        // time in bed is at least the span, so the quotient already lies in 0..100 before the
        // limits below.
        double percent = *timing.totalSleep * 100.0 / *timing.timeInBed;
        timing.efficiency = percent < 0.0 ? 0.0 : percent > 100.0 ? 100.0 : percent;
    }
    return timing;
}

SleepTiming SleepTiming::fromRecord(const Json& record) {
    if (!record.is_object()) {
        // With no answers every measure stays absent, so the value of the flag makes no difference
        // here.
        return fromAnswers({}, true);
    }
    // Two version limits are at work. RecordView renumbers the answers of the nine-question
    // layout, while the rise answer counts as a clock time in everything below version 3. A
    // version 2 record therefore keeps its question numbers but still has its rise time read as a
    // clock. A record without a version reads as 0 and gets both treatments.
    return fromAnswers(RecordView::answers(record), schemaVersionOf(record) < 3);
}

}  // namespace velmoria
