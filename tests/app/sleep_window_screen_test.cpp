// The sleep window screen from the profile: a new window from the wheels and the date picker,
// its history, a refused store, the reminder options with the login entry; and what the Feed
// cards, their summary and the week lines say about a night against its window.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/home/home_record_card.h"
#include "app/profile/profile_screen.h"
#include "app/sleep_window/autostart_entry.h"
#include "app/sleep_window/sleep_window_screen.h"
#include "app/sleep_window/sleep_window_texts.h"
#include "app/ui/compact_time_picker.h"
#include "app/ui/measure_text.h"
#include "app/ui/style.h"
#include "core/charts/sleep_week_summary.h"
#include "core/diary/diary_entry.h"
#include "core/storage/sleep_diary_store.h"
#include "ink.h"
#include "sample_records.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

using namespace std::chrono;

// Works the sleep window screen with simulated input and reads the outcome back from the store,
// the labels, the toast and the login entry, then checks the adherence texts line by line.
// SleepWindowScreenTest reaches the screen through the profile's card. AdherenceTextTest has no
// screen: it feeds records, periods and week figures made by hand to the text functions. In a
// SleepWindowPeriod the bed and rise times are minutes after midnight, so 23:30 is 1410.
Day dayOf(int y, unsigned m, unsigned d) {
    return Day{year{y}, month{m}, day{d}};
}

class SleepWindowScreenTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.file("config").string()));
        app = makeAppWithScreenBelow();
        // A stored window is announced to everything that shows records.
        QObject::connect(&models().sleepWindow, &SleepWindowModel::periodsChanged, &listener,
                         [this] { ++windowChanges; });
        auto* profile = new ProfileScreen(models());
        app->navigator()->push(profile);
        processEvents();
        QTest::mouseClick(find<QAbstractButton>(profile, "profileWindow"), Qt::LeftButton);
        processEvents();
        screen = qobject_cast<SleepWindowScreen*>(app->navigator()->current());
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        app.reset();
        qputenv("XDG_CONFIG_HOME", savedConfig);
        AppTest::TearDown();
    }

    // Moves a wheel column `rows` rows on, as a tap on that row does.
    void turn(const char* wheel, bool hours, int rows) {
        auto* picker = find<CompactTimePicker>(screen, wheel);
        WheelColumn* column = hours ? picker->hourColumn() : picker->minuteColumn();
        column->tapRow(column->selectedIndex() + rows);
        // The selection has to come to rest before the next turn adds to it or the window is
        // saved.
        ASSERT_TRUE(waitUntil([column] { return !column->isAnimating(); }));
    }

    // Clicks a check box on its box: a click beside a short text does not toggle it.
    void tick(QWidget* parent, const char* name) {
        auto* box = find<QCheckBox>(parent, name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        processEvents();
    }

    QString label(const char* name) const { return find<QLabel>(screen, name)->text(); }

    QByteArray savedConfig;
    std::unique_ptr<SleepDiaryApp> app;
    SleepWindowScreen* screen = nullptr;
    // Context of the connection made in SetUp. The lambda there captures the fixture, and the
    // connection ends with this object, so no later change calls into a destroyed test.
    QObject listener;
    int windowChanges = 0;
};

TEST_F(SleepWindowScreenTest, ANewWindowStartsAPeriodAndKeepsTheEarlierOnes) {
    EXPECT_EQ(label("windowCurrent"), "No sleep window set yet.");
    // One row of the minute wheel is 15 minutes, one row of the hour wheel an hour.
    turn("windowBedtime", false, 2);  // 23:00 -> 23:30
    turn("windowRise", true, 1);      // 06:00 -> 07:00
    ui::DatePicker::setNextAnswer(QDate(2024, 3, 1));
    QTest::mouseClick(find<QPushButton>(screen, "windowStart"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] { return find<QPushButton>(screen, "windowStart")->text() == "01.03.2024"; }));
    QTest::mouseClick(find<QPushButton>(screen, "windowSave"), Qt::LeftButton);
    processEvents();

    // Bed at minute 1410, up at minute 420: over midnight that is 1440 - 1410 + 420 = 450 minutes,
    // the 7 h 30 min shown below.
    const SleepWindowPeriod first{dayOf(2024, 3, 1), 23 * 60 + 30, 7 * 60};
    EXPECT_EQ(SleepWindow::periods(store()), std::vector{first});
    EXPECT_EQ(ui::Toast::currentText(), "Sleep window saved");
    EXPECT_EQ(windowChanges, 1);
    EXPECT_EQ(label("windowCurrent"),
              "Bed not before 23:30, up at 07:00\nFrom 01.03.2024 · 7 h 30 min in bed");

    // Narrowed from today on: the first window goes to the history.
    turn("windowBedtime", true, 1);  // 00:30
    ui::DatePicker::setNextAnswer(QDate(2024, 3, 5));
    QTest::mouseClick(find<QPushButton>(screen, "windowStart"), Qt::LeftButton);
    processEvents();
    QTest::mouseClick(find<QPushButton>(screen, "windowSave"), Qt::LeftButton);
    processEvents();
    ASSERT_EQ(SleepWindow::periods(store()).size(), 2u);
    // One row on from hour 23 is 00, which keeps the minutes and takes an hour off the night: 7 h
    // 30 min becomes 6 h 30 min.
    EXPECT_EQ(label("windowCurrent"),
              "Bed not before 00:30, up at 07:00\nFrom 05.03.2024 · 6 h 30 min in bed");
    EXPECT_EQ(label("windowHistory"), "01.03.2024   23:30–07:00");
    EXPECT_TRUE(find<QLabel>(screen, "windowHistory")->isVisible());
}

// The therapist's rule: set from the choices with the day it was set, kept with the earlier
// ones; a rule whose narrowing starts above its widening is refused and nothing is stored.
TEST_F(SleepWindowScreenTest, TheRuleIsSetWithItsDayAndKeepsItsHistory) {
    EXPECT_TRUE(
        label("ruleCurrent").endsWith("The standing rule: the therapist has not set one yet."));
    auto choose = [this](const char* name, int value) {
        auto* box = find<QComboBox>(screen, name);
        box->setCurrentIndex(box->findData(value));
    };
    auto saveRule = [this] {
        QTest::mouseClick(find<QPushButton>(screen, "ruleSave"), Qt::LeftButton);
        processEvents();
    };
    choose("ruleNarrowBelow", 90);
    choose("ruleWidenAt", 85);
    saveRule();
    EXPECT_TRUE(models().sleepWindow.rules().empty());
    EXPECT_FALSE(store().read(TitrationRules::key));

    choose("ruleNarrowBelow", 80);
    choose("ruleStep", 30);
    choose("ruleFloor", 270);
    choose("ruleNights", 7);
    choose("ruleMode", static_cast<int>(TitrationMode::compression));
    saveRule();
    ASSERT_EQ(models().sleepWindow.rules().size(), 1u);
    const TitrationRule first = models().sleepWindow.rules().front();
    EXPECT_EQ(first,
              (TitrationRule{Clock::today(), 85, 80, 30, 270, 7, TitrationMode::compression}));
    EXPECT_EQ(TitrationRules::history(store()), models().sleepWindow.rules());
    EXPECT_TRUE(label("ruleCurrent").endsWith("Set on 05.03.2024"));
    EXPECT_TRUE(label("ruleCurrent").startsWith("Rule (compression): widen ≥ 85%"));

    // A day later the standard step again: the first rule goes to the history.
    Clock::advance(std::chrono::hours(24));
    choose("ruleStep", 15);
    saveRule();
    ASSERT_EQ(models().sleepWindow.rules().size(), 2u);
    EXPECT_TRUE(label("ruleCurrent").endsWith("Set on 06.03.2024"));
    EXPECT_TRUE(label("ruleHistory").startsWith("05.03.2024: Rule (compression)"));
    EXPECT_TRUE(find<QLabel>(screen, "ruleHistory")->isVisible());
}

// With nights in the diary and no window yet, a first window is suggested and set only when it
// is accepted.
TEST_F(SleepWindowScreenTest, AFirstWindowIsSuggestedFromTheLastNights) {
    EXPECT_EQ(label("windowSuggestion"), "No recorded nights yet to suggest a window from.");
    EXPECT_FALSE(find<QPushButton>(screen, "windowSuggestionAccept")->isVisible());
    // Sleep of 400 minutes, up at 06:45: 6 h 45 min in bed, to the quarter hour.
    for (int back = 0; back < 3; ++back) {
        const Day day{sys_days(Clock::today()) - days(back)};
        store().write(SleepDiaryStore::keyForDay(day), finishedNight(day).dump());
    }
    models().diary.storeChanged();
    auto* again = new SleepWindowScreen(models().sleepWindow, &models().diary);
    app->navigator()->push(again);
    processEvents();
    EXPECT_EQ(find<QLabel>(again, "windowSuggestion")->text(),
              "00:00–06:45, 6 h 45 min in bed: the mean sleep (never less than the rule’s floor) "
              "up to the usual time out of bed, from 3 of the last 14 nights.");
    EXPECT_TRUE(models().sleepWindow.periods().empty());
    QTest::mouseClick(find<QPushButton>(again, "windowSuggestionAccept"), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(models().sleepWindow.periods(),
              (std::vector<SleepWindowPeriod>{{Clock::today(), 0, 6 * 60 + 45}}));
    EXPECT_FALSE(find<QLabel>(again, "windowSuggestion")->isVisible());
}

TEST_F(SleepWindowScreenTest, ARefusedStoreKeepsEverythingAsItWas) {
    refuseWrites();
    QTest::mouseClick(find<QPushButton>(screen, "windowSave"), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(ui::Toast::currentText(), ui::text("SAVE_ERROR"));
    EXPECT_EQ(windowChanges, 0);
    EXPECT_EQ(label("windowCurrent"), "No sleep window set yet.");

    tick(screen, "windowTray");
    // The click ticks the box, and the refusal has to take the tick back, so that the screen does
    // not show an option that was not stored.
    EXPECT_FALSE(find<QCheckBox>(screen, "windowTray")->isChecked());
    tick(screen, "windowLogin");
    EXPECT_FALSE(find<QCheckBox>(screen, "windowLogin")->isChecked());
    // The login entry follows the stored option, so a refused store leaves none behind.
    EXPECT_FALSE(AutostartEntry::exists());
}

TEST_F(SleepWindowScreenTest, OptionsAreStoredAndTheLoginEntryIsWrittenAndRemoved) {
    auto* lead = find<QComboBox>(screen, "windowEveningLead");
    EXPECT_FALSE(lead->isEnabled());
    tick(screen, "windowEvening");
    ASSERT_TRUE(lead->isEnabled());
    lead->setCurrentIndex(lead->findData(90));
    emit lead->activated(lead->currentIndex());
    EXPECT_EQ(lead->currentText(), "1 h 30 min before bedtime");

    tick(screen, "windowLogin");
    SleepWindowOptions stored = SleepWindow::options(store());
    EXPECT_TRUE(stored.eveningReminder);
    EXPECT_EQ(stored.eveningLead, 90);
    EXPECT_FALSE(stored.morningReminder);
    EXPECT_TRUE(stored.startAtLogin);
    ASSERT_TRUE(AutostartEntry::exists());
    QFile entry(AutostartEntry::path());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nExec=" + QCoreApplication::applicationFilePath().toUtf8() +
                              " --autostart\n"));
    entry.close();

    tick(screen, "windowLogin");
    EXPECT_FALSE(AutostartEntry::exists());
    EXPECT_FALSE(SleepWindow::options(store()).startAtLogin);

    // The screen opens again with what was stored.
    screen->finish();
    processEvents();
    auto* again = new SleepWindowScreen(models().sleepWindow);
    app->navigator()->push(again);
    processEvents();
    EXPECT_TRUE(find<QCheckBox>(again, "windowEvening")->isChecked());
    EXPECT_EQ(find<QComboBox>(again, "windowEveningLead")->currentData().toInt(), 90);
}

// Each option's text wraps inside the card in every language instead of running off its edge,
// and a click on the text ticks the box.
TEST_F(SleepWindowScreenTest, OptionTextsWrapInsideTheCardAndTickTheirBox) {
    screen->show();
    for (AppLanguage language : {AppLanguage::eng, AppLanguage::heb, AppLanguage::rus}) {
        AppLanguageManager::setLanguage(language);
        processEvents();
        for (const char* name : {"windowEvening", "windowMorning", "windowTray", "windowLogin"}) {
            SCOPED_TRACE(name);
            auto* box = find<QCheckBox>(screen, name);
            // A QCheckBox does not wrap its text, so the text is a label under the same parent.
            // findChild() is given no name, so that parent must hold no other label that could be
            // found instead.
            auto* text = box->parentWidget()->findChild<QLabel*>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(box->accessibleName(), text->text());
            const QRect onScreen(text->mapTo(screen, QPoint(0, 0)), text->size());
            EXPECT_GE(onScreen.left(), 0);
            EXPECT_LE(onScreen.right(), screen->width());
            // heightForWidth() is the height the text needs once wrapped at this width; a lower
            // label would cut off its last lines.
            EXPECT_GE(text->height(), text->heightForWidth(text->width()))
                << text->text().toStdString();
        }
    }
    AppLanguageManager::setLanguage(AppLanguage::eng);
    processEvents();

    auto* tray = find<QCheckBox>(screen, "windowTray");
    auto* text = tray->parentWidget()->findChild<QLabel*>();
    const bool before = tray->isChecked();
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() / 2, text->height() / 2));
    processEvents();
    EXPECT_NE(tray->isChecked(), before);
    EXPECT_EQ(SleepWindow::options(store()).keepInTray, tray->isChecked());
}

TEST(AutostartEntryText, PathsWithReservedCharactersAreQuoted) {
    struct Case {
        const char* path;
        const char* exec;
    };
    // A space or a dollar sign puts the path in quotes; a percent sign is only doubled, because it
    // starts a field code in Exec. Inside quotes the dollar sign takes a backslash, and the
    // escaping of string values in a desktop file doubles it, so the four backslashes of the C++
    // literal stand for two in the file.
    const Case cases[] = {
        {"/usr/bin/velmoria", "Exec=/usr/bin/velmoria --autostart\n"},
        {"/home/a b/velmoria", "Exec=\"/home/a b/velmoria\" --autostart\n"},
        {"/opt/50%/velmoria", "Exec=/opt/50%%/velmoria --autostart\n"},
        {"/opt/$x/velmoria", "Exec=\"/opt/\\\\$x/velmoria\" --autostart\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(AutostartEntry::content(QString::fromUtf8(c.path)).contains(c.exec));
    }
}

// A finished night of 5 March 2024 in bed at `bed`, awake at `wake`, up `riseDelay` later.
Json nightOf(const char* bed, const char* wake, int riseDelay) {
    DiaryEntry entry;
    entry.date = DiaryDateTime::startOf(dayOf(2024, 3, 5));
    // Keys are question numbers: 0 is the time in bed, 3 the waking time and 5 the minutes from
    // waking to getting up. The others are the same for every night built here.
    entry.answers = {{0, bed},  {1, "20"}, {2, "1"},
                     {3, wake}, {4, "10"}, {5, std::to_string(riseDelay)},
                     {6, "4"}};
    entry.step = 10;
    entry.finished = true;
    return entry.toRecord();
}

class AdherenceTextTest : public AppTest {};

TEST_F(AdherenceTextTest, CardsAndSummarySayHowTheNightKeptToItsWindow) {
    const std::vector periods = {SleepWindowPeriod{dayOf(2024, 3, 1), 23 * 60 + 30, 6 * 60}};
    struct Case {
        const char* bed;
        const char* wake;
        int riseDelay;
        const char* english;
    };
    // Against 23:30–06:00, up to 15 minutes either way is on time, the limit included: bed at
    // 23:15 and up at 06:10 + 5 = 06:15 both pass. Bed at 01:00 is counted over midnight as 90
    // minutes late, and waking at 07:00 with 15 minutes more makes 07:15, 75 minutes late.
    const Case cases[] = {
        {"22:50", "06:00", 0, "bed 40 min early · up on time"},
        {"23:40", "05:40", 0, "bed on time · up 20 min early"},
        {"01:00", "07:00", 15, "bed 1 h 30 min late · up 1 h 15 min late"},
        {"23:15", "06:10", 5, "bed on time · up on time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        auto facts =
            RecordCardFacts::of(nightOf(c.bed, c.wake, c.riseDelay), Clock::today(), periods);
        EXPECT_EQ(facts.adherenceLine(), c.english);
    }
    auto facts = RecordCardFacts::of(nightOf("22:50", "06:00", 0), Clock::today(), periods);
    EXPECT_TRUE(
        facts.summaryText().endsWith("\nSleep window 23:30–06:00: bed 40 min early · up on time"));
    // Without a window the card and the summary are as they always were.
    auto plain = RecordCardFacts::of(nightOf("22:50", "06:00", 0), Clock::today());
    EXPECT_TRUE(plain.adherenceLine().isEmpty());
    EXPECT_EQ(plain.summaryText().count('\n'), 1);

    AppSettings::initialize(store());
    AppSettings::setLanguage(AppLanguage::rus);
    // These facts were built while the language was English, so the line has to be worded when it
    // is asked for, not when the facts are made.
    EXPECT_EQ(facts.adherenceLine(), "в постель на 40 мин раньше · подъём вовремя");
    AppSettings::setLanguage(AppLanguage::heb);
    EXPECT_EQ(facts.adherenceLine(), "למיטה 40 דק׳ מוקדם יותר · קימה בזמן");
}

// The longest line, in Russian, in the smallest window: it wraps at its separator and the card
// grows by that line instead of cutting it; a wide window keeps one line.
TEST_F(AdherenceTextTest, ALongCardLineWrapsInANarrowWindowInsteadOfBeingCut) {
    const std::vector periods = {SleepWindowPeriod{dayOf(2024, 3, 1), 23 * 60 + 30, 6 * 60}};
    AppSettings::initialize(store());
    AppSettings::setLanguage(AppLanguage::rus);
    auto facts = RecordCardFacts::of(nightOf("01:00", "07:00", 15), Clock::today(), periods);
    ASSERT_EQ(facts.adherenceLine(), "в постель на 1 ч 30 мин позже · подъём на 1 ч 15 мин позже");
    const bool face = true;
    EXPECT_EQ(RecordCardPainter::rowHeight(facts, 1200), RecordCardPainter::rowHeight(face, true));
    const int narrow = RecordCardPainter::rowHeight(facts, 300);
    EXPECT_EQ(narrow, RecordCardPainter::rowHeight(face, true, 2));

    // Every line painted within the card: the text's ink stays inside the row.
    QImage row(300, narrow, QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::white);
    {
        QPainter painter(&row);
        RecordCardPainter::paint(painter, row.rect(), facts, Qt::LeftToRight, std::nullopt, false);
    }
    const QRect ink = inkBounds(row, row.rect(), [](const QColor& c) {
        return c.blue() > c.red() + 20 && c.value() < 200;  // the adherence line's blue grey
    });
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.right(), 300 - RecordCardPainter::sideMargin);
    EXPECT_GT(ink.height(), 20);  // two lines of it
}

// A whole week of the summary with `diaries` recorded nights at `efficiency`.
SleepSummaryBlock weekOf(std::optional<double> efficiency, int diaries = 6) {
    SleepSummaryBlock week;
    week.first = dayOf(2024, 3, 1);
    week.last = dayOf(2024, 3, 7);
    week.diaries = diaries;
    week.efficiency = efficiency;
    week.totalSleep = 330;
    return week;
}

TEST_F(AdherenceTextTest, WeekLinesStateTheToleranceAndTheRuleThatGaveTheAdvice) {
    WeekAdherence week;
    week.period = SleepWindowPeriod{dayOf(2024, 3, 1), 23 * 60 + 30, 6 * 60};
    week.windows = {{*week.period, 6}};
    week.nights = 6;
    week.within = 4;
    const TitrationRule standard;
    EXPECT_EQ(weekWindowLines(week, weekOf(91.24), standard),
              (QStringList{"Sleep window 23:30–06:00",
                           "Within the window: 4 of 6 nights (15 min tolerance)",
                           "Efficiency 91.2%: window could widen by 15 min",
                           "Rule: widen ≥ 90%, narrow < 85%, 15 min steps, not below 5 h, at "
                           "least 5 nights",
                           "Information for the talk with your therapist, not an instruction."}));
    EXPECT_EQ(weekWindowLines(week, std::nullopt, standard).size(), 2);
    EXPECT_EQ(weekWindowLines(week, weekOf(std::nullopt), standard).size(), 2);
    EXPECT_TRUE(weekWindowLines(WeekAdherence{}, weekOf(80.0), standard).isEmpty());
    // Fewer recorded nights than the rule needs: no advice, and the rule says why.
    EXPECT_EQ(weekWindowLines(week, weekOf(95.0, 4), standard).mid(2),
              (QStringList{"4 of 7 nights: too few for advice",
                           "Rule: widen ≥ 90%, narrow < 85%, 15 min steps, not below 5 h, at "
                           "least 5 nights"}));

    // The rule takes the efficiency as it is; the line writes the table's one-decimal figure.
    struct Case {
        double efficiency;
        const char* line;
    };
    const std::vector<Case> cases = {
        {84.9, "Efficiency 84.9%: window could narrow by 15 min"},
        {85.0, "Efficiency 85.0%: keep the window"},
        {89.9, "Efficiency 89.9%: keep the window"},
        {90.0, "Efficiency 90.0%: window could widen by 15 min"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weekWindowLines(week, weekOf(c.efficiency), standard).value(2),
                  QString::fromUtf8(c.line));
    }
    // The therapist's own rule, and compression that stops at the week's sleep (330 min).
    const TitrationRule strict{dayOf(2024, 3, 1), 85, 80, 30, 270, 7, TitrationMode::restriction};
    EXPECT_EQ(weekWindowLines(week, weekOf(79.0, 7), strict).mid(2, 2),
              (QStringList{"Efficiency 79.0%: window could narrow by 30 min",
                           "Rule: widen ≥ 85%, narrow < 80%, 30 min steps, not below 4 h 30 min, "
                           "at least 7 nights"}));
    TitrationRule compressed;
    compressed.mode = TitrationMode::compression;
    compressed.nightsNeeded = 1;
    week.period = SleepWindowPeriod{dayOf(2024, 3, 1), 0, 5 * 60 + 30};
    EXPECT_EQ(weekWindowLines(week, weekOf(70.0), compressed).mid(2, 2),
              (QStringList{"Efficiency 70.0%: keep the window: it is down to the week’s mean "
                           "sleep",
                           "Rule (compression): widen ≥ 90%, narrow < 85% toward the mean sleep, "
                           "15 min steps, not below 5 h, at least 1 night"}));

    // The window changed during the week: each window with its nights, the rule on the latest.
    const SleepWindowPeriod earlier{dayOf(2024, 3, 1), 23 * 60 + 30, 6 * 60 + 30};
    const SleepWindowPeriod later{dayOf(2024, 3, 4), 0, 6 * 60};
    WeekAdherence changed;
    changed.period = later;
    changed.windows = {{earlier, 3}, {later, 4}};
    changed.nights = 7;
    changed.within = 5;
    QStringList lines = weekWindowLines(changed, weekOf(80.0), standard);
    EXPECT_EQ(lines.value(0), "Sleep windows: 23:30–06:30, 3 nights; 00:00–06:00, 4 nights");
    // The rule is worked out on the latest window: at 5 hours it is at its floor, though the
    // earlier window of 7 hours could narrow.
    changed.period = SleepWindowPeriod{dayOf(2024, 3, 4), 0, 5 * 60};
    changed.windows.back().period = *changed.period;
    EXPECT_EQ(weekWindowLines(changed, weekOf(80.0), standard).value(2),
              "Efficiency 80.0%: keep the window: it is at its minimum of 5 h");

    AppLanguageManager::setLanguage(AppLanguage::rus);
    EXPECT_EQ(titrationRuleText(standard),
              "Правило: расширять при ≥ 90\u00A0%, сужать при < 85\u00A0%, шаг 15 мин, не меньше "
              "5 ч, нужно хотя бы 5 ночей");
    changed.windows = {{earlier, 1}, {later, 2}, {later, 5}, {later, 11}, {later, 22}};
    EXPECT_EQ(weekWindowLines(changed, std::nullopt, standard).value(0),
              "Окна сна: 23:30–06:30, 1 ночь; 00:00–06:00, 2 ночи; 00:00–06:00, 5 ночей; "
              "00:00–06:00, 11 ночей; 00:00–06:00, 22 ночи");
    AppLanguageManager::setLanguage(AppLanguage::heb);
    changed.windows = {{earlier, 1}, {later, 6}};
    const QString lri(QChar(0x2066));
    const QString pdi(QChar(0x2069));
    EXPECT_EQ(weekWindowLines(changed, std::nullopt, standard).value(0),
              "חלונות שינה: " + lri + "23:30–06:30" + pdi + ", לילה אחד; " + lri + "00:00–06:00" +
                  pdi + ", 6 לילות");
    AppLanguageManager::setLanguage(AppLanguage::eng);
}

}  // namespace
}  // namespace velmoria::testing
