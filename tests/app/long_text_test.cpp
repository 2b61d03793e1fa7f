// The longest note a record may hold (the record's text at its size limit), with and without
// places to break a line: the day opens, its note's dialog opens and its report is written
// quickly, and a note without spaces wraps anywhere instead of running out of the bubble.
#include <chrono>

#include "app/chat/sleep_chat_bubbles.h"
#include "app/report/sleep_pdf_service.h"
#include "app/ui/style.h"
#include "chat_test_support.h"
#include "core/storage/json_checks.h"

namespace velmoria::testing {
namespace {

using namespace std::chrono;

struct LongNote {
    const char* name;
    std::string unit;  // repeated up to the limit
};

// chatToday's finished record whose note makes its text exactly maxRecordTextBytes long.
Json recordWithLongestNote(const LongNote& note) {
    Json record = Json::parse(finishedChatRecord);
    record["answers"]["9"] = "";
    const std::size_t room = maxRecordTextBytes - record.dump().size();
    std::string text;
    while (text.size() + note.unit.size() <= room) {
        text += note.unit;
    }
    record["answers"]["9"] = text;
    return record;
}

class LongTextTest : public ChatTest {};

// The day and the dialog open in about 100 ms on an idle machine; the bounds leave room for a
// loaded one (and for the sanitizers) and stay far below the seconds that wrapping an unbroken
// note at word boundaries took.
#if defined(__SANITIZE_ADDRESS__)
constexpr milliseconds openingBound = 3000ms;
constexpr milliseconds reportBound = 10000ms;
#else
constexpr milliseconds openingBound = 400ms;
constexpr milliseconds reportBound = 1500ms;
#endif

template <class F>
milliseconds timed(F&& work) {
    const auto start = steady_clock::now();
    work();
    return duration_cast<milliseconds>(steady_clock::now() - start);
}

TEST_F(LongTextTest, TheLongestNoteOpensQuicklyEverywhereAndWrapsAnywhere) {
    const LongNote notes[] = {
        {"words", "slept badly again "},
        {"one word", "x"},
        {"Hebrew words", "\xD7\xA9\xD7\x99\xD7\xA0\xD7\x94 "},
        {"one Hebrew word", "\xD7\xA9"},
    };
    for (const LongNote& note : notes) {
        SCOPED_TRACE(note.name);
        const Json record = recordWithLongestNote(note);
        ASSERT_LE(record.dump().size(), maxRecordTextBytes);
        app = makeAppWithScreenBelow();
        put(chatToday, record.dump());

        SleepChatScreen* screen = nullptr;
        const milliseconds opening = timed([&] {
            screen = open(chatToday, true);
            app->grab();
        });
        EXPECT_LT(opening, openingBound);
        // Every bubble stays inside the frame: a note without spaces wraps anywhere.
        for (auto* bubble : screen->findChildren<ChatBubble*>()) {
            EXPECT_LE(bubble->mapTo(app.get(), QPoint(bubble->width(), 0)).x(), app->width());
        }

        const milliseconds editing = timed([&] {
            QTest::mouseClick(find<QWidget>(screen, QStringLiteral("editAnswer9")), Qt::LeftButton);
            processEvents();
            app->grab();
        });
        ASSERT_NE(ui::Dialog::current(), nullptr);
        EXPECT_LT(editing, openingBound);
        ui::Dialog::current()->clickButton(0);
        processEvents();

        int pages = 0;
        const milliseconds report =
            timed([&] { SleepPdfService::build({record}, chatToday, chatToday, &pages); });
        EXPECT_LT(report, reportBound);
        EXPECT_LT(pages, 40);
        std::printf("%s: day %lld ms, dialog %lld ms, report %lld ms, %d pages\n", note.name,
                    static_cast<long long>(opening.count()),
                    static_cast<long long>(editing.count()), static_cast<long long>(report.count()),
                    pages);
        app.reset();
    }
}

TEST(BreakableText, BreaksLongRunsOnlyBetweenWholeCharacters) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\xB4");            // a surrogate pair
    const QString pointed = QString::fromUtf8("\xD7\xA9\xD7\x81\xD6\xB8");  // letter and marks
    const QString cases[] = {
        QString(200, QLatin1Char('x')),
        emoji.repeated(100),
        pointed.repeated(100),
        QStringLiteral("short words stay as they are"),
        QString(40, QLatin1Char('y')) + QStringLiteral(" ") + QString(10, QLatin1Char('z')),
    };
    for (const QString& text : cases) {
        const QString shown = ui::breakableText(text);
        QString without = shown;
        without.remove(QChar(0x200B));
        EXPECT_EQ(without, text);
        int run = 0;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (shown[i] == QChar(0x200B)) {
                EXPECT_FALSE(shown[i - 1].isHighSurrogate());
                EXPECT_FALSE(i + 1 < shown.size() && shown[i + 1].isMark());
                run = 0;
            } else {
                run = shown[i].isSpace() ? 0 : run + 1;
                EXPECT_LE(run, 2 * ui::breakableRun) << i;
            }
        }
    }
    EXPECT_EQ(ui::breakableText(QStringLiteral("short words stay as they are")),
              QStringLiteral("short words stay as they are"));
}

}  // namespace
}  // namespace velmoria::testing
