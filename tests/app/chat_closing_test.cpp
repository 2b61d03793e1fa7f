// The conversation when the window closes, when an answer leaves no sleep, and from the
// keyboard: nothing typed is dropped without a question, and a click or key means one thing.
#include "app/chat/sleep_chat_rating_row.h"
#include "chat_test_support.h"

namespace velmoria::testing {
namespace {

using ChatClosingTest = ChatTest;

TEST_F(ChatClosingTest, TextTypedButNotSentIsAskedAboutBeforeTheWindowCloses) {
    struct Case {
        int step;  // 1 minutes to fall asleep (one line), 9 notes
        std::optional<int> choice;
        bool windowCloses;
    };
    const Case cases[] = {
        {9, 0, false},             // Keep typing
        {9, std::nullopt, false},  // dismissed
        {9, 1, true},              // Discard
        {1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.step << " " << c.choice.value_or(-1));
        app = makeAppWithScreenBelow();
        auto* screen = openDraftAt(c.step);
        type(screen, c.step == 9 ? QStringLiteral("Woke at four, thinking about work")
                                 : QStringLiteral("25"));
        EXPECT_FALSE(app->close());
        ui::Dialog* dialog = ui::Dialog::current();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), QStringLiteral("Discard the typed answer?"));
        EXPECT_EQ(dialog->buttonTexts(), (QStringList{"Keep typing", "Discard"}));
        c.choice ? dialog->clickButton(*c.choice) : dialog->dismiss();
        EXPECT_EQ(waitUntil([&] { return !app->isVisible(); }, 300), c.windowCloses);
        if (!c.windowCloses) {
            EXPECT_FALSE(screen->composer()->text().isEmpty());
        }
        // The draft itself was stored answer by answer and stays.
        EXPECT_EQ(stored()["step"], c.step);
    }
}

// A draft is stored answer by answer, so with nothing typed the window closes at once, whatever
// the input the question shows (a wheel, a number field, the faces, the notes).
TEST_F(ChatClosingTest, ADraftWithNothingTypedClosesWithoutAQuestion) {
    for (int step : {1, 3, 4, 6, 9}) {
        SCOPED_TRACE(step);
        app = makeAppWithScreenBelow();
        openDraftAt(step);
        EXPECT_TRUE(app->close());
        EXPECT_EQ(ui::Dialog::current(), nullptr);
        EXPECT_FALSE(app->isVisible());
        EXPECT_EQ(stored()["step"], step);
    }
}

TEST_F(ChatClosingTest, TheBackArrowAlsoAsksAboutTypedText) {
    auto* screen = openDraftAt(9);
    type(screen, QStringLiteral("Slept badly"));
    QTest::keyClick(screen, Qt::Key_Escape);
    ui::Dialog* dialog = ui::Dialog::current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Discard the typed answer?"));
    dialog->clickButton(1);
    processEvents();
    // Then the draft's own question, as before.
    dialog = ui::Dialog::current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Unfinished diary"));
    EXPECT_FALSE(closed());
}

// Bed at 01:15 and a final wake at 02:00 leave 45 minutes: 45 to fall asleep and none awake is a
// night without sleep, 90 adds up to more than the night. Each is asked about once before the
// entry is finished, and nothing typed is changed.
TEST_F(ChatClosingTest, AnAnswerThatLeavesNoSleepIsQuestionedOnce) {
    struct Case {
        const char* latency;
        const char* title;
        QStringList buttons;
    };
    const Case cases[] = {
        {"45", "A night without sleep?", {"Change", "Keep"}},
        {"90", "Check these answers?", {"Check", "Keep as is"}},
    };
    for (const Case& c : cases) {
        put(chatToday,
            std::string(R"({"date":"2024-03-05","schemaVersion":3,"answers":{"0":"01:15","1":")") +
                c.latency + R"(","2":"0","3":"02:00"},"step":4,"finished":false})");
        for (bool keep : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.latency << " " << keep);
            auto* screen = open();
            send(screen, QStringLiteral("0"));
            ui::Dialog* question = ui::Dialog::current();
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(question->title(), QString::fromLatin1(c.title));
            EXPECT_EQ(question->buttonTexts(), c.buttons);
            EXPECT_EQ(stored()["step"], 4);
            question->clickButton(keep ? 1 : 0);
            processEvents();
            EXPECT_EQ(ui::Dialog::current(), nullptr);
            if (keep) {
                EXPECT_EQ(stored()["step"], 5);
                EXPECT_EQ(stored()["answers"]["1"], c.latency);
                EXPECT_EQ(stored()["answers"]["4"], "0");
                // Asked once: the next answer of the same night goes through.
                send(screen, QStringLiteral("10"));
                EXPECT_EQ(ui::Dialog::current(), nullptr);
                EXPECT_EQ(stored()["step"], 6);
            } else {
                // Back at the answer, with what was typed.
                EXPECT_EQ(screen->entry().step, 4);
                EXPECT_EQ(screen->composer()->text(), QStringLiteral("0"));
            }
            screen->deleteLater();
            processEvents();
        }
    }
}

TEST_F(ChatClosingTest, EnterChoosesTheFocusedFaceAndConfirmsTheWheel) {
    auto* screen = openDraftAt(6);
    RatingRow* faces = screen->composer()->ratingRow();
    ASSERT_NE(faces, nullptr);
    faces->cell(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(faces->cell(2), Qt::Key_Return);
    EXPECT_EQ(screen->selectedRating().value_or(0), 2);

    store().remove(SleepDiaryStore::keyForDay(chatToday));
    screen->deleteLater();
    processEvents();
    screen = openDraftAt(3);
    CompactTimePicker* wheel = screen->composer()->picker();
    ASSERT_NE(wheel, nullptr);
    QTest::keyClick(wheel->hourColumn(), Qt::Key_Return);
    processEvents();
    EXPECT_EQ(stored()["answers"]["3"], "05:00");
    EXPECT_EQ(stored()["step"], 4);
}

}  // namespace
}  // namespace velmoria::testing
