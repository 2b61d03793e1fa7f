// The conversation that records a night: a whole record, refusals, going back, the draft
// dialog, old record layouts, and saves the store refuses.
#include "chat_test_support.h"
#include "ink.h"

namespace velmoria::testing {
namespace {

using ChatConversationTest = ChatTest;

// The expected measures all follow from the typed answers. Bed at 23:00 and a final wake at 06:30
// span 450 minutes; 20 to fall asleep and 30 awake leave 400 of sleep, and 15 more minutes before
// getting up make 465 in bed. Answers 2, 6, 7, 8 and 9 take no part in these sums.
TEST_F(ChatConversationTest, TenAnswersMakeAFinishedRecordWithItsMeasures) {
    auto* screen = open();
    EXPECT_EQ(
        bubbleText(screen, QStringLiteral("question0")),
        QStringLiteral("What time did you get into bed the previous evening to go to sleep?"));
    EXPECT_EQ(find<QLabel>(screen, QStringLiteral("dayCaption"))->text(),
              QStringLiteral("Sleep diary for 05.03.2024"));
    EXPECT_NE(find<QLabel>(screen, QStringLiteral("introCaption")), nullptr);
    EXPECT_EQ(screen->pickerHour(), QStringLiteral("20"));

    // Stops one answer short of the end, so the draft can be read back with the last question
    // still open: step 9, not finished, and the screen not yet closed.
    answerUpTo(screen, 8);
    ASSERT_FALSE(closed());
    Json draft = stored();
    EXPECT_EQ(draft["step"], 9);
    EXPECT_EQ(draft["finished"], false);

    answerUpTo(screen, 9);
    // An ASSERT, because the next line dereferences the result, which is there once the screen has
    // closed.
    ASSERT_TRUE(closed());
    EXPECT_EQ(*result, QVariant(true));
    Json record = stored();
    // The keys are compared as a sequence, and the expected order is not alphabetical, so this
    // pins the order in which the record is written. Adding, renaming or moving a key fails here.
    std::vector<std::string> keys;
    for (auto it = record.begin(); it != record.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"date", "schemaVersion", "emotions", "answers", "step",
                                        "finished", "timeInBedMinutes", "totalSleepMinutes",
                                        "sleepEfficiency", "outOfBedTime"}));
    EXPECT_EQ(record["date"], "2024-03-05T00:00:00.000");
    EXPECT_EQ(record["schemaVersion"], 3);
    // dump() compares the compact text, so key order and value types count as well: an emotion's
    // strength is a number, while each answer is a string, even one that holds minutes or a
    // rating.
    EXPECT_EQ(record["emotions"].dump(), R"({"joy":50})");
    EXPECT_EQ(record["answers"].dump(),
              R"({"0":"23:00","1":"20","2":"2","3":"06:30","4":"30","5":"15","6":"4",)"
              R"("7":"Joy 50%","8":"3","9":"Slept well"})");
    // Step counts past the last question: questions run from 0 to 9, so 10 means that none is
    // left.
    EXPECT_EQ(record["step"], 10);
    EXPECT_EQ(record["finished"], true);
    // 450 minutes from bedtime to the final wake plus 15 until getting up.
    EXPECT_EQ(record["timeInBedMinutes"], 465);
    EXPECT_EQ(record["totalSleepMinutes"], 400);
    // A percentage of the time in bed, stored unrounded: 100 * 400 / 465, about 86.02. Rounding it
    // before saving would fail this check.
    EXPECT_DOUBLE_EQ(record["sleepEfficiency"].get<double>(), 40000.0 / 465.0);
    // The final wake at 06:30 plus the 15 minutes of answer 5.
    EXPECT_EQ(record["outOfBedTime"], "06:45");
}

// A refused answer must change nothing: the step, the typed text and the stored draft stay as they
// were, and the message is the one visible effect. The blank answer shows no message either.
TEST_F(ChatConversationTest, RefusedAnswersKeepTheQuestionAndTheText) {
    struct Case {
        int question;
        const char* typed;
        const char* message;
    };
    // 1441 is one past the largest accepted number, 1440, the minutes in a day. The others fail as
    // negative, fractional or not a number, and all four share one message.
    const Case cases[] = {
        {4, "-1", "Enter a nonnegative number"},
        {4, "1441", "Enter a nonnegative number"},
        {4, "12.5", "Enter a nonnegative number"},
        {4, "abc", "Enter a nonnegative number"},
        {1, "  ", nullptr},  // empty: ignored without a message
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case needs a clean start. Without the removal the screen would resume the previous
        // case's draft, and without hiding the toast the last case, which expects no message,
        // would read the one left by the case before it.
        store().remove(SleepDiaryStore::keyForDay(chatToday));
        ui::Toast::hide();
        auto* screen = open();
        // Answers every question before the one under test: for question 4 it gives answers 0 to
        // 3, which leaves the step at 4.
        answerUpTo(screen, c.question - 1);
        send(screen, QString::fromUtf8(c.typed));
        EXPECT_EQ(screen->entry().step, c.question);
        EXPECT_EQ(ui::Toast::currentText(), c.message ? QString::fromUtf8(c.message) : QString());
        // Compared with the raw text, so the blanks of the last case must also survive untrimmed.
        EXPECT_EQ(qobject_cast<QLineEdit*>(field(screen))->text(), QString::fromUtf8(c.typed));
        if (QWidget* toast = ui::Toast::currentWidget()) {
            // The message leaves the value to correct in view.
            QWidget* input = field(screen);
            // A widget's geometry() is relative to its parent, so the field is mapped into the
            // toast's parent first. Otherwise the two rectangles would use different origins and
            // the intersection would mean nothing.
            QRect typed(input->mapTo(toast->parentWidget(), QPoint(0, 0)), input->size());
            EXPECT_FALSE(toast->geometry().intersects(typed));
        }
        EXPECT_EQ(stored()["step"], c.question);
        // deleteLater() just queues the deletion, so events are processed before the next case
        // opens its own screen and searches it for widgets.
        screen->deleteLater();
        processEvents();
    }
}

TEST_F(ChatConversationTest, AnswersReadInTheDirectionOfTheirFirstLetter) {
    // Two lines of one answer: lines of a left-to-right text start together on the left, lines
    // of a right-to-left text on the right, whatever the interface language.
    struct Case {
        AppLanguage language;
        const char* text;
        bool fromLeft;
    };
    // Text direction and interface language are crossed: a left-to-right text under Hebrew and a
    // right-to-left text under English show that the text decides, and the middle case has both
    // agree.
    const Case cases[] = {
        {AppLanguage::heb, "Slept better.\nWoke once for water.", true},
        {AppLanguage::heb, "ישנתי טוב.\nהתעוררתי פעם אחת.", false},
        {AppLanguage::eng, "ישנתי טוב.\nהתעוררתי פעם אחת.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AppLanguageManager::setLanguage(c.language);
        ChatBubble bubble(ChatBubble::Kind::answer, QString::fromUtf8(c.text));
        // The bubble stands alone, with no layout or window to size it, so it takes its own size
        // hint before it is drawn into an image.
        bubble.resize(bubble.sizeHint());
        QImage shot = bubble.grab().toImage();
        // The upper and lower two fifths each hold one line, and the fifth between them is left
        // out so that neither band catches ink of the other line. A shot 50 pixels high gives rows
        // 0 to 19 and 30 to 49.
        int band = shot.height() * 2 / 5;
        QRect first = inkBounds(shot, QRect(0, 0, shot.width(), band), isDark);
        QRect second = inkBounds(shot, QRect(0, shot.height() - band, shot.width(), band), isDark);
        // An empty rectangle has no meaningful edges, so without ink in both bands the comparisons
        // below would prove nothing.
        ASSERT_FALSE(first.isEmpty() || second.isEmpty());
        if (c.fromLeft) {
            // Two pixels of tolerance, since different first letters do not put their ink at
            // exactly the same distance from the line's start.
            EXPECT_NEAR(first.left(), second.left(), 2);
        } else {
            EXPECT_NEAR(first.right(), second.right(), 2);
        }
        // Lines of equal width would line up on both sides under either alignment, so the edge
        // checks mean something only when the widths clearly differ.
        EXPECT_GT(std::abs(first.width() - second.width()), 10) << "lines of unequal length";
    }
}

// Both ends of the range belong to it: 0 and 1440 pass, while 1441 is refused in the test of
// refused answers. Two accepted sends after the bedtime move the step from 1 to 3.
TEST_F(ChatConversationTest, TheBoundsOfANumberAreAccepted) {
    auto* screen = open();
    answerUpTo(screen, 0);
    send(screen, QStringLiteral("0"));
    send(screen, QStringLiteral("1440"));
    EXPECT_EQ(screen->entry().step, 3);
    EXPECT_EQ(stored()["answers"]["1"], "0");
    EXPECT_EQ(stored()["answers"]["2"], "1440");
    // The wake-up wheel starts at 05:00 whatever the bedtime was.
    EXPECT_EQ(screen->pickerHour(), QStringLiteral("05"));
    EXPECT_EQ(screen->pickerMinute(), QStringLiteral("00"));
}

// Blank notes count as an answer and finish the record, unlike a blank number, which is ignored.
// The dash keeps answer 9 present in the record.
TEST_F(ChatConversationTest, EmptyNotesAreStoredAsADash) {
    auto* screen = open();
    answerUpTo(screen, 8);
    send(screen, QStringLiteral("   "));
    ASSERT_TRUE(closed());
    EXPECT_EQ(stored()["answers"]["9"], "\u2014");
    EXPECT_EQ(stored()["finished"], true);
}

TEST_F(ChatConversationTest, EnterSendsAndShiftEnterBreaksTheNotesLine) {
    auto* screen = open();
    answerUpTo(screen, 8);
    auto* notes = qobject_cast<QPlainTextEdit*>(field(screen));
    ASSERT_NE(notes, nullptr);
    // The field has the focus without a click, so a user can type as soon as the question appears.
    EXPECT_TRUE(notes->hasFocus());
    QTest::keyClicks(notes, QStringLiteral("first"));
    QTest::keyClick(notes, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(notes, QStringLiteral("second"));
    // Return without Shift sends the answer. As the notes are the last question, this also
    // finishes the record and closes the screen.
    QTest::keyClick(notes, Qt::Key_Return);
    processEvents();
    ASSERT_TRUE(closed());
    EXPECT_EQ(stored()["answers"]["9"], "first\nsecond");
}

// Going back takes the answer out of the stored draft at once, not when the next one is given, and
// the wheel keeps the removed time instead of returning to its 05:00 start.
TEST_F(ChatConversationTest, GoingBackFromAClockReopensTheWheelAtTheRemovedTime) {
    auto* screen = open();
    answerUpTo(screen, 3);
    QTest::mouseClick(find<QWidget>(screen, QStringLiteral("undoButton")), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(screen->entry().step, 3);
    EXPECT_FALSE(stored()["answers"].contains("3"));
    EXPECT_EQ(stored()["step"], 3);
    CompactTimePicker* wheel = screen->composer()->picker();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->objectName(), QStringLiteral("time-3"));
    EXPECT_EQ(wheel->hourColumn()->selectedText(), QStringLiteral("06"));
    EXPECT_EQ(wheel->minuteColumn()->selectedText(), QStringLiteral("30"));

    // Both columns move one place on from 06:30. The hour becomes 07 and the minutes 45, so one
    // place on the minute column is a quarter of an hour.
    sendTime(screen, 1, 1);  // 07:45
    EXPECT_EQ(stored()["answers"]["3"], "07:45");
    EXPECT_EQ(stored()["step"], 4);
}

// Emotions are held twice, as a map of strengths and as the readable text of answer 7. Going back
// has to clear both, or the draft would contradict itself; the stored map becomes empty rather
// than missing.
TEST_F(ChatConversationTest, GoingBackToTheEmotionsEmptiesThem) {
    auto* screen = open();
    answerUpTo(screen, 7);
    QTest::mouseClick(find<QWidget>(screen, QStringLiteral("undoButton")), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(screen->entry().step, 7);
    EXPECT_TRUE(screen->entry().emotions.empty());
    EXPECT_EQ(stored()["emotions"].dump(), "{}");
    EXPECT_FALSE(stored()["answers"].contains("7"));
    EXPECT_NE(find<QWidget>(screen->composer(), QStringLiteral("selectEmotionsButton")), nullptr);
}

// Unlike a clock, a rating does not come back preselected after going back. The button stays
// disabled until a face is chosen again, so the old rating cannot be confirmed by accident.
TEST_F(ChatConversationTest, GoingBackToARatingSelectsNoFace) {
    auto* screen = open();
    answerUpTo(screen, 6);
    QTest::mouseClick(find<QWidget>(screen, QStringLiteral("undoButton")), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(screen->entry().step, 6);
    EXPECT_FALSE(screen->selectedRating().has_value());
    EXPECT_FALSE(
        find<QPushButton>(screen->composer(), QStringLiteral("continueButton"))->isEnabled());
}

TEST_F(ChatConversationTest, TheDraftDialogDecidesAboutLeaving) {
    struct Case {
        std::optional<int> choice;  // nullopt: dismissed
        bool leaves;
        bool recordKept;
    };
    // Each choice is an index into the dialog's buttons. Dismissing the dialog counts as
    // continuing: the screen stays and so does the draft.
    const Case cases[] = {
        {0, false, true},  // Continue
        {1, true, false},  // Delete draft
        {2, true, true},   // Save draft
        {std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice.value_or(-1));
        // Clears the previous case's result, and the stored draft goes as well, so that closed()
        // and the record check speak for this case alone.
        result.reset();
        store().remove(SleepDiaryStore::keyForDay(chatToday));
        auto* screen = open();
        answerUpTo(screen, 1);
        QTest::keyClick(screen, Qt::Key_Escape);
        ui::Dialog* dialog = ui::Dialog::current();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), QStringLiteral("Unfinished diary"));
        EXPECT_EQ(dialog->buttonTexts(),
                  (QStringList{QStringLiteral("Continue"), QStringLiteral("Delete draft"),
                               QStringLiteral("Save draft")}));
        // The condition asks whether a choice exists, not whether it is nonzero, so button 0 is
        // still clicked and only an empty choice dismisses the dialog.
        c.choice ? dialog->clickButton(*c.choice) : dialog->dismiss();
        processEvents();
        EXPECT_EQ(closed(), c.leaves);
        EXPECT_EQ(store().read(SleepDiaryStore::keyForDay(chatToday)).has_value(), c.recordKept);
        // A screen that stayed open has to be removed by hand before the next case opens another.
        if (!c.leaves) {
            screen->deleteLater();
            processEvents();
        }
    }
}

TEST_F(ChatConversationTest, ANewRecordClosesWithoutAskingAndWritesNothing) {
    open();
    QTest::mouseClick(find<QWidget>(app.get(), QStringLiteral("backButton")), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(ui::Dialog::current(), nullptr);
    ASSERT_TRUE(closed());
    // True here does not mean that something was saved: a new record left untouched also closes
    // with true, whereas a refused future day gives false.
    EXPECT_EQ(*result, QVariant(true));
    EXPECT_TRUE(store().keys().empty() ||
                !store().read(SleepDiaryStore::keyForDay(chatToday)).has_value());
}

// The conversation's today is 5 March 2024, so this day is one ahead. The wait allows the screen
// to close after open() has returned.
TEST_F(ChatConversationTest, AFutureDayClosesAtOnceWithFalse) {
    open(std::chrono::year(2024) / 3 / 6);
    ASSERT_TRUE(waitUntil([this] { return closed(); }));
    EXPECT_EQ(*result, QVariant(false));
    EXPECT_FALSE(store().read(SleepDiaryStore::keyForDay(std::chrono::year(2024) / 3 / 6)));
}

TEST_F(ChatConversationTest, ADraftResumesWhereItStopped) {
    auto* first = open();
    answerUpTo(first, 4);
    // Drops the screen without going through its leaving dialog, so the second screen has nothing
    // but the stored draft to resume from.
    first->deleteLater();
    processEvents();
    auto* screen = open();
    EXPECT_EQ(screen->entry().step, 5);
    EXPECT_TRUE(screen->hasDraft());
    EXPECT_EQ(bubbleText(screen, QStringLiteral("answer3")), QStringLiteral("06:30"));
    EXPECT_EQ(
        bubbleText(screen, QStringLiteral("question5")),
        QStringLiteral("How many minutes after your final awakening did you get out of bed?"));
    // The introduction belongs to a fresh start, and a resumed draft is shown without it.
    EXPECT_EQ(find<QLabel>(screen, QStringLiteral("introCaption")), nullptr);
}

// A stored value whose date does not read is not among the diary's records: the conversation
// still takes what it holds, and the first answer keeps the value aside before replacing it.
TEST_F(ChatConversationTest, AValueTheDiaryCannotListOpensAsStoredAndIsKeptAside) {
    const std::string odd =
        R"({"date":"someday","answers":{"0":"23:00"},"step":1,"finished":false})";
    put(chatToday, odd);
    // Checks the premise first: the diary must really count this value as unreadable, or the rest
    // would be testing an ordinary draft.
    ASSERT_EQ(models().diary.records().unreadableKeys().size(), 1u);
    auto* screen = open();
    EXPECT_EQ(screen->entry().step, 1);
    EXPECT_EQ(screen->entry().answers.at(0), "23:00");

    send(screen, QStringLiteral("20"));
    const std::string dayKey = SleepDiaryStore::keyForDay(chatToday);
    // The key for the kept value is the day's key with its usual prefix swapped for the aside
    // prefix, so the day itself stays recognizable in it.
    const std::string aside = SleepDiaryStore::asideKeyPrefix +
                              dayKey.substr(std::string_view(SleepDiaryStore::keyPrefix).size());
    // Compared with the original text character by character: the value is set aside as it was,
    // not parsed and written again.
    EXPECT_EQ(store().read(aside), odd);
    EXPECT_EQ(stored()["answers"]["1"], "20");
}

TEST_F(ChatConversationTest, OldLayoutsAreAnsweredOnAndSavedAsVersionThree) {
    struct Case {
        const char* name;
        const char* text;
        int step;
        const char* answer5;
        bool legacyQuestion;
    };
    // In the first case the old clock of getting up, 07:30, becomes minutes after the 07:00 wake,
    // hence "30". The second has no wake-up time to count from, so its clock cannot be converted
    // on opening.
    const Case cases[] = {
        // Nine questions: old 7 (alertness) becomes 8, the step moves past the emotions.
        {"version 1",
         R"({"date":"2024-03-05","schemaVersion":1,"answers":{"0":"23:00","1":"20","2":"2",)"
         R"("3":"07:00","4":"30","5":"07:30","6":"4","7":"3"},"step":8,"finished":false})",
         9, "30", false},
        // Version 2 without a wake-up time: answer 5 stays a clock until it is answered again.
        {"version 2",
         R"({"date":"2024-03-05T00:00:00.000","schemaVersion":2,"answers":{"0":"23:00",)"
         R"("1":"20","2":"2","4":"30","5":"07:30"},"step":3,"finished":false})",
         3, "07:30", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        result.reset();
        put(chatToday, c.text);
        auto* screen = open();
        EXPECT_EQ(screen->entry().step, c.step);
        EXPECT_EQ(screen->entry().legacyRiseClock, c.legacyQuestion);
        // Goes on from the step the screen stands at: question 9 alone in the first case,
        // questions 3 to 9 in the second.
        answerUpTo(screen, 9);
        ASSERT_TRUE(closed());
        Json record = stored();
        EXPECT_EQ(record["schemaVersion"], 3);
        EXPECT_EQ(record["finished"], true);
        EXPECT_EQ(record["answers"]["9"], "Slept well");
        if (c.step == 9) {
            EXPECT_EQ(record["answers"]["5"], c.answer5);
            EXPECT_EQ(record["answers"]["8"], "3");
            // The old layout had no emotions question, and the step moved past it, so the record
            // finishes without an answer 7.
            EXPECT_FALSE(record["answers"].contains("7"));
        } else {
            // Answered again from question 3 on, so answer 5 is minutes now.
            EXPECT_EQ(record["answers"]["5"], "15");
        }
    }
}

TEST_F(ChatConversationTest, ARefusedSaveKeepsTheAnswerAndSaysSo) {
    auto* screen = open();
    answerUpTo(screen, 8);
    // Writes are refused only after answer 8 is stored, so the store holds a draft at step 9 while
    // the entry on the screen goes on to be finished. The checks below tell these two states
    // apart.
    refuseWrites();
    send(screen, QStringLiteral("late note"));
    EXPECT_FALSE(closed());
    EXPECT_EQ(ui::Toast::currentText(), QStringLiteral("Could not save. Please try again."));
    EXPECT_TRUE(screen->entry().finished);
    EXPECT_EQ(stored()["step"], 9);
    // The finished view offers to save what is not stored yet.
    EXPECT_EQ(bubbleText(screen, QStringLiteral("entrySaved")), QString());
    EXPECT_TRUE(find<QPushButton>(screen, QStringLiteral("saveButton"))->isVisible());
}

TEST_F(ChatConversationTest, AFinishedRecordShowsItsMeasures) {
    // The stored text holds no measures, so those shown must be worked out from the answers: 465
    // minutes in bed is 7 h 45 min, 400 of sleep is 6 h 40 min, and their ratio rounds to 86.0%.
    put(chatToday,
        R"({"date":"2024-03-05T00:00:00.000","schemaVersion":3,"emotions":{},"answers":{)"
        R"("0":"23:00","1":"20","2":"1","3":"06:30","4":"30","5":"15","6":"4","7":"—",)"
        R"("8":"3","9":"—"},"step":10,"finished":true})");
    auto* screen = open();
    EXPECT_EQ(find<ui::TitleBar>(screen, QStringLiteral("titleBar"))->title(),
              QStringLiteral("Sleep diary"));
    EXPECT_EQ(bubbleText(screen, QStringLiteral("entrySaved")), QStringLiteral("Entry saved"));
    EXPECT_EQ(bubbleText(screen, QStringLiteral("measureOutOfBed")),
              QStringLiteral("Out of bed: 06:45"));
    EXPECT_EQ(bubbleText(screen, QStringLiteral("measureTimeInBed")),
              QStringLiteral("Time in bed: 7 h 45 min"));
    EXPECT_EQ(bubbleText(screen, QStringLiteral("measureTotalSleep")),
              QStringLiteral("Total sleep: 6 h 40 min"));
    EXPECT_EQ(bubbleText(screen, QStringLiteral("measureEfficiency")),
              QStringLiteral("Sleep efficiency: 86.0%"));
    // A finished record has no question left to answer, so there is no input area at all.
    EXPECT_EQ(screen->composer(), nullptr);
    QTest::mouseClick(find<QPushButton>(screen, QStringLiteral("doneButton")), Qt::LeftButton);
    processEvents();
    EXPECT_TRUE(closed());
}

}  // namespace
}  // namespace velmoria::testing
