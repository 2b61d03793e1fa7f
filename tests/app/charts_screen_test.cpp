// The charts tab driven like a user: the cards, their periods, and following the records.
#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>

#include "app/charts/sleep_charts_screen.h"
#include "app/charts/week_compare_card.h"
#include "app/ui/day_watcher.h"
#include "app/ui/style.h"
#include "core/sleep_window/sleep_window.h"
#include "test_app.h"

namespace velmoria {
namespace {

using namespace std::chrono;
using testing::find;

// The fixture's clock stands on this day.
constexpr Day today = 2024y / March / 5;

// The text has 23 characters and fits the buffer with its end mark. The casts are needed because
// year, month and day are class types, which snprintf cannot take.
std::string isoDate(Day day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT00:00:00.000", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

// A negative count gives a future date. The day is counted through sys_days, so it crosses months
// correctly: 7 days before 5 March 2024 is 27 February. It starts from the fixed day above, not
// from the clock, so moving the clock leaves the records where they are.
Json record(int daysBeforeToday, Json answers, bool finished = true) {
    return Json{{"date", isoDate(Day{sys_days(today) - days(daysBeforeToday)})},
                {"schemaVersion", 3},
                {"emotions", Json::object()},
                {"answers", std::move(answers)},
                {"step", finished ? 10 : 4},
                {"finished", finished}};
}

// 23:00 to 06:30 with 20 minutes to fall asleep, one awakening of 30 minutes, up 15 minutes
// later: 400 minutes asleep, 465 in bed; quality 4, alertness 3.
Json usualNight() {
    // From 23:00 to 06:30 is 450 minutes; less 20 and 30 that leaves 400 asleep, and with the last
    // 15 it makes 465 in bed. The efficiency is 400 / 465 = 86.0 %.
    return Json{{"0", "23:00"}, {"1", "20"}, {"2", "1"}, {"3", "06:30"}, {"4", "30"},
                {"5", "15"},    {"6", "4"},  {"7", "—"}, {"8", "3"},     {"9", "—"}};
}

// 23:00 to 07:00 asleep at once and straight through: 8 hours, 100 %; quality 5, alertness 4.
Json perfectNight() {
    return Json{{"0", "23:00"}, {"1", "0"}, {"2", "0"}, {"3", "07:00"}, {"4", "0"},
                {"5", "0"},     {"6", "5"}, {"7", "—"}, {"8", "4"},     {"9", "—"}};
}

class ChartsScreenTest : public testing::AppTest {
  protected:
    SleepChartsScreen* open(const std::vector<Json>& records) {
        initializeSettings();
        app = makeApp();
        auto* screen = new SleepChartsScreen(models().diary, models().sleepWindow);
        screen->setRecords(records);
        app->navigator()->push(screen);
        testing::processEvents();
        return screen;
    }

    QWidget* card(int chart) { return find<QWidget>(app.get(), QString("chartCard%1").arg(chart)); }
    // The labels have the same object name in each card, so the search has to start from the card
    // and not from the app.
    QString average(int chart) { return find<QLabel>(card(chart), "chartAverage")->text(); }
    QString entries(int chart) { return find<QLabel>(card(chart), "chartEntries")->text(); }
    // The chart itself is painted, so its accessible name is what tells the tests whether a chart
    // or the empty message is shown.
    QString area(int chart) { return find<QWidget>(card(chart), "chartArea")->accessibleName(); }
    QAbstractButton* choice(int chart, int days) {
        return find<QAbstractButton>(card(chart), QString("chartPeriod%1").arg(days));
    }

    std::unique_ptr<SleepDiaryApp> app;
};

TEST_F(ChartsScreenTest, NothingThatCountsLeavesEveryCardEmpty) {
    // A draft, however complete; a record dated tomorrow; one whose date does not read; one
    // without its finished flag and one whose flag is text.
    Json badDate = record(0, perfectNight());
    badDate["date"] = "yesterday";
    Json noFlag = record(1, perfectNight());
    noFlag.erase("finished");
    Json textFlag = record(2, perfectNight());
    textFlag["finished"] = "true";
    // All five have the answers of a perfect night, so a record that slipped through would show in
    // the entries and in the averages.
    open({record(0, perfectNight(), false), record(-1, perfectNight()), badDate, noFlag, textFlag});
    for (int chart = 0; chart < SleepChartSeries::chartCount; ++chart) {
        EXPECT_EQ(area(chart), "No data for this period yet") << chart;
        EXPECT_EQ(average(chart), "No average") << chart;
        EXPECT_EQ(entries(chart), "Entries: 0") << chart;
    }
}

TEST_F(ChartsScreenTest, CardsShowTheirAverageAndEntries) {
    // Today and 6 days ago lie in the 7-day period; 7 days ago only in the longer ones.
    open({record(0, usualNight()), record(6, perfectNight()), record(7, perfectNight())});
    const std::vector<QString> expected = {"Average: 7.3 h",  "Average: 93.0%", "Average: 5 /5",
                                           "Average: 10 min", "Average: 1",     "Average: 15 min",
                                           "Average: 4 /5"};
    for (int chart = 0; chart < SleepChartSeries::chartCount; ++chart) {
        EXPECT_EQ(average(chart), expected[static_cast<size_t>(chart)]) << chart;
        EXPECT_EQ(entries(chart), "Entries: 2") << chart;
        EXPECT_EQ(area(chart), ui::qstr(SleepChartSeries::title(chartAt(chart))))
            << "shows its chart";
        EXPECT_TRUE(choice(chart, 7)->isChecked());
    }
}

TEST_F(ChartsScreenTest, EachCardKeepsItsOwnPeriod) {
    // The records sit on both sides of each limit, with today counted as the first day: 0 and 6
    // are in the 7 days, 29 joins them in 30, and 30 and 89 in 90. The one 90 days back is in
    // none.
    SleepChartsScreen* screen =
        open({record(0, usualNight()), record(6, perfectNight()), record(29, perfectNight()),
              record(30, perfectNight()), record(89, perfectNight()), record(90, perfectNight())});
    QTest::mouseClick(choice(2, 30), Qt::LeftButton);
    EXPECT_EQ(screen->period(2), 30);
    EXPECT_EQ(entries(2), "Entries: 3");
    EXPECT_TRUE(choice(2, 30)->isChecked());
    EXPECT_FALSE(choice(2, 7)->isChecked());
    EXPECT_EQ(entries(3), "Entries: 2") << "the other cards stay at 7 days";

    // Choosing the chosen one again changes nothing.
    QTest::mouseClick(choice(2, 30), Qt::LeftButton);
    EXPECT_TRUE(choice(2, 30)->isChecked());
    EXPECT_EQ(entries(2), "Entries: 3");

    // From the keyboard.
    choice(4, 90)->setFocus();
    // Space presses a button that has the focus, so the focus is set first.
    QTest::keyClick(choice(4, 90), Qt::Key_Space);
    EXPECT_EQ(screen->period(4), 90);
    EXPECT_EQ(entries(4), "Entries: 5") << "89 days ago is the first of 90";
}

TEST_F(ChartsScreenTest, ShowingTheTabAgainStartsAtSevenDays) {
    SleepChartsScreen* screen = open({record(0, usualNight()), record(20, perfectNight())});
    QTest::mouseClick(choice(1, 30), Qt::LeftButton);
    QTest::mouseClick(choice(5, 90), Qt::LeftButton);
    ASSERT_EQ(entries(1), "Entries: 2");

    // Hiding and showing stands for leaving the tab and coming back. The record 20 days back
    // counts only in the longer periods, so the entries must fall to 1 with the reset. A reload,
    // in contrast, keeps the periods.
    screen->hide();
    screen->show();
    for (int chart = 0; chart < SleepChartSeries::chartCount; ++chart) {
        EXPECT_EQ(screen->period(chart), 7) << chart;
        EXPECT_TRUE(choice(chart, 7)->isChecked()) << chart;
        EXPECT_EQ(entries(chart), "Entries: 1") << chart;
    }
}

TEST_F(ChartsScreenTest, FollowsTheRecordsAndTheDay) {
    // A record dated tomorrow does not count yet.
    SleepChartsScreen* screen = open({record(0, usualNight()), record(-1, perfectNight())});
    ASSERT_EQ(entries(0), "Entries: 1");

    // Past midnight (or on waking) the cards move to the new day without any click.
    Clock::advance(hours(24));
    // Moving the clock tells the screen nothing by itself; check() makes the watcher look at the
    // day now instead of at its own time. Today becomes 6 March, the date of the second record, so
    // that one starts to count.
    screen->dayWatcher()->check();
    EXPECT_EQ(entries(0), "Entries: 2");
    QTest::mouseClick(choice(0, 30), Qt::LeftButton);
    EXPECT_EQ(entries(0), "Entries: 2");
    // Both nights lie in the 30 days, so this is the mean of 400 and 480 minutes.
    EXPECT_EQ(average(0), "Average: 7.3 h");

    screen->setRecords({});
    EXPECT_EQ(entries(0), "Entries: 0");
    EXPECT_EQ(area(0), "No data for this period yet");
    EXPECT_EQ(screen->period(0), 30) << "a reload keeps the chosen periods";
}

TEST_F(ChartsScreenTest, SwitchesLanguageInPlace) {
    SleepChartsScreen* screen = open({record(0, usualNight()), record(1, perfectNight())});
    QTest::mouseClick(choice(0, 30), Qt::LeftButton);

    AppLanguageManager::setLanguage(AppLanguage::heb);
    // Lets the change of language reach the widgets before their texts and direction are read.
    testing::processEvents();
    EXPECT_EQ(screen->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(find<QLabel>(screen, "chartsHeading")->text(), "גרפי שינה");
    EXPECT_EQ(choice(0, 30)->text(), "30 ימים");
    EXPECT_EQ(screen->period(0), 30) << "the chosen period survives";
    EXPECT_EQ(average(0), "ממוצע: 7.3 שעות");
    // A rating average stays one left-to-right piece inside the right-to-left line.
    EXPECT_EQ(average(2), QString("ממוצע: ") + QChar(0x2066) + "5 /5" + QChar(0x2069));

    AppLanguageManager::setLanguage(AppLanguage::rus);
    testing::processEvents();
    // The way back is checked too: after Hebrew the mirrored layout must be undone, not only set.
    EXPECT_EQ(screen->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(average(3), "Среднее: 10 мин");
    EXPECT_EQ(entries(3), "Записей: 2");
    EXPECT_EQ(choice(3, 7)->text(), "7 дней");
}

}  // namespace
}  // namespace velmoria

namespace velmoria {
namespace {

TEST_F(ChartsScreenTest, WeekCardComparesTheLastSevenDaysWithTheSevenBefore) {
    auto text = [this](const char* name, int measure) {
        return find<QLabel>(app.get(), QString("%1%2").arg(name).arg(measure))->text();
    };
    auto few = [this] { return find<QLabel>(app.get(), "weekCompareFew"); };

    // Two usual nights the week before (days 7 to 13 back), two perfect ones in the last seven.
    SleepChartsScreen* screen =
        open({record(13, usualNight()), record(7, usualNight()), record(6, perfectNight()),
              record(0, perfectNight()), record(14, perfectNight())});
    EXPECT_TRUE(few()->isHidden());
    const std::vector<std::array<QString, 3>> expected = {
        {"6 h 40 min", "8 h", "\u2191 1 h 20 min"}, {"7 h 45 min", "8 h", "\u2191 15 min"},
        {"86.0%", "100.0%", "\u2191 14.0 pp"},      {"20 min", "0 min", "\u2193 20 min"},
        {"30 min", "0 min", "\u2193 30 min"},
    };
    for (int measure = 0; measure < WeekCompareCard::measureCount; ++measure) {
        const auto& row = expected[static_cast<size_t>(measure)];
        EXPECT_EQ(text("weekCompareBefore", measure), row[0]) << measure;
        EXPECT_EQ(text("weekCompareLast", measure), row[1]) << measure;
        EXPECT_EQ(text("weekCompareChange", measure), row[2]) << measure;
    }
    // Under the table: the card's efficiency is over the week, the chart's a mean of nights.
    auto* note = find<QLabel>(app.get(), "weekCompareEfficiencyNote");
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(),
              "Efficiency here is the week's total sleep divided by its time in bed. "
              "The efficiency chart below averages the nights.");
    // The nights without an entry stay missing, and the card says how many nights it averaged.
    EXPECT_EQ(find<QLabel>(app.get(), "weekCompareNights")->text(),
              "Averages of the recorded nights only: 2 of 7 the week before, 2 of 7 these days.");
    auto* card = find<QWidget>(app.get(), "weekCompareCard");
    EXPECT_EQ(card->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    EXPECT_TRUE(card->accessibleDescription().contains("Total sleep: Week before 6 h 40 min"));

    // One diary in the last week is too few to compare.
    screen->setRecords(
        {record(13, usualNight()), record(7, usualNight()), record(0, perfectNight())});
    EXPECT_FALSE(few()->isHidden());
    EXPECT_EQ(few()->text(),
              "To compare, each of the two weeks needs at least two completed diaries.");
    EXPECT_TRUE(card->accessibleDescription().contains(few()->text()));
    EXPECT_TRUE(note->isHidden());
    EXPECT_TRUE(find<QLabel>(app.get(), "weekCompareWindow")->isHidden()) << "no sleep window";
}

TEST(WeekCompareChangeTest, ChangesAreColouredByWhatTheyMeanForTheSleep) {
    AppLanguageManager::setLanguage(AppLanguage::eng);
    using Tone = WeekCompareCard::Tone;
    enum { totalSleep, timeInBed, efficiency, latency, awake };
    struct Case {
        int measure;
        double before;
        double last;
        Tone tone;
        const char* text;
    };
    const std::vector<Case> cases = {
        {totalSleep, 400, 385, Tone::worse, "\u2193 15 min"},
        {totalSleep, 385, 400, Tone::better, "\u2191 15 min"},
        {timeInBed, 480, 450, Tone::neutral, "\u2193 30 min"},
        {timeInBed, 450, 480, Tone::neutral, "\u2191 30 min"},
        {efficiency, 80.0, 85.3, Tone::better, "\u2191 5.3 pp"},
        {efficiency, 85.3, 80.0, Tone::worse, "\u2193 5.3 pp"},
        {latency, 30, 20, Tone::better, "\u2193 10 min"},
        {latency, 20, 30, Tone::worse, "\u2191 10 min"},
        {awake, 10, 40, Tone::worse, "\u2191 30 min"},
        {awake, 40.2, 40.4, Tone::neutral, "= 0 min"},
        // The change is the difference of the values as shown: 7 h 0 min to 6 h 13 min is 47
        // min less, though the unrounded weeks lie 47.8 min apart.
        {totalSleep, 420.4, 372.6, Tone::worse, "\u2193 47 min"},
        {awake, 40.4, 40.6, Tone::worse, "\u2191 1 min"},
        // 80.04% and 85.36% show as 80.0% and 85.4%: 5.4 points, not the raw 5.3.
        {efficiency, 80.04, 85.36, Tone::better, "\u2191 5.4 pp"},
    };
    auto block = [](int measure, double value) {
        SleepSummaryBlock result;
        std::array<std::optional<double>*, 5> fields = {&result.totalSleep, &result.timeInBed,
                                                        &result.efficiency, &result.latency,
                                                        &result.awake};
        *fields[static_cast<size_t>(measure)] = value;
        return result;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SleepSummaryBlock before = block(c.measure, c.before);
        SleepSummaryBlock last = block(c.measure, c.last);
        EXPECT_EQ(WeekCompareCard::changeTone(c.measure, before, last), c.tone);
        EXPECT_EQ(WeekCompareCard::changeText(c.measure, before, last), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(WeekCompareCard::changeTone(totalSleep, {}, block(totalSleep, 400)), Tone::neutral);
    EXPECT_NE(WeekCompareCard::toneColor(Tone::better), WeekCompareCard::toneColor(Tone::worse));

    // A change of efficiency in each language's own percentage points.
    SleepSummaryBlock before = block(efficiency, 80.0);
    SleepSummaryBlock last = block(efficiency, 85.3);
    AppLanguageManager::setLanguage(AppLanguage::rus);
    EXPECT_EQ(WeekCompareCard::changeText(efficiency, before, last), "\u2191 5,3 п. п.");
    AppLanguageManager::setLanguage(AppLanguage::heb);
    EXPECT_EQ(WeekCompareCard::changeText(efficiency, before, last), "\u2191 5.3 נק׳ אחוז");
    AppLanguageManager::setLanguage(AppLanguage::eng);
}

TEST_F(ChartsScreenTest, WeekCardSaysHowTheLastWeekKeptToTheSleepWindow) {
    // Window 23:30-06:45. The usual night goes to bed 30 minutes early; the later one keeps to
    // it; the night before the window began is not judged.
    SleepWindow::addPeriod(store(), {Day{sys_days(today) - days(5)}, 23 * 60 + 30, 6 * 60 + 45});
    Json later = usualNight();
    later["0"] = "23:40";
    open({record(6, usualNight()), record(1, usualNight()), record(0, later)});
    auto* lines = find<QLabel>(app.get(), "weekCompareWindow");
    EXPECT_FALSE(lines->isHidden());
    const QStringList shown = lines->text().split(QLatin1Char('\n'));
    ASSERT_EQ(shown.size(), 4) << lines->text().toStdString();
    EXPECT_EQ(shown[0], QStringLiteral("Sleep window 23:30\u201306:45"));
    EXPECT_EQ(shown[1], QStringLiteral("Within the window: 1 of 2 nights (15 min tolerance)"));
    // Three nights of the week are fewer than the standing rule needs.
    EXPECT_EQ(shown[2], QStringLiteral("3 of 7 nights: too few for advice"));
    EXPECT_TRUE(shown[3].startsWith(QStringLiteral("Rule: widen ≥ 90%"))) << shown[3].toStdString();
    EXPECT_TRUE(find<QWidget>(app.get(), "weekCompareCard")
                    ->accessibleDescription()
                    .contains(QStringLiteral("Within the window: 1 of 2 nights")));
    // The therapist's own rule reaches the card at once.
    TitrationRule rule;
    rule.setOn = today;
    rule.nightsNeeded = 3;
    models().sleepWindow.addRule(rule);
    const QStringList advised = lines->text().split(QLatin1Char('\n'));
    ASSERT_EQ(advised.size(), 5) << lines->text().toStdString();
    EXPECT_TRUE(advised[2].startsWith(QStringLiteral("Efficiency "))) << advised[2].toStdString();
    EXPECT_TRUE(advised[3].endsWith(QStringLiteral("at least 3 nights")));
}

// The pattern card walks the last 14 nights from the keyboard and speaks each row, an empty one
// with its date (a draft too); it counts only the recorded nights.
TEST_F(ChartsScreenTest, PatternRowsAreWalkedAndSpoken) {
    Json exceeding = usualNight();
    exceeding["4"] = "900";
    open({record(0, usualNight()), record(1, exceeding), record(3, usualNight(), false)});
    auto* pattern = find<QWidget>(app.get(), "patternArea");
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(pattern);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->role(), QAccessible::Chart);
    ASSERT_EQ(chart->childCount(), 14);
    EXPECT_EQ(chart->child(13)->text(QAccessible::Name),
              QStringLiteral("5 March: in bed 23:00 to 06:45, asleep after 20 min, 1 awakening, "
                             "30 min awake, quality 4/5"));
    EXPECT_TRUE(chart->child(12)
                    ->text(QAccessible::Name)
                    .endsWith(QStringLiteral("answers add up to more than the night")));
    EXPECT_EQ(chart->child(10)->text(QAccessible::Name), QStringLiteral("2 March: no entry"));
    EXPECT_EQ(find<QLabel>(app.get(), "patternRecorded")->text(),
              QStringLiteral("Recorded nights: 2 of 14"));

    pattern->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(chart->focusChild()->text(QAccessible::Name),
              chart->child(13)->text(QAccessible::Name));
    QTest::keyClick(pattern, Qt::Key_Up);
    EXPECT_EQ(chart->focusChild()->text(QAccessible::Name),
              chart->child(12)->text(QAccessible::Name));
    QTest::keyClick(pattern, Qt::Key_Home);
    EXPECT_EQ(chart->focusChild()->text(QAccessible::Name),
              QStringLiteral("21 February: no entry"));
}

}  // namespace
}  // namespace velmoria
