#pragma once

// The therapist's own titration rule: when the prescribed window widens or narrows, by how much,
// never below which time in bed, after how many recorded nights of a week, and whether the
// window is restricted or compressed. A setting of this computer (never in a record, a backup
// or the sync), kept with the day it was set and every earlier rule, as the windows are.
//
//   TitrationRule rule = TitrationRules::forDay(TitrationRules::history(store), week.last);
//   TitrationStep step = rule.advise(efficiency, window.timeInBed(), nights, meanSleep);
//   if (step.advice == TitrationAdvice::narrow) ... step.timeInBed ...

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/storage/key_value_store.h"

namespace velmoria {

enum class TitrationAdvice {
    widen,
    keep,
    narrow,
    atMinimum,     // it would narrow, but the window is at the floor (or, compressed, the sleep)
    tooFewNights,  // fewer recorded nights than the rule needs: no advice
};

enum class TitrationMode {
    // Restriction: below the lower threshold the window narrows by the step, never below the
    // floor.
    restriction,
    // Compression, for older or fragile patients: it narrows by the step toward the week's mean
    // total sleep, never below that sleep or the floor.
    compression,
};

// What the rule says of one week.
struct TitrationStep {
    TitrationAdvice advice = TitrationAdvice::keep;
    int change = 0;     // minutes the window widens (positive) or narrows (negative)
    int timeInBed = 0;  // the window's time in bed after the change
};

struct TitrationRule {
    // The choices the sleep window screen offers, and the limits of a stored rule.
    static constexpr double lowestThreshold = 70;
    static constexpr double highestThreshold = 100;
    static constexpr int shortestStep = 5;
    static constexpr int longestStep = 60;
    static constexpr int lowestFloor = 180;
    static constexpr int highestFloor = 480;
    static constexpr int weekNights = 7;

    Day setOn{};              // the day the therapist set it; none for the standing default
    double widenAt = 90;      // percent: at or above, the window widens
    double narrowBelow = 85;  // percent: below, the window narrows
    int step = 15;            // minutes
    int floor = 300;          // minutes in bed, never less
    int nightsNeeded = 5;     // recorded nights of a week before any advice, of 7
    TitrationMode mode = TitrationMode::restriction;

    // Thresholds within the limits with narrowBelow <= widenAt, step, floor and nights too.
    bool valid() const;

    // The week's advice: its efficiency (percent, compared unrounded), the window's time in bed,
    // the week's recorded nights and its mean total sleep (minutes; compression needs it).
    TitrationStep advise(double efficiency, int windowTimeInBed, int nights,
                         std::optional<double> meanTotalSleep) const;

    // The same rule, whenever set.
    bool sameRule(const TitrationRule& other) const;
    friend bool operator==(const TitrationRule&, const TitrationRule&) = default;
};

struct TitrationRules {
    static constexpr const char* key = "velmoria_titration_rules";

    // Every rule set, oldest first, one per day. Reading never fails: an unreadable value gives
    // none, an unreadable entry is skipped. A store that cannot be read throws what it throws.
    static std::vector<TitrationRule> history(const KeyValueStore& store);
    // Adds `rule`, replacing one set on the same day, and stores the list durably. ArgumentError
    // "Invalid titration rule" for a rule outside the limits or without its day; StateError
    // "Could not save titration rule" when the store refuses (nothing changes).
    static std::vector<TitrationRule> addRule(KeyValueStore& store, const TitrationRule& rule);

    // The rule in force on `day`: the latest set on or before it; before any, the first one set
    // (a week before the therapist set a rule is still weighed by it); the default rule when
    // none was ever set.
    static TitrationRule forDay(const std::vector<TitrationRule>& history, Day day);
    // The rule in force now: the latest, or the default.
    static TitrationRule latest(const std::vector<TitrationRule>& history);

    static std::string encode(const std::vector<TitrationRule>& history);
    static std::vector<TitrationRule> decode(std::string_view text);
};

// A first window for the therapist to accept or change, never applied by itself: the usual time
// of getting out of bed over the nights, and a time in bed of their mean total sleep, never below
// the floor.
struct FirstWindowSuggestion {
    int bedtime = 0;  // minute of the day
    int rise = 0;     // minute of the day
    int timeInBed = 0;
    int nights = 0;  // the recorded nights it was worked out from

    static constexpr int lookBackNights = 14;

    // From the finished records of the lookBackNights nights ending on `last`; nothing without a
    // night that gives both the sleep and the time of getting up.
    static std::optional<FirstWindowSuggestion> of(const std::vector<Json>& records, Day last,
                                                   const TitrationRule& rule);
};

}  // namespace velmoria
