// The clock wheel and the rating row: start rows, what they report, snapping, taps, keys.
#include <QSignalSpy>

#include "app/chat/sleep_chat_rating_row.h"
#include "chat_test_support.h"

namespace velmoria::testing {
namespace {

using ChatInputsTest = ChatTest;

// Returns a shown picker without a parent, so the caller has to delete it; the tests put it in a
// unique_ptr. The fixed numbers matter to them: with rows of 40 pixels in a height of 200, the
// offsets and click positions further down follow by arithmetic.
CompactTimePicker* makeWheel(const QString& hour, const QString& minute, int firstHour) {
    CompactTimePicker::Inputs inputs;
    inputs.initialHour = hour;
    inputs.initialMinute = minute;
    inputs.firstHour = firstHour;
    inputs.rowHeight = 40;
    auto* wheel = new CompactTimePicker(inputs);
    wheel->resize(240, 200);
    wheel->show();
    return wheel;
}

TEST_F(ChatInputsTest, TheWheelStartsAtItsTexts) {
    struct Case {
        const char* hour;
        const char* minute;
        int firstHour;
        const char* shownHour;
        const char* shownMinute;
    };
    const Case cases[] = {
        {"20", "00", 20, "20", "00"}, {"05", "00", 5, "05", "00"}, {"06", "30", 5, "06", "30"},
        {"7", "05", 5, "07", "00"},    // between quarters: the quarter below
        {"xx", "yy", 20, "20", "00"},  // unreadable: the first hour and 00
        {"23", "59", 20, "23", "45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hour) + ":" + c.minute);
        std::unique_ptr<CompactTimePicker> wheel(
            makeWheel(QString::fromUtf8(c.hour), QString::fromUtf8(c.minute), c.firstHour));
        EXPECT_EQ(wheel->hourColumn()->selectedText(), QString::fromUtf8(c.shownHour));
        EXPECT_EQ(wheel->minuteColumn()->selectedText(), QString::fromUtf8(c.shownMinute));
        // The column repeats its 24 hours, starting from the first hour, so the index modulo 24 is
        // the distance from that hour. "07" with a first hour of 5 gives (7 - 5 + 24) % 24 = 2;
        // the added 24 keeps the sum from going negative when the shown hour is the smaller one.
        EXPECT_EQ(wheel->hourColumn()->selectedIndex() % 24,
                  (std::stoi(c.shownHour) - c.firstHour + 24) % 24);
        // 12000 rows are 500 rounds of the day, which leaves room to scroll backwards from the
        // start.
        EXPECT_GE(wheel->hourColumn()->selectedIndex(), 12000);
        // The selected row is the second one from the top of the window.
        EXPECT_DOUBLE_EQ(wheel->hourColumn()->offset(),
                         (wheel->hourColumn()->selectedIndex() - 1) * 40.0);
    }
}

TEST_F(ChatInputsTest, TheWheelReportsEachNewRowAsTwoDigits) {
    std::unique_ptr<CompactTimePicker> wheel(makeWheel("20", "00", 20));
    // The spies are attached after the picker is built and shown, so the lists hold just what the
    // turns below cause.
    QSignalSpy hours(wheel.get(), &CompactTimePicker::hourChanged);
    QSignalSpy minutes(wheel.get(), &CompactTimePicker::minuteChanged);
    ChatTest::turn(wheel->hourColumn(), 5);
    QStringList reported;
    for (const auto& call : hours) {
        reported << call.at(0).toString();
    }
    // 23 is followed by 00.
    EXPECT_EQ(reported, (QStringList{"21", "22", "23", "00", "01"}));
    // Three rows on from 00 is 45, and a fourth wraps to 00. The last report is enough here; the
    // hours above are compared row by row.
    ChatTest::turn(wheel->minuteColumn(), 3);
    ASSERT_FALSE(minutes.isEmpty());
    EXPECT_EQ(minutes.last().at(0).toString(), QStringLiteral("45"));
    ChatTest::turn(wheel->minuteColumn(), 1);
    EXPECT_EQ(minutes.last().at(0).toString(), QStringLiteral("00"));

    // The first hour is no upper end: one row back from 05 must report 04, exactly once.
    std::unique_ptr<CompactTimePicker> morning(makeWheel("05", "00", 5));
    QSignalSpy earlier(morning.get(), &CompactTimePicker::hourChanged);
    ChatTest::turn(morning->hourColumn(), -1);
    ASSERT_EQ(earlier.size(), 1);
    EXPECT_EQ(earlier.first().at(0).toString(), QStringLiteral("04"));
}

TEST_F(ChatInputsTest, AScrollBetweenRowsSnapsToTheNearerRow) {
    std::unique_ptr<CompactTimePicker> wheel(makeWheel("20", "00", 20));
    WheelColumn* column = wheel->hourColumn();
    qreal start = column->offset();
    // In rows of 40 pixels, 55 is 1.375 rows and goes to 1, -15 is -0.375 and goes back to 0, and
    // -70 is -1.75 and goes to -2. Cutting off the fraction would give -1 for the last one.
    for (auto [moved, rows] : {std::pair{55.0, 1}, std::pair{-15.0, 0}, std::pair{-70.0, -2}}) {
        column->setOffset(start + moved);
        column->snap();
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(waitUntil([column] { return !column->isAnimating(); }));
        EXPECT_LT(timer.elapsed(), 400);  // 140 ms of animation, with room for a busy machine
        EXPECT_DOUBLE_EQ(column->offset(), start + rows * 40.0);
        // Back to the common start, because the expected offsets are counted from it.
        column->setOffset(start);
    }
}

TEST_F(ChatInputsTest, MouseTapsWheelsAndANewRowHeightMoveTheSelection) {
    std::unique_ptr<CompactTimePicker> wheel(makeWheel("20", "00", 20));
    // The tap at y 100 falls in row 2, which spans 80 to 120 with rows of 40, so the selection
    // moves from 20 to 21.
    WheelColumn* column = wheel->hourColumn();
    // Rows: 0 above the selection, 1 selected, 2 below it.
    QTest::mouseClick(column, Qt::LeftButton, {}, QPoint(column->width() / 2, 100));
    ASSERT_TRUE(waitUntil([column] { return !column->isAnimating(); }));
    EXPECT_EQ(column->selectedText(), QStringLiteral("21"));

    // An angle delta of -120 is one notch of an ordinary mouse wheel turned towards the user, and
    // it must move the selection by a single row.
    QWheelEvent down(QPointF(20, 20), column->mapToGlobal(QPointF(20, 20)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(column, &down);
    ASSERT_TRUE(waitUntil([column] { return !column->isAnimating(); }));
    EXPECT_EQ(column->selectedText(), QStringLiteral("22"));

    // The index has to survive a new row height while the offset is worked out again from it. With
    // an index above 12000, an offset still counted in rows of 40 would point thousands of rows
    // away.
    long long index = column->selectedIndex();
    wheel->setRowHeight(30);
    EXPECT_EQ(column->selectedIndex(), index);
    EXPECT_DOUBLE_EQ(column->offset(), (index - 1) * 30.0);
}

TEST_F(ChatInputsTest, TheRatingRowNamesTheTappedFace) {
    RatingRow row(std::nullopt);
    row.resize(400, 200);
    row.show();
    EXPECT_EQ(row.label(), QStringLiteral("Choose a face"));
    QSignalSpy taps(&row, &RatingRow::faceTapped);
    // The cell's number is the rating itself, and the signal carries it unchanged: cell 2 reports
    // 2.
    QTest::mouseClick(row.cell(2), Qt::LeftButton);
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps.first().at(0).toInt(), 2);
    // The row shows what the conversation gives it back.
    row.setSelected(2);
    EXPECT_TRUE(row.cell(2)->isSelected());
    EXPECT_FALSE(row.cell(4)->isSelected());
    EXPECT_EQ(row.label(), QStringLiteral("Poor"));
}

TEST_F(ChatInputsTest, TheConversationSubmitsWhatTheWheelShows) {
    // A draft written elsewhere stopped at the wake-up question with a time between quarters.
    put(chatToday,
        R"({"date":"2024-03-05","schemaVersion":3,"answers":{"0":"23:00","1":"20","2":"2",)"
        R"("3":"06:40"},"step":4,"finished":false})");
    // Step 4 is open and answers 0 to 3 are given, so one undo leads back to question 3 and its
    // stored 06:40.
    auto* screen = open();
    QTest::mouseClick(find<QWidget>(screen, QStringLiteral("undoButton")), Qt::LeftButton);
    processEvents();
    // 40 lies between quarters, so the wheel shows the quarter below. Sending must store that
    // visible 06:30 and not the 06:40 it was opened with.
    EXPECT_EQ(screen->pickerMinute(), QStringLiteral("30"));
    QTest::mouseClick(find<QWidget>(screen->composer(), QStringLiteral("sendButton")),
                      Qt::LeftButton);
    processEvents();
    EXPECT_EQ(stored()["answers"]["3"], "06:30");
}

TEST_F(ChatInputsTest, TheNotesCursorStartsOnTheReadingSide) {
    // Empty, the cursor waits on the interface's side; typed text takes its own direction.
    struct Case {
        Qt::LayoutDirection direction;
        const char* typed;
        bool cursorRight;
    };
    const Case cases[] = {
        {Qt::RightToLeft, "", true},
        {Qt::LeftToRight, "", false},
        {Qt::RightToLeft, "Slept", false},
        {Qt::RightToLeft, "ישנתי", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        NotesField notes;
        notes.setLayoutDirection(c.direction);
        notes.resize(300, 60);
        notes.show();
        notes.setPlainText(QString::fromUtf8(c.typed));
        // The cursor goes to the end of the text, yet "Slept" is short enough to end in the left
        // half of a 300 pixel field. The half it lies in therefore tells on which side the text
        // begins.
        notes.moveCursor(QTextCursor::End);
        processEvents();
        // The cursor rectangle is in viewport coordinates, so it is compared with the middle of
        // the viewport and not of the whole field.
        bool right = notes.cursorRect().center().x() > notes.viewport()->width() / 2;
        EXPECT_EQ(right, c.cursorRight);
        // Emptying has to undo the direction taken from the text: after "Slept" in a right-to-left
        // interface the cursor returns from the left half to the right.
        notes.clear();
        processEvents();
        EXPECT_EQ(notes.cursorRect().center().x() > notes.viewport()->width() / 2,
                  c.direction == Qt::RightToLeft)
            << "emptied again";
    }
}

}  // namespace
}  // namespace velmoria::testing
