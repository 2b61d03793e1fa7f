// Editing a finished record answer by answer: the dialogs and their checks, change detection,
// saving, and leaving with unsaved changes.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include "app/chat/sleep_chat_edit_dialog.h"
#include "app/ui/device_frame.h"
#include "chat_test_support.h"

namespace velmoria::testing {
namespace {

// Drives a finished record through its edit dialogs. openFinished() stores a record and opens it,
// editDialog() presses an answer's edit button, and edit() and rate() build on that to fill the
// dialog in and press its second button, which applies the change. Applying alters the entry on
// the screen; the store changes when the save button is used.
class ChatEditingTest : public ChatTest {
  protected:
    // Overwrites the day's record on each call, so every round of a loop starts from the same
    // answers, even after a round that saved.
    SleepChatScreen* openFinished(bool edit = true, const char* record = finishedChatRecord) {
        put(chatToday, record);
        return open(chatToday, edit);
    }

    // Returns whichever dialog is open after the click, or null if there is none. Answer 7 opens
    // the emotion page instead of a dialog, so its test clicks the button directly.
    static ui::Dialog* editDialog(SleepChatScreen* screen, int question) {
        QTest::mouseClick(find<QWidget>(screen, QStringLiteral("editAnswer%1").arg(question)),
                          Qt::LeftButton);
        processEvents();
        return ui::Dialog::current();
    }

    static void typeInto(ui::Dialog* dialog, const QString& text) {
        QWidget* field = find<QWidget>(dialog, QStringLiteral("editField"));
        // One-line and multi-line editors share the object name, so the cast decides which call
        // replaces the text. The old content is overwritten, not appended to.
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            line->setText(text);
        } else {
            qobject_cast<QPlainTextEdit*>(field)->setPlainText(text);
        }
    }

    // Edits answer `question` to `text` through its dialog and presses "Apply".
    static void edit(SleepChatScreen* screen, int question, const QString& text) {
        ui::Dialog* dialog = editDialog(screen, question);
        // A failed ASSERT returns from this helper alone and the calling test runs on, so tests
        // that need the outcome must check it themselves.
        ASSERT_NE(dialog, nullptr);
        typeInto(dialog, text);
        // Applying may leave a dialog open: the same one after a refusal, or a question about the
        // night. Tests read ui::Dialog::current() afterwards to see which.
        dialog->clickButton(1);
        processEvents();
    }

    static void rate(SleepChatScreen* screen, int question, int face) {
        ui::Dialog* dialog = editDialog(screen, question);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(find<QWidget>(dialog, QStringLiteral("ratingChip%1").arg(face)),
                          Qt::LeftButton);
        dialog->clickButton(1);
        processEvents();
    }

    static bool saveShown(SleepChatScreen* screen) {
        auto* save = find<QPushButton>(screen, QStringLiteral("saveButton"));
        // A missing button and a hidden one count the same, so callers need not know which way the
        // screen withholds saving.
        return save != nullptr && save->isVisible();
    }
};

// Changes are judged by value, not by whether anything was edited: rating 6 goes from 4 to 2 and
// back to 4, after which there is nothing to save and the saved notice returns.
TEST_F(ChatEditingTest, ARatingChangedAndChangedBackLeavesNothingToSave) {
    // Opened for viewing, to show that the edit buttons appear only once editing has been switched
    // on.
    auto* screen = openFinished(false);
    EXPECT_EQ(find<QWidget>(screen, QStringLiteral("editAnswer6")), nullptr);
    QTest::mouseClick(find<QPushButton>(screen, QStringLiteral("editButton")), Qt::LeftButton);
    processEvents();
    ASSERT_TRUE(screen->isEditing());

    ui::Dialog* dialog = editDialog(screen, 6);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(find<QPushButton>(dialog, QStringLiteral("ratingChip4"))->isChecked(), true);
    dialog->clickButton(0);  // Cancel
    processEvents();

    rate(screen, 6, 2);
    EXPECT_EQ(bubbleText(screen, QStringLiteral("answer6")), QStringLiteral("2"));
    EXPECT_TRUE(saveShown(screen));
    EXPECT_EQ(bubbleText(screen, QStringLiteral("entrySaved")), QString());
    rate(screen, 6, 4);
    EXPECT_FALSE(saveShown(screen));
    EXPECT_FALSE(screen->hasUnsavedChanges());
    EXPECT_EQ(bubbleText(screen, QStringLiteral("entrySaved")), QStringLiteral("Entry saved"));
}

// Bedtime moves from 23:00 to 22:30, so the night up to 06:30 grows from 450 to 480 minutes. With
// 15 more before getting up that is 495 in bed, or 8 h 15 min; sleep is 480 - 20 - 30 = 430, and
// 430 / 495 rounds to 86.9%.
TEST_F(ChatEditingTest, TheMeasuresFollowAnEditBeforeItIsSaved) {
    auto* screen = openFinished();
    EXPECT_EQ(bubbleText(screen, QStringLiteral("measureTimeInBed")),
              QStringLiteral("Time in bed: 7 h 45 min"));
    edit(screen, 0, QStringLiteral("22:30"));
    EXPECT_EQ(bubbleText(screen, QStringLiteral("measureTimeInBed")),
              QStringLiteral("Time in bed: 8 h 15 min"));
    EXPECT_EQ(bubbleText(screen, QStringLiteral("measureEfficiency")),
              QStringLiteral("Sleep efficiency: 86.9%"));
    EXPECT_EQ(stored()["answers"]["0"], "23:00");  // nothing written yet

    QTest::mouseClick(find<QPushButton>(screen, QStringLiteral("saveButton")), Qt::LeftButton);
    // Checked straight after the click, before any wait, because the save finishes later. Until
    // then the done button is disabled, so the screen cannot be left that way halfway through a
    // save.
    EXPECT_TRUE(screen->isSaving());
    EXPECT_FALSE(find<QPushButton>(screen, QStringLiteral("doneButton"))->isEnabled());
    ASSERT_TRUE(waitUntil([screen] { return !screen->isSaving(); }));
    EXPECT_EQ(stored()["answers"]["0"], "22:30");
    EXPECT_EQ(stored()["timeInBedMinutes"], 495);
    // A successful save also ends editing, which takes the edit buttons away; a refused save keeps
    // both.
    EXPECT_FALSE(screen->isEditing());
    EXPECT_EQ(find<QWidget>(screen, QStringLiteral("editAnswer0")), nullptr);
    EXPECT_EQ(bubbleText(screen, QStringLiteral("entrySaved")), QStringLiteral("Entry saved"));
    QTest::mouseClick(find<QPushButton>(screen, QStringLiteral("doneButton")), Qt::LeftButton);
    processEvents();
    // With everything saved, leaving raises no question.
    EXPECT_EQ(ui::Dialog::current(), nullptr);
    EXPECT_TRUE(closed());
}

TEST_F(ChatEditingTest, TheDialogRefusesWhatTheQuestionCannotHold) {
    struct Case {
        int question;
        const char* typed;
        const char* error;  // nullptr: accepted, stored as `stored`
        const char* stored;
    };
    // Clock answers may have a one-digit hour but need two-digit minutes, and 24:00 lies outside
    // the day. An accepted clock is kept as typed, without a leading zero. Numbers lose their
    // surrounding blanks, and blank notes become a dash instead of an error.
    const Case cases[] = {
        {0, "7:05", nullptr, "7:05"},
        {0, "7:5", "Use HH:MM, e.g. 23:30", nullptr},
        {0, "24:00", "Use HH:MM, e.g. 23:30", nullptr},
        {0, "", "Use HH:MM, e.g. 23:30", nullptr},
        {4, "1441", "Enter a valid value", nullptr},
        {4, " 0 ", nullptr, "0"},
        {9, "  ", nullptr, "\u2014"},
        {9, "two\nlines", nullptr, "two\nlines"},
    };
    // One screen serves all the cases, so an accepted answer stays in the entry while the later
    // cases run.
    auto* screen = openFinished();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.question) + " " + c.typed);
        ui::Dialog* dialog = editDialog(screen, c.question);
        ASSERT_NE(dialog, nullptr);
        typeInto(dialog, QString::fromUtf8(c.typed));
        dialog->clickButton(1);
        processEvents();
        if (c.error != nullptr) {
            // The same dialog must still be open, not a new one in its place, so that what was
            // typed can be corrected.
            ASSERT_EQ(ui::Dialog::current(), dialog);
            EXPECT_EQ(find<AnswerEditor>(dialog, QStringLiteral("answerEditor"))->errorText(),
                      QString::fromUtf8(c.error));
            // Cancels the refused dialog, so the next case can open its own.
            dialog->clickButton(0);
            processEvents();
        } else {
            EXPECT_EQ(ui::Dialog::current(), nullptr);
            EXPECT_EQ(screen->entry().answers.at(c.question), c.stored);
        }
    }
}

TEST_F(ChatEditingTest, TheNotesDialogGrowsWithTheNotesUpToFiveLines) {
    SleepChatScreen* screen = openFinished();
    ui::Dialog* dialog = editDialog(screen, 9);
    ASSERT_NE(dialog, nullptr);
    auto* notes = find<QPlainTextEdit>(dialog, QStringLiteral("editField"));
    auto* card = find<QWidget>(dialog, QStringLiteral("dialogCard"));
    auto* scroller = find<QScrollArea>(dialog, QStringLiteral("dialogContentScroller"));
    // All three pointers are used below, so a missing widget has to end the test here.
    ASSERT_TRUE(notes && card && scroller);
    int lineHeight = notes->fontMetrics().lineSpacing();
    // The baseline is the card as it opens, with notes of a single line; that is why the loop
    // starts at two.
    int oneLine = card->height();
    QStringList lines;
    for (int count = 2; count <= 7; ++count) {
        SCOPED_TRACE(count);
        lines.clear();
        for (int line = 1; line <= count; ++line) {
            lines << QStringLiteral("Line %1").arg(line);
        }
        typeInto(dialog, lines.join(QLatin1Char('\n')));
        processEvents();
        int shown = std::min(count, 5);
        // Every line after the first adds one line height until five are shown: three lines add
        // two heights, while five, six and seven all add four.
        EXPECT_EQ(card->height(), oneLine + (shown - 1) * lineHeight);
        // The whole field is in view, and only a field past five lines scrolls.
        EXPECT_EQ(notes->visibleRegion().boundingRect().height(), notes->height());
        // Two scroll bars are told apart here: the dialog's own must stay hidden at every length,
        // and the one inside the notes appears from the sixth line.
        EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
        EXPECT_EQ(notes->verticalScrollBar()->isVisible(), count > 5);
    }
}

TEST_F(ChatEditingTest, ARatingDialogWithoutAChoiceIsRefused) {
    std::string record = finishedChatRecord;
    // Seven is the length of the replaced text, quotes and colon included. If the finished record
    // ever loses this exact piece, find() fails and replace() throws, so the two must be changed
    // together.
    record.replace(record.find(R"("8":"3")"), 7, R"("8":"—")");
    // The string outlives the call, which keeps the pointer from c_str() valid while the record is
    // stored.
    auto* screen = openFinished(true, record.c_str());
    ui::Dialog* dialog = editDialog(screen, 8);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(find<QWidget>(dialog, QStringLiteral("eveningHint")), nullptr);
    // No face was touched, and the dash in the record preselects none, so applying has no rating
    // to take.
    dialog->clickButton(1);
    EXPECT_EQ(find<AnswerEditor>(dialog, QStringLiteral("answerEditor"))->errorText(),
              QStringLiteral("Enter a valid value"));
}

// The record has a clock in answer 5 and no wake-up time in answer 3, so the clock cannot be
// turned into minutes. The conversation shows it under its old question, while the dialog already
// asks the new one.
TEST_F(ChatEditingTest, AnOldClockOfGettingUpIsReplacedByMinutes) {
    auto* screen = openFinished(
        true, R"({"date":"2024-03-05","schemaVersion":2,"emotions":{},"answers":{"0":"23:00",)"
              R"("1":"20","2":"1","4":"30","5":"07:15","6":"4","7":"—","8":"3","9":"—"},)"
              R"("step":10,"finished":true})");
    ASSERT_TRUE(screen->entry().legacyRiseClock);
    EXPECT_EQ(bubbleText(screen, QStringLiteral("question5")),
              QStringLiteral("What time did you finally get out of bed in the morning?"));
    ui::Dialog* dialog = editDialog(screen, 5);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(
        dialog->title(),
        QStringLiteral("How many minutes after your final awakening did you get out of bed?"));
    EXPECT_EQ(find<QLineEdit>(dialog, QStringLiteral("editField"))->text(),
              QStringLiteral("07:15"));
    // The old clock is offered as the starting text but is not a number of minutes, so applying it
    // unchanged is refused.
    dialog->clickButton(1);
    EXPECT_EQ(find<AnswerEditor>(dialog, QStringLiteral("answerEditor"))->errorText(),
              QStringLiteral("Enter a valid value"));
    typeInto(dialog, QStringLiteral("20"));
    dialog->clickButton(1);
    processEvents();
    QTest::mouseClick(find<QPushButton>(screen, QStringLiteral("saveButton")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([screen] { return !screen->isSaving(); }));
    // Saving rewrites the whole record in the current layout: the version rises from 2 to 3 and
    // the plain date gains its midnight time.
    EXPECT_EQ(stored()["schemaVersion"], 3);
    EXPECT_EQ(stored()["answers"]["5"], "20");
    EXPECT_EQ(stored()["date"], "2024-03-05T00:00:00.000");
}

TEST_F(ChatEditingTest, EmotionsAreEditedOnTheEmotionPage) {
    auto* screen = openFinished();
    QTest::mouseClick(find<QWidget>(screen, QStringLiteral("editAnswer7")), Qt::LeftButton);
    processEvents();
    ASSERT_NE(emotionPage(), nullptr);
    // The page opens with the emotions already in the record, so confirming adds to them rather
    // than starting over.
    EXPECT_EQ(emotionPage()->chosen(), (EmotionMap{{"joy", 70}}));
    chooseEmotion(QStringLiteral("anxiety"), 30);
    confirmEmotions();
    EXPECT_EQ(bubbleText(screen, QStringLiteral("answer7")),
              QStringLiteral("Joy 70%, Anxiety 30%"));

    // Removing every emotion leaves a dash.
    QTest::mouseClick(find<QWidget>(screen, QStringLiteral("editAnswer7")), Qt::LeftButton);
    processEvents();
    for (const char* id : {"joy", "anxiety"}) {
        // Clicking the chip of a chosen emotion opens a dialog, and its first button takes the
        // emotion out of the choice.
        QTest::mouseClick(find<QWidget>(emotionPage(), QStringLiteral("chip_") + id),
                          Qt::LeftButton);
        ui::Dialog::current()->clickButton(0);
        processEvents();
    }
    // With nothing chosen, "Continue" is disabled: the page is left by the back arrow.
    EXPECT_FALSE(
        find<QPushButton>(emotionPage(), QStringLiteral("emotionContinueButton"))->isEnabled());
    // Leaving by the back arrow does not apply what was done on the page: the answer below still
    // has both emotions, although both were removed there.
    QTest::mouseClick(find<QWidget>(emotionPage(), QStringLiteral("backButton")), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(bubbleText(screen, QStringLiteral("answer7")),
              QStringLiteral("Joy 70%, Anxiety 30%"));
}

// After a refused save the entry on the screen and the store differ: 45 is kept for another try,
// while the record still says 20. Editing stays on and the save button stays in view.
TEST_F(ChatEditingTest, ARefusedSaveKeepsEditingAndSaysSo) {
    auto* screen = openFinished();
    edit(screen, 1, QStringLiteral("45"));
    refuseWrites();
    QTest::mouseClick(find<QPushButton>(screen, QStringLiteral("saveButton")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([screen] { return !screen->isSaving(); }));
    EXPECT_EQ(ui::Toast::currentText(),
              QStringLiteral("Could not save changes. Please try again."));
    EXPECT_TRUE(screen->isEditing());
    EXPECT_TRUE(screen->hasUnsavedChanges());
    EXPECT_TRUE(saveShown(screen));
    EXPECT_EQ(screen->entry().answers.at(1), "45");
    EXPECT_EQ(stored()["answers"]["1"], "20");
}

TEST_F(ChatEditingTest, LeavingWithChangesAsksFirst) {
    struct Case {
        std::optional<int> choice;
        bool leaves;
        const char* storedAnswer;
    };
    // Dismissing the dialog is the same as going on with the edit. Just the last choice writes to
    // the store, so the stored answer shows which path was taken.
    const Case cases[] = {
        {0, false, "20"},             // Keep editing
        {std::nullopt, false, "20"},  // dismissed
        {1, true, "20"},              // Discard changes: the store is untouched
        {2, true, "45"},              // Save
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice.value_or(-1));
        result.reset();
        auto* screen = openFinished();
        edit(screen, 1, QStringLiteral("45"));
        QTest::mouseClick(find<QWidget>(screen, QStringLiteral("backButton")), Qt::LeftButton);
        ui::Dialog* dialog = ui::Dialog::current();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), QStringLiteral("Save changes?"));
        EXPECT_EQ(dialog->buttonTexts(), (QStringList{"Keep editing", "Discard changes", "Save"}));
        // Leaving may destroy the screen, and a plain pointer would then dangle. The guarded one
        // turns null, which the wait below accepts as the end of a save.
        QPointer<SleepChatScreen> alive(screen);
        c.choice ? dialog->clickButton(*c.choice) : dialog->dismiss();
        ASSERT_TRUE(waitUntil([&alive] { return !alive || !alive->isSaving(); }));
        processEvents();
        EXPECT_EQ(closed(), c.leaves);
        EXPECT_EQ(stored()["answers"]["1"], c.storedAnswer);
        // The raw pointer is used again only if the screen stayed open; after leaving it may
        // already be gone.
        if (!c.leaves) {
            screen->deleteLater();
            processEvents();
        }
    }
}

TEST_F(ChatEditingTest, ClosingTheWindowDuringAnEditAsksTheSame) {
    struct Case {
        std::optional<int> choice;
        bool windowCloses;
        const char* storedAnswer;
    };
    const Case cases[] = {
        {0, false, "20"},             // Keep editing
        {std::nullopt, false, "20"},  // dismissed
        {1, true, "20"},              // Discard changes
        {2, true, "45"},              // Save, then the window closes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice.value_or(-1));
        // Some cases close the window, so each one builds a fresh app around its own screen.
        app = makeAppWithScreenBelow();
        auto* screen = openFinished();
        edit(screen, 1, QStringLiteral("45"));
        // close() returns false because the window refuses the event while the question is open;
        // the choice made in the dialog then decides whether it closes.
        EXPECT_FALSE(app->close());
        ui::Dialog* dialog = ui::Dialog::current();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), QStringLiteral("Save changes?"));
        EXPECT_EQ(dialog->parentWidget(), app->frame()->screenArea());
        c.choice ? dialog->clickButton(*c.choice) : dialog->dismiss();
        processEvents();
        // The wait itself is the check: it ends early once the window is hidden, and where the
        // window has to stay it runs its full time and returns false.
        EXPECT_EQ(waitUntil([&] { return !app->isVisible(); }, 300), c.windowCloses);
        EXPECT_EQ(stored()["answers"]["1"], c.storedAnswer);
    }
}

// 23:00 to 06:30 is 450 minutes, 20 of them to fall asleep: 430 awake leaves no sleep, 600
// adds up to more than the night. Either is asked about once, in its own words; nothing typed
// is changed.
TEST_F(ChatEditingTest, AnEditThatLeavesNoSleepIsQuestionedOnce) {
    struct Case {
        const char* awake;
        const char* title;
        QStringList buttons;
    };
    // With 430 minutes awake, 450 - 20 - 430 leaves exactly 0, a possible if sleepless night. With
    // 600 the parts exceed the night by 170 minutes, which cannot be right, hence the different
    // wording.
    const Case cases[] = {
        {"430", "A night without sleep?", {"Change", "Keep"}},
        {"600", "Check these answers?", {"Check", "Keep as is"}},
    };
    for (const Case& c : cases) {
        for (bool keep : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.awake << " " << keep);
            auto* screen = openFinished();
            // edit() applies the value and returns with the question about the night still open.
            edit(screen, 4, QString::fromLatin1(c.awake));
            ui::Dialog* question = ui::Dialog::current();
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(question->title(), QString::fromLatin1(c.title));
            EXPECT_EQ(question->buttonTexts(), c.buttons);
            question->clickButton(keep ? 1 : 0);
            processEvents();
            if (keep) {
                EXPECT_EQ(screen->entry().answers.at(4), c.awake);
                EXPECT_EQ(ui::Dialog::current(), nullptr);
                // Zero in both cases: the sum for 600 minutes would be -170, but the total sleep
                // does not go below nothing.
                EXPECT_EQ(screen->entry().timing().totalSleep, 0);
            } else {
                // Back in the answer's own dialog, with what was typed.
                ui::Dialog* again = ui::Dialog::current();
                ASSERT_NE(again, nullptr);
                auto* field = find<QLineEdit>(again, QStringLiteral("editField"));
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->text(), QString::fromLatin1(c.awake));
                // The entry still has the old answer: the new value takes effect once it is kept,
                // and until then it is just text in the reopened dialog.
                EXPECT_EQ(screen->entry().answers.at(4), "30");
                again->dismiss();
            }
            processEvents();
            screen->deleteLater();
            processEvents();
        }
    }
}

}  // namespace
}  // namespace velmoria::testing
