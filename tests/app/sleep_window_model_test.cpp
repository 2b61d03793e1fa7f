// The sleep window model: a change reaches the store before anyone hears of it and a refused one
// changes nothing; the home's cards and the charts' week lines follow a new window by themselves.
#include <QLabel>
#include <functional>

#include "app/charts/sleep_charts_screen.h"
#include "app/home/home_card_list.h"
#include "app/home/home_feed.h"
#include "app/models/sleep_window_model.h"
#include "core/sleep_window/sleep_window.h"
#include "home_test_support.h"

namespace velmoria::testing {
namespace {

using namespace std::chrono;

// Checks that the sleep window model writes a change to the store before it signals it, and that a
// refused change leaves model, store and listeners untouched. The fixture puts one period in the
// store, then records what the store holds at the moment of each signal, so a signal sent too
// early would show the old content. Further tests follow a new window into the home cards and the
// week line of the charts, and show a home built on models of another store.
const SleepWindowPeriod earlier{Day{year{2024} / 2 / 1}, 23 * 60, 6 * 60};
// Times are minutes after midnight: 23 * 60 + 30 is 23:30 and 6 * 60 + 30 is 06:30 the next
// morning.
const SleepWindowPeriod later{Day{year{2024} / 3 / 1}, 23 * 60 + 30, 6 * 60 + 30};

SleepWindowOptions reminding() {
    SleepWindowOptions options;
    options.eveningReminder = true;
    options.eveningLead = 30;
    return options;
}

class SleepWindowModelTest : public HomeTest {
  protected:
    void SetUp() override {
        HomeTest::SetUp();
        // Written straight to the store and before the connections below, so this period is not
        // among the changes heard.
        SleepWindow::addPeriod(store(), earlier);
        // What the store held each time the model announced a change.
        SleepWindowModel& model = models().sleepWindow;
        QObject::connect(&model, &SleepWindowModel::periodsChanged, &listener,
                         [this] { heardPeriods.push_back(SleepWindow::periods(store())); });
        QObject::connect(&model, &SleepWindowModel::optionsChanged, &listener,
                         [this] { heardOptions.push_back(SleepWindow::options(store())); });
    }

    // The context object of both connections: they end when it is destroyed, and their lambdas
    // write to this fixture.
    QObject listener;
    std::vector<std::vector<SleepWindowPeriod>> heardPeriods;
    std::vector<SleepWindowOptions> heardOptions;
};

TEST_F(SleepWindowModelTest, ChangesAreStoredThenAnnounced) {
    SleepWindowModel& model = models().sleepWindow;
    ASSERT_EQ(model.periods(), std::vector{earlier});

    model.addPeriod(later);
    model.setOptions(reminding());

    // One announcement, with the new period already stored; had the signal come before the write,
    // this would hold only `earlier`.
    EXPECT_EQ(heardPeriods, (std::vector<std::vector<SleepWindowPeriod>>{{earlier, later}}));
    EXPECT_EQ(heardOptions, std::vector{reminding()});
    EXPECT_EQ(model.periods(), (std::vector{earlier, later}));
    EXPECT_EQ(model.options(), reminding());
}

TEST_F(SleepWindowModelTest, ARefusedChangeAnnouncesNothingAndKeepsTheWindow) {
    SleepWindowModel& model = models().sleepWindow;
    ASSERT_EQ(model.periods(), std::vector{earlier});
    SleepWindowOptions outOfRange = reminding();
    // One past the largest offset, the nearest value that must be refused.
    outOfRange.eveningLead = SleepWindow::maxReminderOffset + 1;
    struct Case {
        const char* name;
        bool refuseWrites;
        std::function<void(SleepWindowModel&)> change;
    };
    // The invalid values come first, while the store still takes writes, so their exceptions can
    // only be about the values. The last two are valid and fail because of the store alone.
    const Case cases[] = {
        {"invalid period", false,
         [](auto& m) {
             // Bedtime and rise are both 01:00, a window of no length.
             m.addPeriod({later.start, 60, 60});
         }},
        {"invalid options", false, [&](auto& m) { m.setOptions(outOfRange); }},
        {"period refused by the store", true, [](auto& m) { m.addPeriod(later); }},
        {"options refused by the store", true, [](auto& m) { m.setOptions(reminding()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refuseWrites) {
            refuseWrites();
        }
        EXPECT_ANY_THROW(c.change(model));
        EXPECT_EQ(model.periods(), std::vector{earlier});
        EXPECT_EQ(model.options(), SleepWindowOptions{});
    }
    EXPECT_TRUE(heardPeriods.empty());
    EXPECT_TRUE(heardOptions.empty());
    // Reads the store itself, since the model could show the old window while the store held a new
    // one.
    EXPECT_EQ(SleepWindow::periods(store()), std::vector{earlier});
}

// Finished nights are judged against the window of their evening: a new window redraws them.
TEST_F(SleepWindowModelTest, TheCardsAndTheWeekLinesFollowANewWindow) {
    put(store(), finishedRecord(ymd(2024, 3, 5)));
    showHome();
    HomeCardList* cards = home->feed()->cards();
    ASSERT_EQ(cards->rowCount(), 1);
    const QString before = cards->factsAt(0).adherenceLine();
    auto* charts = new SleepChartsScreen(models().diary, models().sleepWindow);
    charts->setRecords({finishedRecord(ymd(2024, 3, 5))});
    // The home stays underneath, so its cards have to follow the new window while another screen
    // covers them.
    app->navigator()->push(charts);
    processEvents();
    const QString weekBefore = find<QLabel>(charts, "weekCompareWindow")->text();

    // Starts on 3 March, so the night of 5 March now falls under 21:00–04:00 instead of
    // 23:00–06:00, and its bedtime becomes late. No events are processed before the checks: both
    // screens must have followed by the time this call returns.
    models().sleepWindow.addPeriod({ymd(2024, 3, 3), 21 * 60, 4 * 60});

    EXPECT_NE(cards->factsAt(0).adherenceLine(), before);
    EXPECT_TRUE(cards->factsAt(0).adherenceLine().contains(QStringLiteral("late")));
    EXPECT_NE(find<QLabel>(charts, "weekCompareWindow")->text(), weekBefore);
    EXPECT_TRUE(find<QLabel>(charts, "weekCompareWindow")->text().contains("21:00"));
}

// A screen made on models of another store shows that store's diary, not the program's.
TEST_F(SleepWindowModelTest, AHomeOnModelsOfItsOwnShowsTheirStore) {
    put(store(), finishedRecord(ymd(2024, 3, 1)));
    TempDir otherDir;
    SqliteKeyValueStore other(otherDir.file("other.db"));
    put(other, finishedRecord(ymd(2024, 3, 2)));
    put(other, finishedRecord(ymd(2024, 3, 3)));
    SleepWindow::addPeriod(other, {ymd(2024, 3, 1), 21 * 60, 4 * 60});
    // The models are locals and end with the test body, before the fixture's TearDown(), which is
    // why the app is reset by hand at the end.
    DiaryModel diary(other);
    SleepWindowModel sleepWindow(other);

    showHome(AppModels{diary, sleepWindow});
    HomeCardList* cards = home->feed()->cards();
    // The program's store has one night and the other has two, so the count alone tells which
    // diary is shown. The newest night comes first.
    ASSERT_EQ(cards->rowCount(), 2);
    EXPECT_EQ(cards->factsAt(0).day, ymd(2024, 3, 3));
    EXPECT_TRUE(cards->factsAt(0).adherenceLine().contains(QStringLiteral("late")));
    app.reset();  // the screens go before the models
}

}  // namespace
}  // namespace velmoria::testing
