#pragma once

// Driving the diary entry conversation the way a user does: typing into the composer, turning
// the wheel with the keyboard, tapping faces, and answering the in-frame dialogs.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

#include "app/chat/emotion_picker_page.h"
#include "app/chat/sleep_chat_bubbles.h"
#include "app/chat/sleep_chat_composer.h"
#include "app/chat/sleep_chat_screen.h"
#include "app/ui/compact_time_picker.h"
#include "app/ui/screen.h"
#include "app/ui/title_bar.h"
#include "core/json.h"
#include "core/storage/sleep_diary_store.h"
#include "test_app.h"

namespace velmoria::testing {

inline constexpr Day chatToday = std::chrono::year(2024) / 3 / 5;

// The finished record of chatToday: in bed 23:00, 20 min to fall asleep, joy at 70 %, a note.
inline constexpr const char* finishedChatRecord =
    R"({"date":"2024-03-05T00:00:00.000","schemaVersion":3,"emotions":{"joy":70},)"
    R"("answers":{"0":"23:00","1":"20","2":"1","3":"06:30","4":"30","5":"15","6":"4",)"
    R"("7":"Joy 70%","8":"3","9":"Fine"},"step":10,"finished":true})";

class ChatTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        app = makeAppWithScreenBelow();
    }

    void TearDown() override {
        app.reset();
        AppTest::TearDown();
    }

    SleepChatScreen* open(Day day = chatToday, bool edit = false) {
        auto* screen = new SleepChatScreen(models().diary, day, edit);
        app->navigator()->push(screen, [this](const QVariant& value) { result = value; });
        processEvents();
        return screen;
    }

    // Stored behind the diary's back, as the sync server does, and announced as it does.
    void put(Day day, const std::string& text) {
        ASSERT_TRUE(store().write(SleepDiaryStore::keyForDay(day), text));
        models().diary.storeChanged();
    }

    Json stored(Day day = chatToday) {
        auto text = store().read(SleepDiaryStore::keyForDay(day));
        return text ? Json::parse(*text) : Json();
    }

    // A draft stopped at `step` with an ordinary night before it.
    SleepChatScreen* openDraftAt(int step) {
        static const char* const answers[] = {"23:00", "20", "2", "06:30", "30",
                                              "15",    "4",  "—", "3"};
        Json record = Json::parse(R"({"date":"2024-03-05","schemaVersion":3,"answers":{}})");
        for (int i = 0; i < step; ++i) {
            record["answers"][std::to_string(i)] = answers[i];
        }
        record["step"] = step;
        record["finished"] = false;
        put(chatToday, record.dump());
        return open();
    }

    bool closed() const { return result.has_value(); }

    static QWidget* field(SleepChatScreen* screen) {
        return screen->composer()->findChild<QWidget*>(QStringLiteral("answerField"));
    }

    // Types `text` into the composer's field without sending it.
    static void type(SleepChatScreen* screen, const QString& text) {
        QWidget* input = field(screen);
        ASSERT_NE(input, nullptr);
        if (auto* line = qobject_cast<QLineEdit*>(input)) {
            line->setText(text);
        } else {
            qobject_cast<QPlainTextEdit*>(input)->setPlainText(text);
        }
    }

    // Types `text` into the composer's field and presses the send button.
    static void send(SleepChatScreen* screen, const QString& text) {
        type(screen, text);
        QTest::mouseClick(find<QWidget>(screen->composer(), QStringLiteral("sendButton")),
                          Qt::LeftButton);
        processEvents();
    }

    // Moves a wheel column by `rows` with the arrow keys and waits until it has settled.
    static void turn(WheelColumn* column, int rows) {
        // One row at a time, so that every row passed is reported.
        for (int i = 0; i < std::abs(rows); ++i) {
            QTest::keyClick(column, rows > 0 ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_TRUE(waitUntil([column] { return !column->isAnimating(); }));
        }
    }

    static void sendTime(SleepChatScreen* screen, int hourRows, int minuteRows) {
        CompactTimePicker* wheel = screen->composer()->picker();
        ASSERT_NE(wheel, nullptr);
        turn(wheel->hourColumn(), hourRows);
        turn(wheel->minuteColumn(), minuteRows);
        QTest::mouseClick(find<QWidget>(screen->composer(), QStringLiteral("sendButton")),
                          Qt::LeftButton);
        processEvents();
    }

    static void sendFace(SleepChatScreen* screen, int face) {
        QTest::mouseClick(
            find<QWidget>(screen->composer(), QStringLiteral("ratingFace%1").arg(face)),
            Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(screen->composer(), QStringLiteral("continueButton")),
                          Qt::LeftButton);
        processEvents();
    }

    EmotionPickerPage* emotionPage() const {
        return qobject_cast<EmotionPickerPage*>(app->navigator()->current());
    }

    // On the emotion page: taps a chip and saves its dialog, after setting the slider.
    void chooseEmotion(const QString& id, std::optional<int> intensity = std::nullopt) {
        QTest::mouseClick(find<QWidget>(emotionPage(), QStringLiteral("chip_") + id),
                          Qt::LeftButton);
        ui::Dialog* dialog = ui::Dialog::current();
        ASSERT_NE(dialog, nullptr);
        if (intensity) {
            find<QSlider>(dialog, QStringLiteral("intensitySlider"))->setValue(*intensity);
        }
        QTest::mouseClick(find<QPushButton>(dialog, QStringLiteral("intensitySaveButton")),
                          Qt::LeftButton);
        processEvents();
    }

    void confirmEmotions() {
        QTest::mouseClick(find<QPushButton>(emotionPage(), QStringLiteral("emotionContinueButton")),
                          Qt::LeftButton);
        processEvents();
    }

    // Answers questions 0 to `last` with the night of the worked example: in bed 23:00, 20 min
    // to fall asleep, 2 awakenings, up for good 06:30, 30 min awake, out of bed 15 min later,
    // quality 4, joy at 50 %, alertness 3, a note.
    void answerUpTo(SleepChatScreen* screen, int last) {
        for (int question = screen->entry().step; question <= last; ++question) {
            switch (question) {
                case 0:
                    sendTime(screen, 3, 0);
                    break;
                case 3:
                    sendTime(screen, 1, 2);
                    break;
                case 1:
                    send(screen, QStringLiteral("20"));
                    break;
                case 2:
                    send(screen, QStringLiteral("2"));
                    break;
                case 4:
                    send(screen, QStringLiteral("30"));
                    break;
                case 5:
                    send(screen, QStringLiteral("15"));
                    break;
                case 6:
                    sendFace(screen, 4);
                    break;
                case 7:
                    QTest::mouseClick(find<QPushButton>(screen->composer(),
                                                        QStringLiteral("selectEmotionsButton")),
                                      Qt::LeftButton);
                    processEvents();
                    chooseEmotion(QStringLiteral("joy"));
                    confirmEmotions();
                    break;
                case 8:
                    sendFace(screen, 3);
                    break;
                case 9:
                    send(screen, QStringLiteral("Slept well"));
                    break;
            }
        }
    }

    // The text of the bubble named `name`; empty when the list does not show it.
    static QString bubbleText(QWidget* screen, const QString& name) {
        auto* bubble = find<ChatBubble>(screen, name);
        bool shown =
            bubble != nullptr && !bubble->isHidden() && !bubble->parentWidget()->isHidden();
        return shown ? bubble->text() : QString();
    }

    std::unique_ptr<SleepDiaryApp> app;
    std::optional<QVariant> result;
};

}  // namespace velmoria::testing
