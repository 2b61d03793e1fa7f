// Another program holds the diary's write lock (a second SQLite connection in BEGIN
// EXCLUSIVE) while the user saves an edit: the window stays free, says after a moment that it
// waits, keeps the edit, and either stores it once the lock is gone or says that it could not.
#include <QElapsedTimer>
#include <thread>

#include "chat_test_support.h"
#include "held_lock.h"

namespace velmoria::testing {
namespace {

class StoreLockTest : public ChatTest {
  protected:
    // Edits the first answer of the finished day to 22:30 through its dialog.
    SleepChatScreen* editFirstAnswer() {
        put(chatToday, finishedChatRecord);
        SleepChatScreen* screen = open(chatToday, true);
        QTest::mouseClick(find<QWidget>(screen, QStringLiteral("editAnswer0")), Qt::LeftButton);
        processEvents();
        ui::Dialog* dialog = ui::Dialog::current();
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr) {
            return screen;
        }
        qobject_cast<QLineEdit*>(find<QWidget>(dialog, QStringLiteral("editField")))
            ->setText(QStringLiteral("22:30"));
        dialog->clickButton(1);
        processEvents();
        return screen;
    }

    static void pressSave(SleepChatScreen* screen) {
        QTest::mouseClick(find<QPushButton>(screen, QStringLiteral("saveButton")), Qt::LeftButton);
    }

    // Turns the event loop until the save ends, noting the longest turn and the texts shown.
    qint64 waitForTheSave(SleepChatScreen* screen, const std::function<void()>& meanwhile = {}) {
        QElapsedTimer turn;
        turn.start();
        QElapsedTimer total;
        total.start();
        qint64 longest = 0;
        while (screen->isSaving() && total.elapsed() < 20000) {
            processEvents();
            longest = std::max(longest, turn.restart());
            if (ui::Toast::currentText() ==
                    QStringLiteral("Waiting for the diary to become free…") &&
                !waitShownAfter) {
                waitShownAfter = total.elapsed();
            }
            if (meanwhile) {
                meanwhile();
            }
        }
        return longest;
    }

    std::optional<qint64> waitShownAfter;
};

TEST_F(StoreLockTest, ASaveWaitsForTheLockWithoutHoldingTheWindowAndStoresOnceItIsFree) {
    SleepChatScreen* screen = editFirstAnswer();
    HeldLock lock(dir.file("velmoria.db"));
    pressSave(screen);
    ASSERT_TRUE(screen->isSaving());
    QElapsedTimer held;
    held.start();
    const qint64 longest = waitForTheSave(screen, [&] {
        if (held.elapsed() > 1500) {
            lock.release();
        }
    });
    EXPECT_LT(longest, 150);
    ASSERT_TRUE(waitShownAfter);
    EXPECT_GE(*waitShownAfter, 250);
    EXPECT_LT(*waitShownAfter, 1500);
    EXPECT_EQ(stored()["answers"]["0"], "22:30");
    EXPECT_FALSE(screen->isEditing());
    EXPECT_NE(ui::Toast::currentText(), QStringLiteral("Waiting for the diary to become free…"));
}

TEST_F(StoreLockTest, ALockThatOutlastsTheWaitKeepsTheEditAndSaysSo) {
    SleepChatScreen* screen = editFirstAnswer();
    HeldLock lock(dir.file("velmoria.db"));
    pressSave(screen);
    const qint64 longest = waitForTheSave(screen);
    EXPECT_LT(longest, 150);
    EXPECT_TRUE(waitShownAfter);
    EXPECT_EQ(ui::Toast::currentText(),
              QStringLiteral("Could not save changes. Please try again."));
    EXPECT_TRUE(screen->isEditing());
    EXPECT_TRUE(screen->hasUnsavedChanges());
    EXPECT_EQ(screen->entry().answers.at(0), "22:30");
    lock.release();
    EXPECT_EQ(stored()["answers"]["0"], "23:00");
}

}  // namespace
}  // namespace velmoria::testing
