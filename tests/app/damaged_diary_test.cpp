/*
 * Runs the diary against a real SQLite file with one damaged b-tree page, through the home screen,
 * the diary model and the chat screen. Each test starts with damage(), which fills the store,
 * breaks the file, reopens it and looks for a day that no longer reads; the screens and the model
 * come after that. The tests share todayText, read before the damage, as the measure of what must
 * survive, and unreadDay as a day known to be lost.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/chat/sleep_chat_screen.h"
#include "app/home/home_bars.h"
#include "app/ui/dialog.h"
#include "damaged_store.h"
#include "home_test_support.h"
#include "sample_records.h"

namespace velmoria {
namespace {

using testing::damageLeafPage;
using testing::finishedRecord;
using testing::put;
using testing::sampleRecord;
using testing::ymd;

const Day today = ymd(2024, 3, 5);
constexpr int oldRecords = 600;

// 600 finished records and today's, on a real file with one leaf page of a b-tree damaged:
// the table's (a day's value no longer reads) or the key index's (the keys no longer list).
class DamagedDiaryTest : public testing::HomeTest {
  protected:
    // The tree is named as SQLite names it: "kv" is the table, "sqlite_autoindex_kv_1" the index
    // behind its key. A read by key goes through the index first, so damage to either can make a
    // day unreadable.
    void damage(const std::string& tree) {
        store().batch([&] {
            for (int i = 0; i < oldRecords; ++i) {
                put(store(), sampleRecord(i));
            }
            put(store(), finishedRecord(today));
        });
        todayText = *store().read(SleepDiaryStore::keyForDay(today));
        // The connection has to be closed before the file is changed underneath it. The new one
        // starts with no cached pages, so its reads meet the damage.
        kv.reset();
        damageLeafPage(dir.file("velmoria.db"), tree);
        kv = std::make_unique<SqliteKeyValueStore>(dir.file("velmoria.db"));
        for (int i = 0; i < oldRecords && !unreadDay; ++i) {
            Day day = *SleepDiaryStore::recordDay(sampleRecord(i));
            try {
                store().read(SleepDiaryStore::keyForDay(day));
            } catch (const StateError&) {
                // Which days sat on the damaged page is not known beforehand, so the samples are
                // tried in turn until one throws. A day that is merely absent would not do.
                unreadDay = day;
            }
        }
        ASSERT_TRUE(unreadDay.has_value());
    }

    // The events are run after the click so that whatever it opens is there when the test looks.
    void pressRound() {
        QWidget* round = home->roundButton();
        QTest::mouseClick(round, Qt::LeftButton, {}, round->rect().center());
        testing::processEvents();
    }

    std::string todayText;
    std::optional<Day> unreadDay;
};

TEST_F(DamagedDiaryTest, TheHomeSaysTheDiaryIsIncompleteAndTodayStillOpensForEditing) {
    damage("kv");
    showHome();
    ui::Dialog* told = ui::Dialog::current();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->title(), "The diary could not be read completely");
    EXPECT_NE(told->text().indexOf("backup"), -1) << told->text().toStdString();
    EXPECT_EQ(told->buttonTexts(), (QStringList{"Close", "Try again"}));
    // What reads is shown, today's record among it.
    EXPECT_GT(home->records().size(), 1u);
    // 601 records were written, 600 samples and today's, so a count of 601 would mean that nothing
    // was lost.
    EXPECT_LT(home->records().size(), static_cast<size_t>(oldRecords + 1));

    // Trying again reads the same damage and says so again.
    told->clickButton(1);
    testing::processEvents();
    // The dialog is asked for again, since the one that was clicked may be gone by now.
    ASSERT_NE(ui::Dialog::current(), nullptr);
    EXPECT_EQ(ui::Dialog::current()->title(), "The diary could not be read completely");
    ui::Dialog::current()->clickButton(0);
    testing::processEvents();

    pressRound();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].edit);
    // The whole diary is refused to what needs all of it.
    EXPECT_THROW(models().diary.records(), StateError);
}

TEST_F(DamagedDiaryTest, WithTheKeysUnlistedTheConversationStillFindsTodaysRecord) {
    damage("sqlite_autoindex_kv_1");
    DiaryModel& diary = models().diary;
    EXPECT_FALSE(diary.readCompletely());
    EXPECT_EQ(diary.storedText(today), todayText);
    EXPECT_TRUE(diary.filledIn(today));
    initializeSettings();
    app = makeApp();
    SleepChatScreen chat(diary, today, false);
    EXPECT_TRUE(chat.entry().finished);
    // Both sides have been through DiaryEntry, so the contents are compared, not the spelling of
    // the stored JSON.
    EXPECT_EQ(chat.entry().encode(), DiaryEntry::read(todayText, {}).encode());
}

TEST_F(DamagedDiaryTest, ADayThatCannotBeReadIsNeitherOpenedNorWrittenOver) {
    damage("kv");
    // The round button acts on today: today is the day whose value no longer reads.
    Clock::set(Clock::localMoment(*unreadDay, 9 * 60));
    showHome();
    // The real conversation, which reads the day when it is made.
    home->setEntryOpenerForTests([this](Day day, bool edit) -> ui::Screen* {
        opened.push_back({day, edit});
        return new SleepChatScreen(models().diary, day, edit);
    });
    // Closes the notice about the incomplete diary first, so that the dialog found after the press
    // is the one about the day.
    ui::Dialog::current()->clickButton(0);
    testing::processEvents();
    pressRound();
    // A depth of 1 is the home alone: the conversation that failed to read its day was not left on
    // the stack.
    EXPECT_EQ(app->navigator()->depth(), 1);
    ASSERT_NE(ui::Dialog::current(), nullptr);
    EXPECT_EQ(ui::Dialog::current()->title(), "This day could not be read");
    ui::Dialog::current()->clickButton(0);
    testing::processEvents();

    // A save is refused too.
    DiaryEntry first;
    first.date = DiaryDateTime::startOf(*unreadDay);
    first.accept("20:00");
    EXPECT_THROW(models().diary.save(*unreadDay, first), StateError);
    // The value still fails to read, which shows that the refused save put nothing in its place.
    EXPECT_THROW(store().read(SleepDiaryStore::keyForDay(*unreadDay)), StateError);
}

TEST_F(DamagedDiaryTest, TheStartUpCheckOffersARepairThatKeepsACopyFirst) {
    damage("kv");
    DiaryModel& diary = models().diary;
    // The background read comes before the home screen here, and the home then offers the repair
    // instead of the plain notice.
    diary.loadInBackground();
    showHome();
    ui::Dialog* offer = ui::Dialog::current();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->title(), "The diary file is damaged");
    EXPECT_EQ(offer->buttonTexts(), (QStringList{"Not now", "Repair"}));
    offer->clickButton(1);
    testing::processEvents();
    ui::Dialog* done = ui::Dialog::current();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->title(), "The diary file was repaired");
    const QString copy = QString::fromStdU16String(dir.file("velmoria-damaged.db").u16string());
    EXPECT_NE(done->text().indexOf(copy), -1) << done->text().toStdString();
    EXPECT_TRUE(std::filesystem::exists(dir.file("velmoria-damaged.db")));
    EXPECT_TRUE(diary.readCompletely());
    EXPECT_EQ(diary.damage(), std::nullopt);
    // The home must have taken over the repaired diary, not kept the list it had read from the
    // damaged file.
    EXPECT_EQ(home->records().size(), diary.records().all().size());
    EXPECT_EQ(diary.storedText(today), todayText);
}

}  // namespace
}  // namespace velmoria
