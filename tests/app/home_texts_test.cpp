// What the home screen computes without widgets: texts, the card's facts of odd records, the
// calendar's month grid and month steps, and the drawings' geometry.
#include <QImage>
#include <QPainter>

#include "app/home/home_calendar.h"
#include "app/home/home_illustrations.h"
#include "app/home/home_record_card.h"
#include "app/home/home_records.h"
#include "app/ui/measure_text.h"
#include "app/widgets/sleep_rating_face.h"
#include "home_test_support.h"

namespace velmoria::testing {
namespace {

using std::chrono::sys_days;

// Table-driven checks that feed fixed days, minutes, ratings and records to the home screen's
// helpers and compare the exact strings, dates and flags that come back. Record tests go from raw
// JSON through RecordCardFacts or StoredRecord to the card's lines, and drawing tests paint into
// transparent off-screen images and look for pixels. No app or navigator is built here, and
// "today" is passed in as a fixed day, so results do not depend on the clock. The state the tests
// share is the current interface language, which the text helpers read for themselves.
class HomeTextsTest : public ::testing::Test {
  protected:
    // The language outlives a test object, and some tests finish in Hebrew. Without this reset, a
    // later test that expects English, such as the one for card lines, would depend on the order
    // in which tests run.
    void TearDown() override { AppLanguageManager::setLanguage(AppLanguage::eng); }
};

TEST_F(HomeTextsTest, DurationsInEachStyleAndLanguage) {
    using ui::DurationStyle;
    // Hours are floored, so the remainder stays between 0 and 59 even below zero: -30 is -1 × 60 +
    // 30 and reads "-1 h 30 min". The compact style drops a part that is zero (60 gives "1 h", 45
    // gives "45 min"), while hoursAndMinutes keeps both. Hebrew minutes are abbreviated in those
    // two styles but written in full in the minutes style, so the unit word depends on the style
    // as well as on the language.
    struct Case {
        AppLanguage language;
        long long minutes;
        DurationStyle style;
        const char* text;
    };
    // Each view keeps its own way: the cards "0 h 45 min", the sleep window "45 min", the
    // report's diary pages minutes alone.
    for (const Case& c : {
             Case{AppLanguage::eng, 450, DurationStyle::hoursAndMinutes, "7 h 30 min"},
             Case{AppLanguage::eng, 0, DurationStyle::hoursAndMinutes, "0 h 0 min"},
             Case{AppLanguage::eng, 59, DurationStyle::hoursAndMinutes, "0 h 59 min"},
             Case{AppLanguage::eng, 60, DurationStyle::hoursAndMinutes, "1 h 0 min"},
             Case{AppLanguage::eng, 1440, DurationStyle::hoursAndMinutes, "24 h 0 min"},
             Case{AppLanguage::eng, -30, DurationStyle::hoursAndMinutes, "-1 h 30 min"},
             Case{AppLanguage::rus, 445, DurationStyle::hoursAndMinutes, "7 ч 25 мин"},
             Case{AppLanguage::heb, 445, DurationStyle::hoursAndMinutes, "7 שע׳ 25 דק׳"},
             Case{AppLanguage::eng, 45, DurationStyle::compact, "45 min"},
             Case{AppLanguage::eng, 65, DurationStyle::compact, "1 h 5 min"},
             Case{AppLanguage::eng, 60, DurationStyle::compact, "1 h"},
             Case{AppLanguage::rus, 120, DurationStyle::compact, "2 ч"},
             Case{AppLanguage::heb, 120, DurationStyle::compact, "2 שע׳"},
             Case{AppLanguage::heb, 45, DurationStyle::compact, "45 דק׳"},
             Case{AppLanguage::eng, 450, DurationStyle::minutes, "450 min"},
             Case{AppLanguage::rus, 450, DurationStyle::minutes, "450 мин"},
             Case{AppLanguage::heb, 450, DurationStyle::minutes, "450 דקות"},
         }) {
        // durationText takes no language argument, so the language has to be in place before the
        // call.
        AppLanguageManager::setLanguage(c.language);
        EXPECT_EQ(ui::durationText(c.minutes, c.style), QString::fromUtf8(c.text)) << c.minutes;
    }
}

TEST_F(HomeTextsTest, DatesAndEfficiency) {
    // dateText pads day and month to two digits and shortDateText does not. 5 March tells them
    // apart; 31 December reads the same in both, which shows that two-digit values are left whole.
    EXPECT_EQ(ui::dateText(ymd(2025, 3, 5)), "05.03.2025");
    EXPECT_EQ(ui::dateText(ymd(2024, 12, 31)), "31.12.2024");
    EXPECT_EQ(ui::shortDateText(ymd(2025, 3, 5)), "5.3.2025");
    EXPECT_EQ(ui::shortDateText(ymd(2024, 12, 31)), "31.12.2024");
    EXPECT_EQ(ui::axisDateText(ymd(2024, 3, 5)), "5/3");
    EXPECT_EQ(ui::axisDateText(ymd(2024, 12, 31)), "31/12");

    // Year first and padded, whatever the interface language.
    EXPECT_EQ(ui::isoDateText(ymd(2024, 3, 5)), "2024-03-05");

    using ui::PercentStyle;
    // An absent efficiency is an empty optional and shows a dash before the percent sign, which
    // keeps it distinct from a measured 0.0, shown as "0%".
    struct Case {
        std::optional<double> efficiency;
        PercentStyle style;
        const char* text;
    };
    // Halves round away from zero: 84.5 gives 85, and 87.25, which a double holds exactly, gives
    // 87.3 where rounding half to even would give 87.2. The two one-decimal styles differ for tiny
    // negative values: -0.04 keeps its sign as "-0.0%" in oneDecimal and loses it in
    // fixedOneDecimal.
    for (const Case& c : {
             Case{84.5, PercentStyle::whole, "85%"},
             Case{84.49, PercentStyle::whole, "84%"},
             Case{100.0, PercentStyle::whole, "100%"},
             Case{0.0, PercentStyle::whole, "0%"},
             Case{std::nullopt, PercentStyle::whole, "—%"},
             Case{87.25, PercentStyle::oneDecimal, "87.3%"},
             Case{-0.04, PercentStyle::oneDecimal, "-0.0%"},
             Case{-0.04, PercentStyle::fixedOneDecimal, "0.0%"},
         }) {
        EXPECT_EQ(ui::percentText(c.efficiency, c.style), QString::fromUtf8(c.text));
    }
}

TEST_F(HomeTextsTest, MonthAndDayLabelsInEachLanguage) {
    struct Case {
        AppLanguage language;
        const char* month;
        const char* day;
        const char* sunday;
    };
    // Russian needs two forms of the month name: the title has the nominative with a capital
    // ("Март"), the day label the genitive in lower case ("марта"). One shared list of month names
    // could not serve both.
    for (const Case& c : {Case{AppLanguage::eng, "March 2025", "5 March 2025", "Sun"},
                          Case{AppLanguage::rus, "Март 2025", "5 марта 2025", "Вс"},
                          Case{AppLanguage::heb, "מרץ 2025", "5 מרץ 2025", "א"}}) {
        AppLanguageManager::setLanguage(c.language);
        EXPECT_EQ(ui::monthTitle(ymd(2025, 3, 1)), QString::fromUtf8(c.month));
        EXPECT_EQ(ui::dayLabel(ymd(2025, 3, 5)), QString::fromUtf8(c.day));
        // Weekdays are numbered from Sunday as 0, the same numbering that the month grid's leading
        // days follow.
        EXPECT_EQ(ui::weekdayLabel(0), QString::fromUtf8(c.sunday));
    }
}

// Every oddity that the store's load lets through shows as a card without failing.
TEST_F(HomeTextsTest, OddRecordsGiveDefinedFacts) {
    // Also the day given to a record whose date cannot be read. It differs from the records' own 1
    // March, so the fallback shows up in the results.
    Day today = ymd(2024, 3, 5);
    Json good = finishedRecord(ymd(2024, 3, 1));
    struct Case {
        const char* name;
        Json record;
        int rating;
        bool draft;
        Day day;
        bool efficiency;
    };
    // Replaces one top-level field in a copy of the good record, so each case built with it has a
    // single oddity. Oddities inside "answers" need their own copies, made below.
    auto with = [&](const char* field, Json value) {
        Json copy = good;
        copy[field] = std::move(value);
        return copy;
    };
    Json rating9 = good;
    rating9["answers"]["6"] = "9";
    Json ratingX = good;
    ratingX["answers"]["6"] = "x";
    Json ratingNumber = good;
    ratingNumber["answers"]["6"] = 2;
    Json noQuality = good;
    noQuality["answers"].erase("6");
    Json extra = good;
    extra["phoneOnly"] = Json::array({1, 2});
    // Efficiency comes from the answers: with "answers" emptied it is absent, although the record
    // still stores sleepEfficiency. Ratings are not clamped, so "9" stays 9, while text that is no
    // number gives 0. Just the boolean true counts as finished; the text "true" leaves a draft. A
    // date with an offset is taken as its UTC day: 22:30 at -03:00 is 01:30 UTC on 2 March, while
    // 23:30 at +05:00 is 18:30 UTC, still 1 March.
    std::vector<Case> cases = {
        {"no answers", with("answers", Json::object()), 0, false, ymd(2024, 3, 1), false},
        {"answers as a list", with("answers", Json::array({"23:00"})), 0, false, ymd(2024, 3, 1),
         false},
        {"answers as text", with("answers", "x"), 0, false, ymd(2024, 3, 1), false},
        {"rating 9", rating9, 9, false, ymd(2024, 3, 1), true},
        {"rating x", ratingX, 0, false, ymd(2024, 3, 1), true},
        {"rating as a number", ratingNumber, 2, false, ymd(2024, 3, 1), true},
        {"no quality answer", noQuality, 0, false, ymd(2024, 3, 1), true},
        {"draft", with("finished", false), 4, true, ymd(2024, 3, 1), true},
        {"finished as text", with("finished", "true"), 4, true, ymd(2024, 3, 1), true},
        {"extra fields", extra, 4, false, ymd(2024, 3, 1), true},
        {"date with a zone", with("date", "2024-03-01T23:30:00+05:00"), 4, false, ymd(2024, 3, 1),
         true},
        {"date across midnight in UTC", with("date", "2024-03-01T22:30:00-03:00"), 4, false,
         ymd(2024, 3, 2), true},
        {"unreadable date", with("date", "soon"), 4, false, today, true},
        {"not an object", Json::array({1}), 0, true, today, false},
    };
    // One canvas serves all the cases. It is cleared per case, and the painter, local to the loop
    // body, ends before the next fill.
    QImage canvas(400, 130, QImage::Format_ARGB32_Premultiplied);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordCardFacts facts = RecordCardFacts::of(c.record, today);
        EXPECT_EQ(facts.rating, c.rating);
        EXPECT_EQ(facts.draft, c.draft);
        EXPECT_EQ(sys_days(facts.day), sys_days(c.day));
        EXPECT_EQ(facts.efficiency.has_value(), c.efficiency);
        // A rating without a face shares the colour of rating 0 and a rating with a face must not.
        // So 9, though kept as a number, is coloured like an unrated record.
        EXPECT_EQ(ratingColor(facts.rating) == ratingColor(0), !hasRatingFace(facts.rating));
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        // The pixels are not compared. What counts is that painting gets through facts such as a
        // rating of 9 or a missing efficiency, here in the right-to-left layout.
        RecordCardPainter::paint(painter, QRect(0, 0, 400, RecordCardPainter::rowHeight(true)),
                                 facts, Qt::RightToLeft, CardAction::share, true);
    }
}

TEST_F(HomeTextsTest, CardLinesShowADashForAnAbsentMeasureAndZeroOnlyForARealZero) {
    const Day today = ymd(2024, 3, 5);
    // Without the time to fall asleep, sleep and efficiency cannot be worked out, but the time in
    // bed needs only the clock times and the minutes until getting up, so it stays 8 h 10 min.
    Json unknownSleep = finishedRecord(ymd(2024, 3, 1));
    unknownSleep["answers"]["1"] = "\u2014";
    // Awake for 300 + 300 = 600 minutes out of the 480 between 23:00 and 07:00. The difference is
    // negative and is held at 0, which is a known result and so shows as "0 h 0 min" and "0%", not
    // as a dash.
    Json noSleep = finishedRecord(ymd(2024, 3, 1));
    noSleep["answers"]["1"] = "300";
    noSleep["answers"]["4"] = "300";
    struct Case {
        const char* name;
        Json record;
        const char* durations;
        const char* metrics;
        const char* summary;
    };
    // The first case has no "finished" field at all, which is enough to make it a draft; the title
    // check after the loop relies on it being at index 0.
    const std::vector<Case> cases = {
        {"draft without answers", Json{{"date", "2024-03-01"}, {"answers", Json::object()}},
         "Sleep: \u2014   \u00b7   In bed: \u2014",
         "Efficiency: \u2014%   \u00b7   Quality: \u2014", "Sleep: \u2014\nIn bed: \u2014"},
        {"time to fall asleep not known", unknownSleep,
         "Sleep: \u2014   \u00b7   In bed: 8 h 10 min",
         "Efficiency: \u2014%   \u00b7   Quality: 4/5", "Sleep: \u2014\nIn bed: 8 h 10 min"},
        {"no sleep at all", noSleep, "Sleep: 0 h 0 min   \u00b7   In bed: 8 h 10 min",
         "Efficiency: 0%   \u00b7   Quality: 4/5", "Sleep: 0 h 0 min\nIn bed: 8 h 10 min"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordCardFacts facts = RecordCardFacts::of(c.record, today);
        EXPECT_EQ(facts.durationLine(), QString::fromUtf8(c.durations));
        EXPECT_EQ(facts.metricsLine(), QString::fromUtf8(c.metrics));
        EXPECT_EQ(facts.summaryText(), QString::fromUtf8(c.summary));
        // The card of the listed record says the same as the one of the decoded record.
        auto stored = StoredRecord::read("velmoria_sleep_2024-3-1", c.record.dump());
        // Stops the test here, since the optional is dereferenced just below.
        ASSERT_TRUE(stored);
        {
            RecordCardFacts listed = RecordCardFacts::of(*stored);
            EXPECT_EQ(listed.durationLine(), facts.durationLine());
            EXPECT_EQ(listed.metricsLine(), facts.metricsLine());
        }
    }
    RecordCardFacts draft = RecordCardFacts::of(cases[0].record, today);
    EXPECT_EQ(draft.title(), "Sleep diary draft");
    // The draft has no quality answer, so its rating is 0 and this is the neutral colour that
    // ratings without a face share.
    EXPECT_EQ(ratingColor(draft.rating), QColor::fromRgba(0xFFB6B9BC));
    // The facts were taken while the language was English, yet the line below comes out in Hebrew:
    // the facts hold values, and the wording is chosen when a line is asked for.
    AppLanguageManager::setLanguage(AppLanguage::heb);
    EXPECT_EQ(draft.durationLine(), QString::fromUtf8("שינה: \u2014   \u00b7   במיטה: \u2014"));
}

// Several records of one day: the first in load order gives the dot its colour.
TEST_F(HomeTextsTest, DayLookupKeepsLoadOrder) {
    // Listed first although its time, 08:00, is later than the other record's midnight. Its rating
    // of 2 is also the lower one, so neither sorting by time nor taking the best rating would give
    // the expected answer.
    Json late = finishedRecord(ymd(2024, 3, 1), "2");
    late["date"] = "2024-03-01T08:00:00.000";
    Json early = finishedRecord(ymd(2024, 3, 1), "5");
    Json other = finishedRecord(ymd(2024, 2, 28), "1");
    std::vector<StoredRecord> listed;
    for (const Json& record : {late, early, other}) {
        // The optional is dereferenced unchecked, so these records have to be readable. The dump
        // must be of the same record that the key was made from.
        listed.push_back(*StoredRecord::read(SleepDiaryStore::keyForRecord(record), record.dump()));
    }
    HomeRecords records;
    records.reset(listed);
    // The numbers are positions in the list given to reset(), not keys or ratings.
    EXPECT_EQ(records.on(ymd(2024, 3, 1)), (std::vector<int>{0, 1}));
    EXPECT_EQ(records.firstRatingOn(ymd(2024, 3, 1)), 2);
    EXPECT_EQ(records.firstRatingOn(ymd(2024, 2, 28)), 1);
    // 2024 is a leap year, so this day exists; it lies between the two recorded days and must not
    // pick up either of them.
    EXPECT_FALSE(records.hasRecordOn(ymd(2024, 2, 29)));
}

TEST_F(HomeTextsTest, MonthGridShapes) {
    struct Case {
        Day month;
        int lead;
        int days;
        int weeks;
    };
    // lead is the weekday of the 1st counted from Sunday as 0, and weeks is lead + days divided by
    // 7, rounded up: March 2014 has 6 + 31 = 37 cells and needs 6 rows, February 2015 has 0 + 28
    // and needs 4. The last case passes the 17th, so the grid must start from the month's 1st and
    // not from the day it is given.
    for (const Case& c : {Case{ymd(2015, 2, 1), 0, 28, 4},  // starts on Sunday: no leading days
                          Case{ymd(2014, 3, 1), 6, 31, 6},  // 31 days from a Saturday
                          Case{ymd(2024, 2, 1), 4, 29, 5},  // leap February from a Thursday
                          Case{ymd(2024, 3, 17), 5, 31, 6}}) {
        MonthGrid grid = MonthGrid::of(c.month);
        EXPECT_EQ(grid.lead, c.lead);
        EXPECT_EQ(grid.days, c.days);
        EXPECT_EQ(grid.weeks, c.weeks);
        // The extra 7 is the row of weekday headings, so dates start at cell 7.
        EXPECT_EQ(grid.cellCount(), 7 + 7 * c.weeks);
    }
    MonthGrid march = MonthGrid::of(ymd(2024, 3, 1));
    // March 2024 has lead 5, so the 1st is in cell 7 + 5 = 12, and cells before it run back into
    // February. With 6 weeks the last cell is 48, which is 36 days after the 1st: 6 April.
    EXPECT_EQ(sys_days(march.dateOf(7)), sys_days(ymd(2024, 2, 25)));
    EXPECT_EQ(sys_days(march.dateOf(11)), sys_days(ymd(2024, 2, 29)));  // n = 0
    EXPECT_EQ(sys_days(march.dateOf(12)), sys_days(ymd(2024, 3, 1)));
    EXPECT_EQ(sys_days(march.dateOf(march.cellCount() - 1)), sys_days(ymd(2024, 4, 6)));
    // Cells of neighbouring months have a date but are not in the month; both edges are checked.
    EXPECT_FALSE(march.inMonth(11));
    EXPECT_TRUE(march.inMonth(12));
    EXPECT_FALSE(march.inMonth(march.cellCount() - 1));
}

TEST_F(HomeTextsTest, MonthStepsStopAtTheCurrentMonthOnly) {
    Day today = ymd(2024, 3, 5);
    // An empty result means the step is refused, because it would lead past the month that holds
    // today. Stepping from February into March is still allowed, even though today is just the
    // 5th.
    EXPECT_FALSE(shiftMonth(ymd(2024, 3, 1), 1, today));
    EXPECT_EQ(sys_days(*shiftMonth(ymd(2024, 3, 1), -1, today)), sys_days(ymd(2024, 2, 1)));
    EXPECT_EQ(sys_days(*shiftMonth(ymd(2024, 2, 1), 1, today)), sys_days(ymd(2024, 3, 1)));
    // Steps carry over the year boundary, and going back has no lower limit, as the step from 1900
    // into 1899 shows.
    EXPECT_EQ(sys_days(*shiftMonth(ymd(2024, 1, 1), -1, today)), sys_days(ymd(2023, 12, 1)));
    EXPECT_EQ(sys_days(*shiftMonth(ymd(1900, 1, 1), -1, today)), sys_days(ymd(1899, 12, 1)));
}

TEST_F(HomeTextsTest, PuzzleKnobsFollowTheDayOfTheMonth) {
    struct Case {
        int day;
        std::array<bool, 4> tabs;  // top, right, bottom, left
    };
    // The pattern repeats after 14 days: 1 and 15 agree, and so do 14 and 28.
    for (const Case& c :
         {Case{1, {false, true, false, false}}, Case{13, {false, true, true, true}},
          Case{14, {true, false, false, false}}, Case{15, {false, true, false, false}},
          Case{28, {true, false, false, false}}, Case{7, {false, false, false, true}}}) {
        EXPECT_EQ(SleepPuzzlePainter::tabs(c.day), c.tabs) << c.day;
    }
    // Goes through to 31 so that the days after the second full round of 14, the 29th to the 31st,
    // are covered as well.
    for (int day = 1; day <= 31; ++day) {
        int pattern = SleepPuzzlePainter::knobPattern(day);
        EXPECT_TRUE(pattern >= 1 && pattern <= 14) << day;
    }
    QSizeF size(130, 130);
    EXPECT_EQ(SleepPuzzlePainter::outline(14, size), SleepPuzzlePainter::outline(28, size));
    // A tab reaches out to b = 0.035, a blank in to b = 0.365: day 14 has a tab on top only.
    QRectF bounds = SleepPuzzlePainter::outline(14, size).boundingRect();
    // On a side of 130 the top tab reaches up to 4.55, while bottom and left stay at the straight
    // edges, 104 and 26. A tab on either of those sides would push the bounds further out.
    EXPECT_NEAR(bounds.top(), 0.035 * 130, 0.5);
    EXPECT_NEAR(bounds.bottom(), 0.8 * 130, 0.5);
    EXPECT_NEAR(bounds.left(), 0.2 * 130, 0.5);
    // The point (65, 97.5) lies above the bottom edge at 104 and would be inside a straight-sided
    // piece. It is outside because the blank cuts in there; the bounding box alone cannot show a
    // blank.
    EXPECT_FALSE(SleepPuzzlePainter::outline(14, size).contains(QPointF(0.5 * 130, 0.75 * 130)));
}

// Whether any pixel of a painted image is not fully transparent.
bool inked(const QImage& image, QRect area) {
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=. The
    // area must lie within the image, as pixel() has no valid result outside it.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(HomeTextsTest, SleepingPersonStaysInsideItsBox) {
    // Painted 3 px in from the edges of a larger canvas: nothing may land outside 29 by 27.
    QImage canvas(35, 33, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size starts with undefined pixels, so without this the margins could
    // seem inked.
    canvas.fill(Qt::transparent);
    {
        // The block ends the painter before the canvas is read.
        QPainter painter(&canvas);
        painter.translate(3, 3);
        SleepingPersonIconPainter{QColor::fromRgba(0xFF74994E)}.paint(painter, QSizeF(29, 27));
    }
    EXPECT_TRUE(inked(canvas, QRect(3, 3, 29, 27)));
    // The four strips together make up the whole 3 px margin: 3 + 29 + 3 = 35 across and 3 + 27 +
    // 3 = 33 down.
    EXPECT_FALSE(inked(canvas, QRect(0, 0, 35, 3)));
    EXPECT_FALSE(inked(canvas, QRect(0, 30, 35, 3)));
    EXPECT_FALSE(inked(canvas, QRect(0, 0, 3, 33)));
    EXPECT_FALSE(inked(canvas, QRect(32, 0, 3, 33)));
}

TEST_F(HomeTextsTest, SmallFaceOnlyForRatingsOneToFive) {
    // Takes values on both sides of the limits 1 and 5, with 9 standing for an odd rating that the
    // card facts let through.
    for (int rating : {-1, 0, 1, 3, 5, 6, 9}) {
        QImage image(23, 23, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        SleepFacePainter{rating, ratingColor(rating), SleepFacePainter::Style::small}.paint(
            painter, QRectF(0, 0, 23, 23));
        EXPECT_EQ(inked(image, image.rect()), hasRatingFace(rating)) << rating;

        QWidget card;
        auto* face = new SleepRatingFace(SleepFacePainter::Style::small, &card);
        face->setRating(rating, ratingColor(rating));
        // isHidden() tells whether the face itself was hidden. The card is never shown, so
        // isVisible() would be false for every rating and prove nothing.
        EXPECT_EQ(face->isHidden(), !hasRatingFace(rating)) << rating;
    }
}

TEST_F(HomeTextsTest, PulsingArrowKeepsItsDrawing) {
    QImage canvas(180, 125, QImage::Format_ARGB32_Premultiplied);
    CachedDrawing<CurvedHintArrowPainter> arrow;
    // The last value repeats the first, so a full pulse is covered: going back to an earlier
    // opacity must not redraw either.
    for (qreal opacity : {0.3, 0.65, 1.0, 0.3}) {
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        arrow.paint(painter, QRectF(0, 0, 180, 125), CurvedHintArrowPainter{}, opacity);
    }
    // Four paints of one size and one drawing, so opacity has to be applied to the kept picture
    // and not be part of what makes it stale. Otherwise each step of the pulse would redraw the
    // arrow.
    EXPECT_EQ(arrow.redrawCount(), 1);
    EXPECT_TRUE(inked(canvas, canvas.rect()));
}

}  // namespace
}  // namespace velmoria::testing
