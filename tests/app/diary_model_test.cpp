// The diary model: changes reach the store before anyone hears of them, refused ones change
// nothing, and the read behind the splash gives the same diary as a read on the spot.
#include <QObject>

#include "app/models/diary_model.h"
#include "core/diary/clock.h"
#include "core/storage/sleep_diary_store.h"
#include "sample_records.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

using namespace std::chrono;

Day sampleDay(int index) {
    return Day{sys_days(year{1980} / 1 / 1) + days(index)};
}

DiaryEntry entryOf(int index) {
    return DiaryEntry::read(sampleRecord(index).dump(), DiaryDateTime::startOf(sampleDay(index)));
}

class DiaryModelTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        for (int index : {1, 2}) {
            store().write(SleepDiaryStore::keyForDay(sampleDay(index)), sampleRecord(index).dump());
        }
        initializeSettings();
        QObject::connect(&model(), &DiaryModel::changed, &listener,
                         [this](const std::vector<Day>& days) { announced.push_back(days); });
    }

    DiaryModel& model() { return models().diary; }

    // The model's records, as whole records, against a fresh read of the store.
    void expectInStepWithTheStore() {
        EXPECT_EQ(model().records().decoded(), SleepDiaryStore::load(store()));
    }

    QObject listener;
    std::vector<std::vector<Day>> announced;
};

TEST_F(DiaryModelTest, ChangesAreStoredThenAnnounced) {
    ASSERT_EQ(model().records().size(), 2);
    // Whoever hears of a change finds it in the store already.
    bool storedWhenHeard = false;
    QObject::connect(&model(), &DiaryModel::changed, &listener, [this, &storedWhenHeard] {
        storedWhenHeard = store().read(SleepDiaryStore::keyForDay(sampleDay(3))).has_value();
    });

    model().save(sampleDay(3), entryOf(3));
    EXPECT_TRUE(storedWhenHeard);
    EXPECT_TRUE(model().removeDay(sampleDay(1)));
    EXPECT_EQ(model().mergeMissing({sampleRecord(4), sampleRecord(2)}).computerAdded, 1);

    EXPECT_EQ(announced,
              (std::vector<std::vector<Day>>{{sampleDay(3)}, {sampleDay(1)}, {sampleDay(4)}}));
    expectInStepWithTheStore();
}

// Saving notes when a day's entry was begun and finished; a record that was there before (from
// the phone, or older than the note) gets no times it never had, and deleting forgets them.
TEST_F(DiaryModelTest, SavesNoteWhenEachEntryWasWritten) {
    const Day day = sampleDay(10);
    DiaryEntry entry = DiaryEntry::read(std::nullopt, DiaryDateTime::startOf(day));
    entry.accept("23:00");
    model().save(day, entry);
    auto begun = model().entryTimes(day);
    ASSERT_TRUE(begun);
    EXPECT_EQ(begun->firstWritten->calendarDay(), Clock::today());
    EXPECT_FALSE(begun->finished);
    EXPECT_EQ(model().lateDays(day, day), (std::map<Day, int>{}));
    for (const char* answer : {"20", "1", "06:30", "30", "15", "4", "—", "3", "—"}) {
        entry.accept(answer);
    }
    ASSERT_TRUE(entry.finished);
    model().save(day, entry);
    EXPECT_TRUE(model().entryTimes(day)->finished);
    const int late = static_cast<int>((sys_days(Clock::today()) - sys_days(day)).count());
    EXPECT_EQ(model().lateDays(day, day), (std::map<Day, int>{{day, late}}));

    // Sample 1 was stored before this run: an edit gives it no times.
    model().save(sampleDay(1), entryOf(1));
    EXPECT_FALSE(model().entryTimes(sampleDay(1)));

    ASSERT_TRUE(model().removeDay(day));
    EXPECT_FALSE(model().entryTimes(day));
}

TEST_F(DiaryModelTest, RefusedChangesLeaveTheDiaryAsItWas) {
    const std::vector<Json> before = model().records().decoded();
    refuseWrites();

    EXPECT_THROW(model().save(sampleDay(3), entryOf(3)), StateError);
    EXPECT_FALSE(model().removeDay(sampleDay(1)));
    EXPECT_THROW(model().mergeMissing({sampleRecord(5)}), StateError);

    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(model().records().decoded(), before);
    expectInStepWithTheStore();
}

// The start-up read runs on its own connection; a change made before it is taken is not lost.
TEST_F(DiaryModelTest, TheReadBehindTheSplashMissesNothing) {
    forgetModels();
    model().loadInBackground();
    model().save(sampleDay(6), entryOf(6));
    expectInStepWithTheStore();
    EXPECT_EQ(model().records().size(), 3);

    forgetModels();
    model().loadInBackground();
    ASSERT_TRUE(waitUntil([this] { return model().records().size() == 3; }));
    expectInStepWithTheStore();
}

}  // namespace
}  // namespace velmoria::testing
