// The conversation without a mouse: where the focus lands (and that a screen reader reads the
// question there), the order of Tab and the ring on every stop, the faces as one radio group,
// and the focus coming back after a dialog.
#include <QAccessible>
#include <QApplication>
#include <QPointer>

#include "app/chat/sleep_chat_rating_row.h"
#include "app/ui/accessibility.h"
#include "app/ui/input_guard.h"
#include "app/ui/measure_text.h"
#include "chat_test_support.h"
#include "core/localization/question_texts.h"

namespace velmoria::testing {
namespace {

using ChatKeyboardTest = ChatTest;

// A readable word replaces a missing focus, so a failed comparison prints what happened and
// nothing dereferences a null widget.
QString focusName() {
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName() : QStringLiteral("(nothing)");
}

// Presses `key` where the keyboard focus is, as a keyboard user does.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focused = QApplication::focusWidget();
    // An ASSERT inside a helper ends the helper alone; the calling test goes on after the recorded
    // failure.
    ASSERT_NE(focused, nullptr);
    // Press and release both go to the widget that had the focus at the start, even if the press
    // moves the focus. `pressOnce` below is for the tests where that difference counts.
    QTest::keyClick(focused, key, modifiers);
    processEvents();
}

// Puts the focus on a named control under `root` directly, so a test need not walk there by Tab.
// Events are processed before it returns, so that a following `press` finds the new focus.
void focusByKeyboard(QObject* root, const QString& name) {
    auto* widget = find<QWidget>(root, name);
    ASSERT_NE(widget, nullptr) << name.toStdString();
    ui::InputGuard::focusByKeyboard(widget);
    processEvents();
}

TEST_F(ChatKeyboardTest, EachQuestionArrivesWithTheFocusOnItsAnswer) {
    // The index is the step, and the loop runs to `questionCount`, so a new question needs its
    // control added here too.
    const char* const answerControls[] = {
        "hourWheel",   "answerField", "answerField",          "hourWheel",   "answerField",
        "answerField", "ratingFace1", "selectEmotionsButton", "ratingFace1", "answerField",
    };
    auto* screen = open();
    for (int step = 0; step < DiaryEntry::questionCount; ++step) {
        SCOPED_TRACE(step);
        // Checks that the answer given at the end of the previous round moved the conversation on
        // by exactly one question.
        ASSERT_EQ(screen->entry().step, step);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), QString::fromUtf8(answerControls[step]));
        // A screen reader reads the question with the control (or with the group of faces).
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(focused);
        // The question may sit in the control's name, in its description or in the name of its
        // parent, which is where a group of faces would carry it. Joining the three accepts any of
        // these places.
        QString read = control->text(QAccessible::Name) + QStringLiteral(" ") +
                       control->text(QAccessible::Description) + QStringLiteral(" ") +
                       control->parent()->text(QAccessible::Name);
        EXPECT_TRUE(read.contains(QString::fromStdString(questionText(step))))
            << read.toStdString();
        answerUpTo(screen, step);
    }
}

TEST_F(ChatKeyboardTest, ResumingAndUndoingPutTheFocusOnTheAnswer) {
    struct Case {
        int step;
        const char* opened;
        const char* afterUndo;
    };
    // `afterUndo` is the control of the question before: undoing from step 4 lands on the wheel of
    // step 3, and from step 9 on the faces of step 8.
    const Case cases[] = {
        {1, "answerField", "hourWheel"},
        {4, "answerField", "hourWheel"},
        {7, "selectEmotionsButton", "ratingFace1"},
        {9, "answerField", "ratingFace1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        auto* screen = openDraftAt(c.step);
        EXPECT_EQ(focusName(), QString::fromUtf8(c.opened));
        focusByKeyboard(screen, QStringLiteral("undoButton"));
        press(Qt::Key_Space);
        EXPECT_EQ(screen->entry().step, c.step - 1);
        EXPECT_EQ(focusName(), QString::fromUtf8(c.afterUndo));
        // `deleteLater` merely schedules the deletion, which is why events are processed before
        // the next case opens another screen.
        screen->deleteLater();
        processEvents();
    }
}

TEST_F(ChatKeyboardTest, TabGoesFromTheAnswerToItsButtonThenToTheTitleBarEachStopRinged) {
    struct Case {
        int step;
        bool chooseFace;  // "Continue" takes the focus only once a face is chosen
        QStringList stops;
    };
    // Question 0 has nothing before it, so its circle has no undo button. The five faces count as
    // one stop, and "Continue" joins the circle at step 6 once a face is chosen.
    const Case cases[] = {
        {0, false, {"hourWheel", "minuteWheel", "sendButton", "backButton"}},
        {1, false, {"answerField", "sendButton", "backButton", "undoButton"}},
        {3, false, {"hourWheel", "minuteWheel", "sendButton", "backButton", "undoButton"}},
        {6, false, {"ratingFace1", "backButton", "undoButton"}},
        {6, true, {"ratingFace1", "continueButton", "backButton", "undoButton"}},
        {7, false, {"selectEmotionsButton", "backButton", "undoButton"}},
        {9, false, {"answerField", "sendButton", "backButton", "undoButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stops.join(QStringLiteral(" ")).toStdString());
        auto* screen = c.step == 0 ? open() : openDraftAt(c.step);
        focusByKeyboard(screen, c.stops.first());
        // Space on the focused face chooses it and leaves the focus there, so the walk still
        // starts from the first stop.
        if (c.chooseFace) {
            press(Qt::Key_Space);
        }
        // Round the whole circle and back to the answer; every stop looks different while it
        // has the focus.
        for (qsizetype at = 0; at < c.stops.size(); ++at) {
            QWidget* stop = QApplication::focusWidget();
            ASSERT_NE(stop, nullptr);
            EXPECT_EQ(stop->objectName(), c.stops[at]);
            // The stop is drawn once with the focus and once after Tab has taken it away. Two
            // equal pictures mean that a keyboard user could not see where the focus is.
            QImage ringed = stop->grab().toImage();
            press(Qt::Key_Tab);
            EXPECT_NE(stop->grab().toImage(), ringed)
                << stop->objectName().toStdString() << " shows no focus";
        }
        // With four stops, four presses of Tab have come round to the first. Shift and Tab from
        // there must lead to the last, which shows that the circle closes in both directions.
        EXPECT_EQ(focusName(), c.stops.first());
        press(Qt::Key_Backtab);
        EXPECT_EQ(focusName(), c.stops.last());
        screen->deleteLater();
        processEvents();
    }
}

TEST_F(ChatKeyboardTest, TheArrowsMoveAlongTheFacesInReadingOrderWithoutChoosing) {
    struct Case {
        AppLanguage language;
        std::vector<Qt::Key> keys;
        int focused;
    };
    // Each row starts on face 1 and stops at the ends without wrapping. In Hebrew the left arrow
    // is the forward one: Left, Left, Right goes 1, 2, 3, 2, while Right on the first face stays
    // there.
    const Case cases[] = {
        {AppLanguage::eng, {Qt::Key_Right}, 2},
        {AppLanguage::eng, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}, 2},
        {AppLanguage::eng, {Qt::Key_Left}, 1},  // the first face stays
        {AppLanguage::eng, {Qt::Key_End, Qt::Key_Right}, 5},
        {AppLanguage::eng, {Qt::Key_End, Qt::Key_Home}, 1},
        {AppLanguage::eng, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 2},
        {AppLanguage::rus, {Qt::Key_Right, Qt::Key_Right}, 3},
        {AppLanguage::heb, {Qt::Key_Left}, 2},
        {AppLanguage::heb, {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right}, 2},
        {AppLanguage::heb, {Qt::Key_Right}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.language) << " to " << c.focused);
        // The language is set before the screen is opened, so the conversation is built in it from
        // the start.
        AppLanguageManager::setLanguage(c.language);
        auto* screen = openDraftAt(6);
        RatingRow* faces = screen->composer()->ratingRow();
        // The next face lies where the arrow points.
        bool rightToLeft = c.language == AppLanguage::heb;
        // Ties the keys to the picture: face 2 lies to the left of face 1 in Hebrew alone, so the
        // left arrow is the one that points at it.
        EXPECT_EQ(faces->cell(2)->x() < faces->cell(1)->x(), rightToLeft);
        for (Qt::Key key : c.keys) {
            press(key);
        }
        EXPECT_EQ(focusName(), QStringLiteral("ratingFace%1").arg(c.focused));
        // Moving the focus must leave the rating empty, otherwise a user who just passes over the
        // faces would have answered.
        EXPECT_FALSE(screen->selectedRating().has_value());
        screen->deleteLater();
        processEvents();
    }
    // The language does not belong to a screen and would outlast this test, so the tests after it
    // get English back.
    AppLanguageManager::setLanguage(AppLanguage::eng);
}

TEST_F(ChatKeyboardTest, EnterAndSpaceChooseAFaceAndOnlyContinueSendsIt) {
    for (Qt::Key choose : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(choose);
        auto* screen = openDraftAt(6);
        focusByKeyboard(screen, QStringLiteral("ratingFace1"));
        press(Qt::Key_Right);
        press(choose);
        // 0 is no face's number, so a missing rating fails the comparison instead of throwing.
        EXPECT_EQ(screen->selectedRating().value_or(0), 2);
        EXPECT_EQ(focusName(), QStringLiteral("ratingFace2"));
        EXPECT_EQ(stored()["step"], 6) << "choosing does not send";
        // The focus wanders off without choosing; Tab and back return to the chosen face.
        press(Qt::Key_Right);
        // The second press takes the focus from face 3 to face 4 while face 2 stays chosen. The
        // group's Tab stop is the chosen face, so coming back from "Continue" must land on 2 and
        // not on 4.
        press(Qt::Key_Right);
        press(Qt::Key_Tab);
        EXPECT_EQ(focusName(), QStringLiteral("continueButton"));
        press(Qt::Key_Backtab);
        EXPECT_EQ(focusName(), QStringLiteral("ratingFace2"));
        press(Qt::Key_Tab);
        // The same key that chose the face now presses "Continue", so the three keys are tried on
        // both kinds of control.
        press(choose);
        EXPECT_EQ(stored()["step"], 7);
        EXPECT_EQ(stored()["answers"]["6"], "2");
        screen->deleteLater();
        processEvents();
        // The sent answer is stored under the same day, so it is removed before the next key opens
        // its draft.
        store().remove(SleepDiaryStore::keyForDay(chatToday));
    }
}

// One key press as the window delivers it: the press to the control that has the focus, the
// release to whatever has the focus once the press has acted.
void pressOnce(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The focus is read again after the press, because an accepted answer puts the next question's
    // control in place of this one.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyPress(focused, key, modifiers);
    processEvents();
    // Qt buttons click when Space is released. If the press has sent an answer, this release
    // reaches the next question's button, which must not take it for a press of its own. `press`
    // cannot show that, since it releases on the old control.
    QTest::keyRelease(
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : focused, key,
        modifiers);
    processEvents();
}

TEST_F(ChatKeyboardTest, OneKeyPressActsOnceOnTheFocusedControlAndTheNextQuestionStartsEmpty) {
    // `space` marks the key that types a character in a text field, where the others send the
    // answer.
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool space;
    };
    // Enter on the number pad arrives with the keypad modifier, so a handler that accepts the key
    // without modifiers alone would miss it.
    const Key keys[] = {{Qt::Key_Return, Qt::NoModifier, false},
                        {Qt::Key_Enter, Qt::KeypadModifier, false},
                        {Qt::Key_Space, Qt::NoModifier, true}};
    struct Case {
        int step;
        const char* typed;    // put into the text field first
        int face;             // chosen first, 0 for none
        bool onEmotionPage;   // the control is the emotion page's
        const char* control;  // where the key is pressed
        bool spaceSends;      // Space in a text field types a space instead
        const char* stored;   // the answer stored for `step`
    };
    // The wheels need no input and send the time they show. With `spaceSends` false, Space in
    // "answerField" leaves the stored step at 1 for the row with "20", while Return in the same
    // field brings it to 2 and stores "20".
    const Case cases[] = {
        {0, "", 0, false, "hourWheel", true, "20:00"},
        {3, "", 0, false, "minuteWheel", true, "05:00"},
        {1, "20", 0, false, "answerField", false, "20"},
        {1, "20", 0, false, "sendButton", true, "20"},
        {5, "15", 0, false, "answerField", false, "15"},
        {5, "15", 0, false, "sendButton", true, "15"},
        {6, "", 4, false, "continueButton", true, "4"},
        {7, "", 0, true, "emotionContinueButton", true, "Joy 50%"},
        {8, "", 3, false, "continueButton", true, "3"},
        {9, "Fine", 0, false, "answerField", false, "Fine"},
        {9, "Fine", 0, false, "sendButton", true, "Fine"},
    };
    for (const Key& key : keys) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "step " << c.step << " " << c.control << " key " << key.key);
            auto* screen = openDraftAt(c.step);
            // Tests the first character: an empty string means that the field is left alone.
            if (*c.typed != 0) {
                type(screen, QString::fromUtf8(c.typed));
            }
            if (c.face != 0) {
                QTest::mouseClick(
                    find<QWidget>(screen->composer(), QStringLiteral("ratingFace%1").arg(c.face)),
                    Qt::LeftButton);
            }
            if (c.onEmotionPage) {
                // The draft at step 7 opens with the focus on the button that leads to the emotion
                // page, so Space opens that page.
                press(Qt::Key_Space);
                ASSERT_NE(emotionPage(), nullptr);
                chooseEmotion(QStringLiteral("joy"));
            }
            // The control is looked up under the page that holds it. The cast gives both branches
            // the same pointer type.
            QWidget* root = c.onEmotionPage ? static_cast<QWidget*>(emotionPage()) : screen;
            focusByKeyboard(root, QString::fromUtf8(c.control));
            // The last answer finishes the entry, and the conversation closes and goes.
            const QPointer<SleepChatScreen> live(screen);
            // From here on the raw `screen` may point to a deleted object, as after the answer to
            // step 9. `live` turns null in that case, so it is asked before the conversation is
            // touched again.
            pressOnce(key.key, key.modifiers);

            // Return and Enter send from every control in the table; Space does so except in a
            // text field.
            const bool sends = !key.space || c.spaceSends;
            EXPECT_EQ(stored()["step"], sends ? c.step + 1 : c.step);
            if (!sends) {
                ASSERT_FALSE(live.isNull());
                EXPECT_EQ(live->entry().step, c.step);
            } else {
                EXPECT_EQ(stored()["answers"][std::to_string(c.step)], c.stored);
                // Shows up when step 6 is sent: question 7 begins with the button that opens the
                // emotion page, so a key that acted twice would bring that page up at once.
                EXPECT_EQ(app->navigator()->current() == emotionPage(), false)
                    << "the next question's button was pressed too";
                // The checks of the next question make sense just while the conversation is open;
                // after the last answer there is none.
                if (!closed()) {
                    ASSERT_FALSE(live.isNull());
                    ASSERT_FALSE(live->entry().finished);
                    ASSERT_NE(live->composer(), nullptr);
                    // Nothing of the sent answer may carry over: the new composer has the next
                    // number and an empty text.
                    EXPECT_EQ(screen->composer()->question(), c.step + 1);
                    EXPECT_EQ(screen->composer()->text(), QString());
                    // Not every question has faces, and then the row is null. Steps 5 and 7 lead
                    // to one that has them: no face may be chosen yet, the label is the one for no
                    // rating, and "Continue" is disabled.
                    if (RatingRow* faces = screen->composer()->ratingRow()) {
                        EXPECT_FALSE(faces->selected().has_value());
                        EXPECT_FALSE(screen->selectedRating().has_value());
                        EXPECT_EQ(faces->label(), RatingRow::ratingWord(std::nullopt));
                        EXPECT_FALSE(
                            find<QPushButton>(screen->composer(), QStringLiteral("continueButton"))
                                ->isEnabled());
                    }
                }
            }
            // A page that stayed open after a failed check is closed here, so it cannot cover the
            // next case.
            if (emotionPage() != nullptr) {
                emotionPage()->finish(QVariant());
                processEvents();
            }
            // After the last answer the screen may already be gone or on its way out, so it is
            // scheduled for deletion only if it is still open.
            if (!live.isNull() && !closed()) {
                live->deleteLater();
            }
            // Three keys times eleven cases make 33 conversations in one test on the same day, so
            // the result and the stored record are cleared between them.
            result.reset();
            processEvents();
            store().remove(SleepDiaryStore::keyForDay(chatToday));
        }
    }
}

TEST_F(ChatKeyboardTest, AClosedDialogGivesTheFocusBackToItsOpener) {
    // The finished record is stored before the screen opens and has something to edit.
    put(chatToday, finishedChatRecord);
    auto* screen = open(chatToday, true);
    // Dismissed, and applied: the list is drawn again, and the new edit button takes the focus.
    for (bool apply : {false, true}) {
        SCOPED_TRACE(apply);
        focusByKeyboard(screen, QStringLiteral("editAnswer1"));
        press(Qt::Key_Space);
        ui::Dialog* dialog = ui::Dialog::current();
        ASSERT_NE(dialog, nullptr);
        if (apply) {
            // Button 1 applies the edit. The round before left by Escape, so both ways out of the
            // dialog are held to the same focus.
            find<QLineEdit>(dialog, QStringLiteral("editField"))->setText(QStringLiteral("45"));
            dialog->clickButton(1);
        } else {
            press(Qt::Key_Escape);
        }
        processEvents();
        EXPECT_EQ(ui::Dialog::current(), nullptr);
        EXPECT_EQ(focusName(), QStringLiteral("editAnswer1"));
    }
    // Applying an edit changes the conversation on the screen but does not store it, so the screen
    // has to know that it differs from the record.
    EXPECT_TRUE(screen->hasUnsavedChanges());
    screen->deleteLater();
    processEvents();

    // "Continue" in the draft question leaves the focus where Escape was pressed.
    store().remove(SleepDiaryStore::keyForDay(chatToday));
    // Escape in the conversation itself, with no dialog open, asks about the draft. Button 0 is
    // the "Continue" that stays in it.
    screen = openDraftAt(4);
    press(Qt::Key_Escape);
    ASSERT_NE(ui::Dialog::current(), nullptr);
    ui::Dialog::current()->clickButton(0);
    processEvents();
    EXPECT_EQ(focusName(), QStringLiteral("answerField"));
}

// Every focus change while `act` runs, by object name.
template <typename Act>
QStringList focusChangesDuring(Act act) {
    QStringList passed;
    // The lambda writes to the local `passed`, so the connection has to be cut before the function
    // returns. A moment without focus is recorded as "(nothing)", so a detour appears as an extra
    // entry and not just a wrong final place.
    auto watch =
        QObject::connect(qApp, &QApplication::focusChanged, [&passed](QWidget*, QWidget* now) {
            passed << (now != nullptr ? now->objectName() : QStringLiteral("(nothing)"));
        });
    act();
    QObject::disconnect(watch);
    return passed;
}

TEST_F(ChatKeyboardTest, AnEditIsSavedOrDiscardedWithOneFocusChangeEachAndTheReaderHearsIt) {
    std::vector<std::pair<QString, QAccessible::Event>> heard;
    // The name is copied when the announcement is made, so the list stays readable even if the
    // object is deleted later. The spy is installed before the screen opens.
    ui::setAnnouncementSpyForTests([&heard](QObject* object, QAccessible::Event event) {
        heard.emplace_back(object->objectName(), event);
    });
    put(chatToday, finishedChatRecord);
    auto* screen = open(chatToday, true);
    // The pointer is kept to see later whether the button is still the same object.
    auto* pencil = find<QWidget>(screen, QStringLiteral("editAnswer1"));
    ASSERT_NE(pencil, nullptr);
    // The pencil says what it edits and what the answer is now.
    EXPECT_EQ(pencil->accessibleDescription(),
              ui::labeledText(QString::fromStdString(questionText(1)), QStringLiteral("20")));

    focusByKeyboard(screen, QStringLiteral("editAnswer1"));
    press(Qt::Key_Space);
    ASSERT_NE(ui::Dialog::current(), nullptr);
    auto* field = find<QLineEdit>(ui::Dialog::current(), QStringLiteral("editField"));
    // The field reads the question it answers and the answer it holds.
    EXPECT_EQ(field->accessibleDescription(), QString::fromStdString(questionText(1)));
    EXPECT_EQ(field->text(), QStringLiteral("20"));
    field->setText(QStringLiteral("45"));
    // Return in the field applies the edit, and the list must hold the pencil alone. Another
    // control or "(nothing)" in between would be one more thing for a screen reader to speak.
    EXPECT_EQ(focusChangesDuring([] { press(Qt::Key_Return); }),
              QStringList{QStringLiteral("editAnswer1")});
    // The same pointer means that the answer was updated in place. Only the description changes,
    // from 20 to 45.
    EXPECT_EQ(find<QWidget>(screen, QStringLiteral("editAnswer1")), pencil) << "drawn anew";
    EXPECT_TRUE(pencil->accessibleDescription().endsWith(QStringLiteral("45")));
    // One way to save, one to leave the edit without it.
    auto shown = [screen](const char* name) {
        // A button that is missing counts as not shown, so the checks hold whether the screen
        // hides a button or does not create it.
        auto* button = find<QPushButton>(screen, QString::fromLatin1(name));
        return button != nullptr && button->isVisible();
    };
    EXPECT_TRUE(shown("saveButton"));
    EXPECT_TRUE(shown("discardButton"));
    EXPECT_FALSE(shown("doneButton"));

    focusByKeyboard(screen, QStringLiteral("saveButton"));
    // Forgets what was announced while the answer was edited, so that only the save can satisfy
    // the check for "entrySaved".
    heard.clear();
    // The wait for the save is inside the watched call, because the focus may move until the save
    // has ended. A change after the key press would otherwise go unrecorded.
    QStringList passed = focusChangesDuring([screen] {
        press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([screen] { return !screen->isSaving(); }));
    });
    EXPECT_EQ(passed, QStringList{QStringLiteral("doneButton")});
    EXPECT_EQ(stored()["answers"]["1"], "45");
    // Looks for the alert anywhere in the list, so other announcements around it do no harm.
    EXPECT_NE(std::find(heard.begin(), heard.end(),
                        std::pair{QStringLiteral("entrySaved"), QAccessible::Alert}),
              heard.end());

    // "Discard changes" puts back what is stored and leaves the edit, the focus on "Done".
    focusByKeyboard(screen, QStringLiteral("editButton"));
    // Saving ended the edit, so the edit button has to be pressed before the pencils can be used
    // again.
    press(Qt::Key_Return);
    focusByKeyboard(screen, QStringLiteral("editAnswer1"));
    press(Qt::Key_Space);
    find<QLineEdit>(ui::Dialog::current(), QStringLiteral("editField"))
        ->setText(QStringLiteral("5"));
    press(Qt::Key_Return);
    // The applied 5 is visible but not stored. Discarding must bring back 45, the value saved a
    // moment ago, and not the 20 the record began with.
    EXPECT_EQ(bubbleText(screen, QStringLiteral("answer1")), QStringLiteral("5"));
    focusByKeyboard(screen, QStringLiteral("discardButton"));
    EXPECT_EQ(focusChangesDuring([] { press(Qt::Key_Space); }),
              QStringList{QStringLiteral("doneButton")});
    EXPECT_EQ(bubbleText(screen, QStringLiteral("answer1")), QStringLiteral("45"));
    EXPECT_FALSE(screen->isEditing());
    EXPECT_FALSE(screen->hasUnsavedChanges());
    // The spy refers to the local `heard`, so it is taken off before that list goes out of scope.
    ui::setAnnouncementSpyForTests({});
}

TEST_F(ChatKeyboardTest, TheEmotionChipsAreOneGroupAndTabReachesContinueAtOnce) {
    // `forward` is the arrow that leads to the next chip in reading order: right in English, left
    // in Hebrew.
    struct Case {
        AppLanguage language;
        Qt::Key forward;
    };
    for (const Case& c :
         {Case{AppLanguage::eng, Qt::Key_Right}, Case{AppLanguage::heb, Qt::Key_Left}}) {
        SCOPED_TRACE(static_cast<int>(c.language));
        AppLanguageManager::setLanguage(c.language);
        auto* screen = openDraftAt(7);
        press(Qt::Key_Return);
        ASSERT_NE(emotionPage(), nullptr);
        // The page opens with the focus on its first chip, the place Home returns to below.
        EXPECT_EQ(focusName(), QStringLiteral("chip_joy"));
        // The arrows walk the chips in reading order; Home and End go to the ends.
        press(c.forward);
        EXPECT_EQ(focusName(), QStringLiteral("chip_delight"));
        press(Qt::Key_End);
        EXPECT_EQ(focusName(), QStringLiteral("chip_other"));
        press(Qt::Key_Home);
        EXPECT_EQ(focusName(), QStringLiteral("chip_joy"));

        // Space chooses through the intensity dialog; the focus goes straight back to the chip,
        // without passing any other control.
        focusByKeyboard(emotionPage(), QStringLiteral("chip_anxiety"));
        // Escape comes first and must leave the chip unchosen. Otherwise Space in the second round
        // would take the emotion back instead of opening the dialog.
        for (bool save : {false, true}) {
            SCOPED_TRACE(save);
            press(Qt::Key_Space);
            ASSERT_NE(ui::Dialog::current(), nullptr);
            EXPECT_EQ(focusName(), QStringLiteral("intensitySlider"));
            QStringList passed;
            // Connected once the dialog is open, so the list covers its closing alone and the way
            // into the slider is not counted.
            auto watch = QObject::connect(
                qApp, &QApplication::focusChanged, [&passed](QWidget*, QWidget* now) {
                    passed << (now != nullptr ? now->objectName() : QStringLiteral("(nothing)"));
                });
            press(save ? Qt::Key_Return : Qt::Key_Escape);
            QObject::disconnect(watch);
            EXPECT_EQ(ui::Dialog::current(), nullptr);
            EXPECT_EQ(passed, QStringList{QStringLiteral("chip_anxiety")});
        }
        // Return saved the slider as it stood, at 50; the dismissed round before it left nothing
        // behind.
        EXPECT_EQ(emotionPage()->chosen(), (EmotionMap{{"anxiety", 50}}));

        // One stop for the whole group: Tab goes on to "Continue", and back to the same chip.
        press(Qt::Key_Tab);
        EXPECT_EQ(focusName(), QStringLiteral("emotionContinueButton"));
        press(Qt::Key_Backtab);
        EXPECT_EQ(focusName(), QStringLiteral("chip_anxiety"));
        // Space on a chosen chip takes it back; Enter opens its intensity instead.
        press(Qt::Key_Return);
        // Escape from this dialog must keep the stored 50, unlike Space further down, which
        // removes the emotion without asking.
        ASSERT_NE(ui::Dialog::current(), nullptr);
        press(Qt::Key_Escape);
        EXPECT_EQ(emotionPage()->chosen(), (EmotionMap{{"anxiety", 50}}));
        press(Qt::Key_Space);
        EXPECT_EQ(ui::Dialog::current(), nullptr);
        EXPECT_TRUE(emotionPage()->chosen().empty());
        EXPECT_EQ(focusName(), QStringLiteral("chip_anxiety"));

        // The chip is unchosen again, so Space opens the dialog, Return saves the intensity, Tab
        // goes to "Continue" and the last Space sends. The whole answer is given without a mouse,
        // and the focus ends on the first face of question 8.
        press(Qt::Key_Space);
        press(Qt::Key_Return);  // "Save" of the intensity
        press(Qt::Key_Tab);
        press(Qt::Key_Space);
        EXPECT_EQ(stored()["step"], 8);
        EXPECT_EQ(focusName(), QStringLiteral("ratingFace1"));
        EXPECT_EQ(screen->entry().step, 8);
        screen->deleteLater();
        processEvents();
        // The next language works on the same day, so the sent draft is removed first.
        store().remove(SleepDiaryStore::keyForDay(chatToday));
    }
    AppLanguageManager::setLanguage(AppLanguage::eng);
}

TEST_F(ChatKeyboardTest, ChoosingAnEmotionMovesNoOtherChip) {
    auto* screen = openDraftAt(7);
    press(Qt::Key_Return);
    ASSERT_NE(emotionPage(), nullptr);
    // Positions are collected in the order in which the chips are found, so comparing the two
    // lists compares chip with chip and would also notice one added or lost.
    std::vector<QRect> before;
    for (auto* chip : emotionPage()->findChildren<EmotionChip*>()) {
        before.push_back(chip->geometry());
    }
    chooseEmotion(QStringLiteral("joy"), 100);
    // A layout change may still be waiting in the event queue. Measuring before it is handled
    // would show the old positions and hide a movement.
    processEvents();
    std::vector<QRect> after;
    for (auto* chip : emotionPage()->findChildren<EmotionChip*>()) {
        after.push_back(chip->geometry());
    }
    // The chosen chip is in the lists too, so it may not grow or shift either, even at an
    // intensity of 100.
    EXPECT_EQ(after, before);
    EXPECT_EQ(emotionPage()->chosen(), (EmotionMap{{"joy", 100}}));
    screen->deleteLater();
}

}  // namespace
}  // namespace velmoria::testing
