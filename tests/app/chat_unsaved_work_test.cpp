// Work the conversation holds and the store does not: an answer's dialog with a changed value
// and emotions picked but not confirmed are asked about when the window closes; when the
// program must end without asking, the work is kept under its own key and offered back once by
// the home screen.
#include <QLineEdit>
#include <QTimer>

#include "app/chat/sleep_chat_edit_dialog.h"
#include "app/home/home_screen.h"
#include "app/unsaved_work.h"
#include "chat_test_support.h"
#include "core/storage/unsaved_edit.h"

namespace velmoria::testing {
namespace {

// A test seeds the store with one of the JSON records, opens the conversation on it, usually
// leaves work unfinished through a fixture helper, and then ends the program through app->close(),
// keepUnsavedWork or EndWithoutAsking. The outcome is read from the day's record and, where work
// may be kept, from the copy under UnsavedEdit::key, which tells saved, discarded and kept work
// apart. The table-driven tests build a new app and write the record again for each row, because
// an earlier row may have changed it.
constexpr const char* draftAtEmotions =
    R"({"date":"2024-03-05T00:00:00.000","schemaVersion":3,"emotions":{},)"
    R"("answers":{"0":"23:00","1":"20","2":"1","3":"06:30","4":"30","5":"15","6":"4"},)"
    R"("step":7,"finished":false})";

// Answers 0 to 8 are present and the step is 9, so the composer is waiting for the note, which is
// free text.
constexpr const char* draftAtNotes =
    R"({"date":"2024-03-05T00:00:00.000","schemaVersion":3,"emotions":{},)"
    R"("answers":{"0":"23:00","1":"20","2":"1","3":"06:30","4":"30","5":"15","6":"4",)"
    R"("7":"—","8":"3"},"step":9,"finished":false})";

class UnsavedWorkTest : public ChatTest {
  protected:
    // Opens the dialog of answer 1 (minutes to fall asleep) and types `value` without "Apply".
    static void typeUnapplied(SleepChatScreen* screen, const QString& value) {
        QTest::mouseClick(find<QWidget>(screen, QStringLiteral("editAnswer1")), Qt::LeftButton);
        processEvents();
        ASSERT_NE(ui::Dialog::current(), nullptr);
        // setText replaces the stored value, so "20" becomes "45" and not "2045".
        find<QLineEdit>(ui::Dialog::current(), QStringLiteral("editField"))->setText(value);
    }

    // Picks anxiety at 30 % on the emotion page without "Continue".
    void pickUnconfirmed(SleepChatScreen* screen) {
        // A finished record reaches the emotion page through the edit button of answer 7. A draft
        // at step 7 has no such answer yet, so it goes through the composer.
        if (screen->entry().finished) {
            QTest::mouseClick(find<QWidget>(screen, QStringLiteral("editAnswer7")), Qt::LeftButton);
        } else {
            QTest::mouseClick(
                find<QWidget>(screen->composer(), QStringLiteral("selectEmotionsButton")),
                Qt::LeftButton);
        }
        processEvents();
        ASSERT_NE(emotionPage(), nullptr);
        // This saves the intensity dialog, so the pick has reached the page; what stays undone is
        // the page's own confirmation, which confirmEmotions would press.
        chooseEmotion(QStringLiteral("anxiety"), 30);
    }

    // On the emotion page of the finished record: types a custom emotion's name under
    // "Other…" and leaves its dialog open, unsaved.
    void typeCustomEmotion(SleepChatScreen* screen) {
        QTest::mouseClick(find<QWidget>(screen, QStringLiteral("editAnswer7")), Qt::LeftButton);
        processEvents();
        ASSERT_NE(emotionPage(), nullptr);
        QTest::mouseClick(find<QWidget>(emotionPage(), QStringLiteral("chip_other")),
                          Qt::LeftButton);
        ASSERT_NE(ui::Dialog::current(), nullptr);
        // The intensity is left alone, so the 50 % that the tests expect for this emotion is the
        // value its dialog starts with.
        QTest::keyClicks(find<QLineEdit>(ui::Dialog::current(), QStringLiteral("emotionNameField")),
                         QStringLiteral("Tired after work"));
    }

    // The home screen as the program shows it after the splash, in a fresh window.
    HomeScreen* showHome() {
        // The new app plays the next start of the program; what the store holds carries over to
        // it, which is how a kept edit can be offered.
        app = makeApp();
        auto* home = new HomeScreen(models());
        app->navigator()->push(home);
        processEvents();
        return home;
    }
};

TEST_F(UnsavedWorkTest, AnOpenDialogOrUnconfirmedEmotionsAreAskedAboutBeforeTheWindowCloses) {
    enum class Work { dialogValue, editedEmotions, draftEmotions, typedCustomEmotion };
    struct Case {
        Work work;
        // Each row must fill this in, because the loop dereferences it without a check.
        std::optional<int> choice;  // Keep editing, Discard changes, Save
        bool windowCloses;
        const char* answer;  // the stored answer the work is about
    };
    // A null answer means that answer 7 must be absent: the draft had none, and discarding the
    // pick must not create one.
    const Case cases[] = {
        {Work::dialogValue, 0, false, "20"},
        {Work::dialogValue, 1, true, "20"},
        {Work::dialogValue, 2, true, "45"},
        {Work::editedEmotions, 0, false, "Joy 70%"},
        {Work::editedEmotions, 1, true, "Joy 70%"},
        {Work::editedEmotions, 2, true, "Joy 70%, Anxiety 30%"},
        {Work::draftEmotions, 1, true, nullptr},
        {Work::draftEmotions, 2, true, "Anxiety 30%"},
        {Work::typedCustomEmotion, 0, false, "Joy 70%"},
        {Work::typedCustomEmotion, 2, true, "Joy 70%, Tired after work 50%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.work) << " " << *c.choice);
        app = makeAppWithScreenBelow();
        put(chatToday, c.work == Work::draftEmotions ? draftAtEmotions : finishedChatRecord);
        auto* screen = open(chatToday, c.work != Work::draftEmotions);
        if (c.work == Work::dialogValue) {
            typeUnapplied(screen, QStringLiteral("45"));
        } else if (c.work == Work::typedCustomEmotion) {
            typeCustomEmotion(screen);
        } else {
            pickUnconfirmed(screen);
        }
        EXPECT_TRUE(screen->hasOpenChanges());
        // close() returns false in each row, even where the window closes in the end: it puts up
        // the question first, and the window can go only after a button is clicked.
        EXPECT_FALSE(app->close());
        ui::Dialog* question = ui::Dialog::current();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->title(), QStringLiteral("Save changes?"));
        question->clickButton(*c.choice);
        processEvents();
        // Where the user keeps editing, the wait has to run out and return false, which shows that
        // the window stays and does not merely close late.
        EXPECT_EQ(waitUntil([&] { return !app->isVisible(); }, 300), c.windowCloses);
        Json record = stored();
        const char* key = c.work == Work::dialogValue ? "1" : "7";
        if (c.answer == nullptr) {
            EXPECT_FALSE(record["answers"].contains(key));
        } else {
            EXPECT_EQ(record["answers"][key], c.answer);
        }
    }
}

TEST_F(UnsavedWorkTest, ACustomEmotionTypedAndNotSavedIsKeptWhenTheProgramMustEnd) {
    put(chatToday, finishedChatRecord);
    auto* screen = open(chatToday, true);
    typeCustomEmotion(screen);
    ASSERT_TRUE(keepUnsavedWork(app.get(), store()));
    const std::optional<UnsavedEdit> kept = UnsavedEdit::stored(store());
    ASSERT_TRUE(kept);
    // The kept entry carries the whole emotion map, the stored joy as well as the new name, and
    // not just the difference.
    EXPECT_EQ(kept->entry.emotions, (EmotionMap{{"joy", 70}, {"custom:Tired after work", 50}}));
    EXPECT_EQ(stored(), Json::parse(finishedChatRecord));
}

TEST_F(UnsavedWorkTest, AnOpenDialogWithItsValueUnchangedClosesWithoutAQuestion) {
    put(chatToday, finishedChatRecord);
    auto* screen = open(chatToday, true);
    // The field is written to, but with the value already stored: a change is judged by comparing
    // values, not by whether the field was touched.
    typeUnapplied(screen, QStringLiteral("20"));
    EXPECT_FALSE(screen->hasOpenChanges());
    EXPECT_TRUE(app->close());
}

TEST_F(UnsavedWorkTest, AnInvalidValueInTheOpenDialogKeepsTheWindowOpenOnSave) {
    put(chatToday, finishedChatRecord);
    auto* screen = open(chatToday, true);
    typeUnapplied(screen, QStringLiteral("many"));
    // Taken before close(), because afterwards the current dialog is the question and no longer
    // the editor.
    ui::Dialog* editor = ui::Dialog::current();
    EXPECT_FALSE(app->close());
    ui::Dialog::current()->clickButton(2);
    processEvents();
    EXPECT_TRUE(app->isVisible());
    // The same dialog must be back on top, not a new one, so that the user can correct "many"
    // where it was typed.
    EXPECT_EQ(ui::Dialog::current(), editor);
    EXPECT_FALSE(find<AnswerEditor>(editor, QStringLiteral("answerEditor"))->errorText().isEmpty());
    EXPECT_EQ(stored()["answers"]["1"], "20");
}

TEST_F(UnsavedWorkTest, WorkKeptWithoutAskingIsOfferedOnceAndReviewedOrDiscarded) {
    struct Case {
        const char* record;
        int choice;  // Discard, Review
        const char* kept;
    };
    // The choice is the index of the button, so its order has to match the button texts checked
    // below. A null kept value means that no conversation may open.
    const Case cases[] = {
        {finishedChatRecord, 1, "45"},  // a dialog's value, reopened in editing mode
        {finishedChatRecord, 0, nullptr},
        {draftAtNotes, 1, "Woke at four"},  // text typed and not sent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.record[0] << c.choice);
        app = makeAppWithScreenBelow();
        put(chatToday, c.record);
        auto* screen = open(chatToday, true);
        if (screen->entry().finished) {
            typeUnapplied(screen, QStringLiteral("45"));
        } else {
            type(screen, QStringLiteral("Woke at four"));
        }
        ASSERT_TRUE(keepUnsavedWork(app.get(), store()));
        // Destroying the app ends the first run; the copy must outlive it in the store.
        app.reset();
        ASSERT_TRUE(store().read(UnsavedEdit::key));
        EXPECT_EQ(stored(), Json::parse(c.record));  // never in the record itself

        showHome();
        ui::Dialog* offer = ui::Dialog::current();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->title(),
                  QStringLiteral("You have unsaved changes to 05.03.2024 from last time"));
        EXPECT_EQ(offer->buttonTexts(), (QStringList{"Discard", "Review"}));
        offer->clickButton(c.choice);
        processEvents();
        // The copy is gone as soon as the offer is answered, on Review as well as on Discard.
        // After Review the work exists only in the reopened screen.
        EXPECT_FALSE(store().read(UnsavedEdit::key));
        // The cast gives null while the home screen is still the current one, which is the
        // expected result of Discard.
        auto* reopened = qobject_cast<SleepChatScreen*>(app->navigator()->current());
        if (c.kept == nullptr) {
            EXPECT_EQ(reopened, nullptr);
        } else if (std::string(c.record) == finishedChatRecord) {
            ASSERT_NE(reopened, nullptr);
            EXPECT_TRUE(reopened->isEditing());
            // The value 45 returns as an unsaved change: the screen's entry has it while the
            // stored record still says 20.
            EXPECT_TRUE(reopened->hasUnsavedChanges());
            EXPECT_EQ(reopened->entry().answers.at(1), c.kept);
        } else {
            ASSERT_NE(reopened, nullptr);
            // The note returns to the composer as text not yet sent, so the draft gains no answer
            // 9.
            EXPECT_EQ(reopened->composer()->text(), QString::fromUtf8(c.kept));
        }
        EXPECT_EQ(stored(), Json::parse(c.record));

        // Offered once: the next start shows nothing.
        showHome();
        EXPECT_EQ(ui::Dialog::current(), nullptr);
        app.reset();
    }
}

TEST_F(UnsavedWorkTest, TheEndOfTheSessionAsksWhenItMayAndKeepsTheWorkWhenItMayNot) {
    struct Case {
        bool mayAsk;
        std::optional<int> choice;  // Keep editing, Discard changes, Save
        bool sessionEnds;
        const char* storedValue;
        bool kept;
    };
    // Work is kept only where asking is not allowed. Once the user has answered, the work is still
    // open, dropped or stored, and no copy is written.
    const Case cases[] = {
        {false, std::nullopt, true, "20", true},
        {true, 0, false, "20", false},
        {true, 1, true, "20", false},
        {true, 2, true, "45", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mayAsk << " " << c.choice.value_or(-1));
        app = makeAppWithScreenBelow();
        // The first row leaves a copy in the store. Without this removal the second row would find
        // it and fail, as it expects none.
        store().remove(UnsavedEdit::key);
        put(chatToday, finishedChatRecord);
        auto* screen = open(chatToday, true);
        typeUnapplied(screen, QStringLiteral("45"));
        EndWithoutAsking ending(app.get(), store());
        bool asked = false;
        if (c.choice) {
            // Answered from inside the wait, as the user answers in the window.
            QTimer::singleShot(50, [&] {
                // sessionMayEnd returns only after the question is answered, so the click has to
                // come from a timer that fires while it waits. The locals captured by reference
                // are still alive then.
                ui::Dialog* question = ui::Dialog::current();
                asked = question != nullptr && question->title() == "Save changes?";
                if (question != nullptr) {
                    question->clickButton(*c.choice);
                }
            });
        }
        // Only "Keep editing" holds the session back; without permission to ask, the answer is yes
        // at once and the value 45 goes into the kept copy.
        EXPECT_EQ(ending.sessionMayEnd(c.mayAsk), c.sessionEnds);
        EXPECT_EQ(asked, c.choice.has_value());
        EXPECT_EQ(stored()["answers"]["1"], c.storedValue);
        EXPECT_EQ(store().read(UnsavedEdit::key).has_value(), c.kept);
        app.reset();
    }
}

TEST_F(UnsavedWorkTest, NothingIsKeptWhenEverythingIsStored) {
    put(chatToday, finishedChatRecord);
    open(chatToday, true);
    // True is returned here too, although no copy is written, so the result alone does not tell
    // whether there was work to keep.
    ASSERT_TRUE(keepUnsavedWork(app.get(), store()));
    EXPECT_FALSE(store().read(UnsavedEdit::key));
}

}  // namespace
}  // namespace velmoria::testing
