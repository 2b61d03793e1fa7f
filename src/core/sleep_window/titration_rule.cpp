/*
 * Works out how a prescribed time in bed should change after a week, keeps the dated rules behind
 * that decision, and suggests a first window from recent nights. Rules are stored as one JSON
 * list; reading drops entries that do not form a valid rule, and both reading and adding leave the
 * list sorted by day with one rule per day. The lookups by day and for the latest rule rely on
 * that order. The suggestion takes only the floor from a rule.
 */
#include "core/sleep_window/titration_rule.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/charts/sleep_chart_series.h"
#include "core/charts/sleep_week_summary.h"
#include "core/diary/sleep_timing.h"
#include "core/sleep_window/sleep_window.h"

namespace velmoria {

namespace {

const char* modeName(TitrationMode mode) {
    return mode == TitrationMode::compression ? "compression" : "restriction";
}

std::optional<double> numberField(const Json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || !found->is_number()) {
        return std::nullopt;
    }
    return found->get<double>();
}

// Accepts only numbers written as integers, so 15.0 is turned down. The bounds are checked before
// the cast, so the value fits an int.
std::optional<int> wholeField(const Json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    const auto value = found->get<long long>();
    if (value < -100000 || value > 100000) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// An entry counts only as a whole: one missing field, a date that does not read or an unknown mode
// drops it, and no default fills the gap.
std::optional<TitrationRule> ruleOf(const Json& entry) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    auto set = entry.find("set");
    auto mode = entry.find("mode");
    if (set == entry.end() || !set->is_string() || mode == entry.end() || !mode->is_string()) {
        return std::nullopt;
    }
    auto day = parseIsoDay(set->get_ref<const std::string&>());
    auto widen = numberField(entry, "widenAt");
    auto narrow = numberField(entry, "narrowBelow");
    auto step = wholeField(entry, "step");
    auto floor = wholeField(entry, "floor");
    auto nights = wholeField(entry, "nights");
    const std::string& modeText = mode->get_ref<const std::string&>();
    if (!day || !widen || !narrow || !step || !floor || !nights ||
        (modeText != "restriction" && modeText != "compression")) {
        return std::nullopt;
    }
    TitrationRule rule{
        *day,
        *widen,
        *narrow,
        *step,
        *floor,
        *nights,
        modeText == "compression" ? TitrationMode::compression : TitrationMode::restriction};
    return rule.valid() ? std::optional(rule) : std::nullopt;
}

}  // namespace

bool TitrationRule::valid() const {
    return std::isfinite(widenAt) && std::isfinite(narrowBelow) && narrowBelow >= lowestThreshold &&
           widenAt <= highestThreshold && narrowBelow <= widenAt && step >= shortestStep &&
           step <= longestStep && floor >= lowestFloor && floor <= highestFloor &&
           nightsNeeded >= 1 && nightsNeeded <= weekNights;
}

// Copies this rule's day onto the other, so the defaulted comparison decides on all remaining
// fields, including ones added later.
bool TitrationRule::sameRule(const TitrationRule& other) const {
    TitrationRule undated = other;
    undated.setOn = setOn;
    return *this == undated;
}

// The change is taken from the window actually given. With step 15 and floor 300, a window of 320
// narrows to 305, but one of 310 only to 300, a change of -10.
TitrationStep TitrationRule::advise(double efficiency, int windowTimeInBed, int nights,
                                    std::optional<double> meanTotalSleep) const {
    TitrationStep result{TitrationAdvice::keep, 0, windowTimeInBed};
    if (nights < nightsNeeded) {
        result.advice = TitrationAdvice::tooFewNights;
        return result;
    }
    if (efficiency >= widenAt) {
        result.advice = TitrationAdvice::widen;
        result.change = step;
    } else if (efficiency < narrowBelow) {
        // Never below the floor; compressed, never below the week's sleep either.
        int lowest = floor;
        if (mode == TitrationMode::compression && meanTotalSleep) {
            // Rounded up so the window does not fall below the mean by a fraction: a mean of 322.4
            // stops a window of 330 at 323, not 315. Without a mean, the floor alone holds.
            lowest = std::max(lowest, static_cast<int>(std::ceil(*meanTotalSleep)));
        }
        const int narrowed = std::max(windowTimeInBed - step, lowest);
        // A window already under the limit is not raised to it: 290 with floor 300 gives atMinimum
        // and a change of 0.
        if (narrowed < windowTimeInBed) {
            result.advice = TitrationAdvice::narrow;
            result.change = narrowed - windowTimeInBed;
        } else {
            result.advice = TitrationAdvice::atMinimum;
        }
    }
    result.timeInBed = windowTimeInBed + result.change;
    return result;
}

std::vector<TitrationRule> TitrationRules::history(const KeyValueStore& store) {
    auto text = store.read(key);
    return text ? decode(*text) : std::vector<TitrationRule>{};
}

std::vector<TitrationRule> TitrationRules::addRule(KeyValueStore& store,
                                                   const TitrationRule& rule) {
    // Checked before the store is touched. The day is tested apart because valid() looks only at
    // the limits, and a default rule has no day.
    if (!rule.valid() || !rule.setOn.ok()) {
        throw ArgumentError("Invalid titration rule");
    }
    std::vector<TitrationRule> list = history(store);
    std::erase_if(list, [&](const TitrationRule& r) { return r.setOn == rule.setOn; });
    list.push_back(rule);
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.setOn < b.setOn; });
    // The whole list is written anew, and the caller gets it only once the write has succeeded.
    if (!store.write(key, encode(list))) {
        throw StateError("Could not save titration rule");
    }
    return list;
}

TitrationRule TitrationRules::forDay(const std::vector<TitrationRule>& history, Day day) {
    if (history.empty()) {
        return {};
    }
    // Finds the first rule set after the day, so the one before it is in force. With rules of 1
    // and 10 March, 9 March gets the first and 10 March the second; a day in February falls back
    // to the first.
    auto after = std::upper_bound(history.begin(), history.end(), day,
                                  [](Day d, const TitrationRule& r) { return d < r.setOn; });
    return after == history.begin() ? history.front() : *std::prev(after);
}

TitrationRule TitrationRules::latest(const std::vector<TitrationRule>& history) {
    return history.empty() ? TitrationRule{} : history.back();
}

std::string TitrationRules::encode(const std::vector<TitrationRule>& history) {
    Json list = Json::array();
    for (const TitrationRule& rule : history) {
        // The field names and value types must match what ruleOf reads, or stored rules would be
        // skipped on the next read.
        list.push_back(Json{{"set", isoDay(rule.setOn)},
                            {"widenAt", rule.widenAt},
                            {"narrowBelow", rule.narrowBelow},
                            {"step", rule.step},
                            {"floor", rule.floor},
                            {"nights", rule.nightsNeeded},
                            {"mode", modeName(rule.mode)}});
    }
    return list.dump();
}

std::vector<TitrationRule> TitrationRules::decode(std::string_view text) {
    // The last argument turns parse exceptions off; broken text comes back as a discarded value,
    // tested below.
    Json list = Json::parse(text.begin(), text.end(), nullptr, false);
    std::vector<TitrationRule> rules;
    if (list.is_discarded() || !list.is_array()) {
        return rules;
    }
    for (const Json& entry : list) {
        if (auto rule = ruleOf(entry)) {
            // One rule per day: a later entry replaces an earlier one.
            std::erase_if(rules, [&](const TitrationRule& r) { return r.setOn == rule->setOn; });
            rules.push_back(*rule);
        }
    }
    std::stable_sort(rules.begin(), rules.end(),
                     [](const auto& a, const auto& b) { return a.setOn < b.setOn; });
    return rules;
}

std::optional<FirstWindowSuggestion> FirstWindowSuggestion::of(const std::vector<Json>& records,
                                                               Day last,
                                                               const TitrationRule& rule) {
    // Both ends count, hence the minus one: 14 nights ending on 14 March begin on 1 March.
    const Day first{std::chrono::sys_days(last) - std::chrono::days(lookBackNights - 1)};
    double sleep = 0;
    std::vector<int> rises;
    int nights = 0;
    for (const Json* record : SleepChartSeries::countingByDay(records, first, last)) {
        if (record == nullptr) {
            continue;
        }
        const SleepTiming timing = SleepTiming::fromRecord(*record);
        // A night needs both values, so the mean sleep and the mean rising time rest on the same
        // nights.
        if (timing.totalSleep && timing.riseClock) {
            sleep += *timing.totalSleep;
            rises.push_back(*timing.riseClock);
            ++nights;
        }
    }
    auto rise = SleepWeekSummary::clockMean(rises).mean;
    // Also keeps the division by nights below from dividing by zero.
    if (nights == 0 || !rise) {
        return std::nullopt;
    }
    // Whole quarter hours, as the window's wheels set them; rounding up never takes sleep away.
    const int meanSleep = static_cast<int>(std::ceil(sleep / nights / 15.0)) * 15;
    // Rising goes to the nearest quarter hour, and the remainder brings midnight back to 0: 427
    // becomes 420, while 1436 becomes 1440 and then 0.
    const int rounded = static_cast<int>(std::lround(*rise / 15.0)) * 15 % 1440;
    FirstWindowSuggestion suggestion;
    // These bounds keep the time in bed above zero and under a full day, so bedtime never equals
    // rising.
    suggestion.timeInBed = std::clamp(std::max(meanSleep, rule.floor), 15, 1425);
    suggestion.rise = rounded;
    // Counts back from rising across midnight: 420 less 450 is -30, which becomes 1410, or 23:30.
    suggestion.bedtime = ((rounded - suggestion.timeInBed) % 1440 + 1440) % 1440;
    suggestion.nights = nights;
    return suggestion;
}

}  // namespace velmoria
