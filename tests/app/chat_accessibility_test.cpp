// What a screen reader hears in the conversation, in the interface language: the faces, the
// wheel, the intensity slider, the emotion chips and the bubbles, and a name for every control
// that takes the focus.
#include <QAccessible>
#include <QApplication>

#include "app/chat/sleep_chat_edit_dialog.h"
#include "app/chat/sleep_chat_rating_row.h"
#include "app/ui/icons.h"
#include "chat_test_support.h"
#include "core/localization/question_texts.h"

namespace velmoria::testing {
namespace {

// Opens the conversation, its time wheel, the emotion page and the edit dialogs, and reads them
// through QAccessible as a screen reader does, against the words expected in English, Russian and
// Hebrew. Some tests also act through the accessible interfaces and then check that the widgets
// followed. The language and the day's stored record outlive a screen, so a round sets the
// language before it opens anything, and the conversation tests remove the record at its end. The
// constants are Unicode direction marks; this one starts a piece that is forced left to right.
const QString lri = QChar(0x2066);
// Starts a piece that takes its direction from its own first strong character instead of a forced
// one.
const QString fsi = QChar(0x2068);
// Ends a piece started by either of the two marks above.
const QString pdi = QChar(0x2069);

// Qt keeps and frees the interface it returns, so callers must not delete it.
QAccessibleInterface* reader(QObject* object) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(spoken, nullptr);
    return spoken;
}

QString spokenName(QObject* object) {
    return reader(object)->text(QAccessible::Name);
}

// No language is passed, so the text comes in the one set at the time of the call. Call it after
// setLanguage, not while building a table of cases.
QString question(int number) {
    return QString::fromStdString(questionText(number));
}

class ChatAccessibilityTest : public ChatTest {
  protected:
    // An ASSERT can leave a test in the middle of its languages, so English is restored here and
    // not at the end of each loop.
    void TearDown() override {
        AppLanguageManager::setLanguage(AppLanguage::eng);
        ChatTest::TearDown();
    }
};

// For the test whose cases are the same in each language; the others name the language in their
// own tables.
const AppLanguage languages[] = {AppLanguage::eng, AppLanguage::rus, AppLanguage::heb};

TEST_F(ChatAccessibilityTest, TheFacesAreARadioGroupNamedByWordAndNumber) {
    struct Case {
        AppLanguage language;
        QString poor;
        QString good;
    };
    // In Hebrew only the chosen number is wrapped in direction marks. The words around it and the
    // closing 5 stand bare.
    const Case cases[] = {
        {AppLanguage::eng, "Poor, 2 of 5", "Good, 4 of 5"},
        {AppLanguage::rus, "Плохо, 2 из 5", "Хорошо, 4 из 5"},
        {AppLanguage::heb, "גרוע, " + lri + "2" + pdi + " מתוך 5",
         "טוב, " + lri + "4" + pdi + " מתוך 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        AppLanguageManager::setLanguage(c.language);
        auto* screen = openDraftAt(8);
        RatingRow* faces = screen->composer()->ratingRow();
        // Chooses face 4 first, so that exactly one button has a checked state to report.
        QTest::mouseClick(faces->cell(4), Qt::LeftButton);
        QAccessibleInterface* group = reader(faces);
        EXPECT_EQ(group->role(), QAccessible::Grouping);
        EXPECT_EQ(group->text(QAccessible::Name), question(8));
        QStringList names;
        QList<int> checked;
        for (int i = 0; i < group->childCount(); ++i) {
            QAccessibleInterface* child = group->child(i);
            if (child->role() == QAccessible::RadioButton) {
                names << child->text(QAccessible::Name);
                EXPECT_TRUE(child->state().checkable);
                if (child->state().checked) {
                    // The name has just been added, so the size is the button's place counted from
                    // 1. Children that are not radio buttons do not shift it, and face 4 is
                    // recorded as 4.
                    checked << names.size();
                }
            }
        }
        // Has to stop the test on a mismatch, because the next lines index into the list.
        ASSERT_EQ(names.size(), 5);
        EXPECT_EQ(names[1], c.poor);
        EXPECT_EQ(names[3], c.good);
        EXPECT_EQ(checked, QList<int>{4});

        // Pressing a face through the reader chooses it, and sends nothing.
        QAccessibleActionInterface* press = reader(faces->cell(2))->actionInterface();
        ASSERT_NE(press, nullptr);
        press->doAction(QAccessibleActionInterface::pressAction());
        // With nothing chosen this reads 0, which is no face's number, so a press that did nothing
        // fails here.
        EXPECT_EQ(screen->selectedRating().value_or(0), 2);
        // The stored draft still stands at question 8, so the choice has not been sent as an
        // answer.
        EXPECT_EQ(stored()["step"], 8);
        screen->deleteLater();
        processEvents();
        // Leaves no draft for the day, so the next language builds its own from the start.
        store().remove(SleepDiaryStore::keyForDay(chatToday));
    }
}

TEST_F(ChatAccessibilityTest, TheWheelColumnsAreSpinBoxesThatReadTheWholeTime) {
    struct Case {
        AppLanguage language;
        QString hours;
        QString minutes;
    };
    const Case cases[] = {
        {AppLanguage::eng, "Hours", "Minutes"},
        {AppLanguage::rus, "Часы", "Минуты"},
        {AppLanguage::heb, "שעות", "דקות"},
    };
    // A time is wrapped as one left-to-right piece in Hebrew only; the other two languages expect
    // the bare digits.
    auto time = [](AppLanguage language, const QString& shown) {
        return language == AppLanguage::heb ? lri + shown + pdi : shown;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        AppLanguageManager::setLanguage(c.language);
        // Without a draft the conversation starts at question 0, the one answered with the wheel.
        // That is why the columns are described by question 0 below.
        auto* screen = open();
        CompactTimePicker* wheel = screen->composer()->picker();
        QAccessibleInterface* hours = reader(wheel->hourColumn());
        QAccessibleInterface* minutes = reader(wheel->minuteColumn());
        EXPECT_EQ(hours->role(), QAccessible::SpinBox);
        EXPECT_EQ(hours->text(QAccessible::Name), c.hours);
        EXPECT_EQ(minutes->text(QAccessible::Name), c.minutes);
        EXPECT_EQ(hours->text(QAccessible::Description), question(0));
        EXPECT_EQ(hours->text(QAccessible::Value), time(c.language, "20:00"));

        // A turn of either column changes what both read.
        turn(wheel->hourColumn(), 3);
        // Three hours on from 20:00. The minute column was not touched, yet its value changes too,
        // since each column speaks the whole time.
        EXPECT_EQ(hours->text(QAccessible::Value), time(c.language, "23:00"));
        EXPECT_EQ(minutes->text(QAccessible::Value), time(c.language, "23:00"));

        QAccessibleValueInterface* minuteValue = minutes->valueInterface();
        ASSERT_NE(minuteValue, nullptr);
        EXPECT_EQ(minuteValue->minimumStepSize().toInt(), 15);
        // Minutes go in steps of 15, so the last one is 45 and not 59.
        EXPECT_EQ(minuteValue->maximumValue().toInt(), 45);
        EXPECT_EQ(hours->valueInterface()->currentValue().toInt(), 23);
        EXPECT_EQ(hours->valueInterface()->maximumValue().toInt(), 23);
        // A reader takes the numbers as doubles (an int arrives as a denormal such as
        // 9.88e-324), and speaks the text: the whole time.
        for (QAccessibleInterface* column : {hours, minutes}) {
            QAccessibleValueInterface* value = column->valueInterface();
            for (const QVariant& number : {value->currentValue(), value->minimumValue(),
                                           value->maximumValue(), value->minimumStepSize()}) {
                EXPECT_EQ(number.typeId(), QMetaType::Double);
            }
            ASSERT_NE(column->textInterface(), nullptr);
            // An end of -1 asks for the text up to its end.
            EXPECT_EQ(column->textInterface()->text(0, -1), time(c.language, "23:00"));
        }
        // The value is the minute itself, not the position of a row: 30 selects minute 30, which
        // is the third row after 0 and 15.
        minuteValue->setCurrentValue(30);
        // The column rolls to its new value, so the time is read only once it has come to rest.
        ASSERT_TRUE(waitUntil([&] { return !wheel->minuteColumn()->isAnimating(); }));
        EXPECT_EQ(screen->pickerMinute(), QStringLiteral("30"));
        // One step down from 23 gives 22, and the minutes set above must survive it: 22:30.
        hours->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        ASSERT_TRUE(waitUntil([&] { return !wheel->hourColumn()->isAnimating(); }));
        EXPECT_EQ(minutes->text(QAccessible::Value), time(c.language, "22:30"));
        screen->deleteLater();
        processEvents();
        store().remove(SleepDiaryStore::keyForDay(chatToday));
    }
}

TEST_F(ChatAccessibilityTest, EmotionChipsAreCheckBoxesAndTheSliderReadsAPercentage) {
    struct Case {
        AppLanguage language;
        QString joy;
        QString chosen;     // what the chosen chip adds
        QString intensity;  // the slider's name
        QString value;      // and its value at 70
    };
    // Russian puts a no-break space before the percent sign. Hebrew keeps number and sign together
    // in one left-to-right piece.
    const Case cases[] = {
        {AppLanguage::eng, "Joy", "Intensity: 70%", "Intensity", "70%"},
        {AppLanguage::rus, "Радость", "Интенсивность: 70\u00A0%", "Интенсивность", "70\u00A0%"},
        {AppLanguage::heb, "שמחה", "עוצמה: " + lri + "70%" + pdi, "עוצמה", lri + "70%" + pdi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        AppLanguageManager::setLanguage(c.language);
        // Joy is passed in already chosen at 70, so its chip starts checked and has an intensity
        // to describe, while anxiety shows the state of a chip that is not chosen.
        auto* page = new EmotionPickerPage({{"joy", 70}});
        app->navigator()->push(page);
        processEvents();
        QAccessibleInterface* joy = reader(find<QWidget>(page, "chip_joy"));
        EXPECT_EQ(joy->role(), QAccessible::CheckBox);
        EXPECT_EQ(joy->text(QAccessible::Name), c.joy);
        EXPECT_TRUE(joy->state().checked);
        EXPECT_EQ(joy->text(QAccessible::Description), c.chosen);
        QAccessibleInterface* anxiety = reader(find<QWidget>(page, "chip_anxiety"));
        EXPECT_FALSE(anxiety->state().checked);
        EXPECT_TRUE(anxiety->state().checkable);
        EXPECT_TRUE(anxiety->text(QAccessible::Description).isEmpty());

        // Pressing a chip that is not chosen opens the dialog with the intensity slider, which is
        // read next.
        anxiety->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ui::Dialog* dialog = ui::Dialog::current();
        ASSERT_NE(dialog, nullptr);
        auto* slider = find<QSlider>(dialog, "intensitySlider");
        // Set explicitly, so the expected text does not depend on where the slider starts.
        slider->setValue(70);
        QAccessibleInterface* level = reader(slider);
        EXPECT_EQ(level->role(), QAccessible::Slider);
        EXPECT_EQ(level->text(QAccessible::Name), c.intensity);
        EXPECT_EQ(level->text(QAccessible::Value), c.value);
        EXPECT_EQ(level->valueInterface()->currentValue().toInt(), 70);
        EXPECT_EQ(level->valueInterface()->currentValue().typeId(), QMetaType::Double);
        ASSERT_NE(level->textInterface(), nullptr);
        EXPECT_EQ(level->textInterface()->text(0, level->textInterface()->characterCount()),
                  c.value);
        dialog->dismiss();
        page->deleteLater();
        processEvents();
    }
}

TEST_F(ChatAccessibilityTest, BubblesSayWhoSpeaksAndWhat) {
    struct Case {
        AppLanguage language;
        QString diary;   // before the question
        QString answer;  // the first answer, 23:00
    };
    const Case cases[] = {
        {AppLanguage::eng, "Diary: ", "Your answer: 23:00"},
        {AppLanguage::rus, "Дневник: ", "Ваш ответ: 23:00"},
        {AppLanguage::heb, "היומן: ", "התשובה שלך: " + fsi + "23:00" + pdi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        AppLanguageManager::setLanguage(c.language);
        // A draft at question 2 already has its earlier answers, so one screen shows both a
        // question bubble and the bubble of answer 0.
        auto* screen = openDraftAt(2);
        QAccessibleInterface* asked = reader(find<QWidget>(screen, "question2"));
        EXPECT_EQ(asked->role(), QAccessible::StaticText);
        EXPECT_EQ(asked->text(QAccessible::Name), c.diary + question(2));
        EXPECT_EQ(spokenName(find<QWidget>(screen, "answer0")), c.answer);
        screen->deleteLater();
        processEvents();
        store().remove(SleepDiaryStore::keyForDay(chatToday));
    }
}

TEST_F(ChatAccessibilityTest, EveryControlThatTakesTheFocusHasAName) {
    // Each kind of question, the finished record being edited, and its two kinds of edit
    // dialog; all that the window shows, in the three languages.
    struct Case {
        int step;               // 10: the finished record in editing mode
        int editedAnswer = -1;  // the answer whose dialog is open
    };
    // Answer 0 is a time and answer 8 a rating, so the last two cases open the two kinds of edit
    // dialog. With three languages that makes 24 rounds.
    const Case cases[] = {{0}, {1}, {6}, {7}, {9}, {10}, {10, 0}, {10, 8}};
    for (AppLanguage language : languages) {
        AppLanguageManager::setLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(language) << " step " << c.step
                                              << " dialog " << c.editedAnswer);
            SleepChatScreen* screen = nullptr;
            if (c.step == 10) {
                // The finished record must be in the store before the screen opens, because the
                // screen is opened on that day to edit it.
                put(chatToday, finishedChatRecord);
                screen = open(chatToday, true);
            } else {
                screen = c.step == 0 ? open() : openDraftAt(c.step);
            }
            if (c.editedAnswer >= 0) {
                QTest::mouseClick(
                    find<QWidget>(screen, QStringLiteral("editAnswer%1").arg(c.editedAnswer)),
                    Qt::LeftButton);
                ASSERT_NE(ui::Dialog::current(), nullptr);
            }
            // The conversation's own controls and those of its edit dialog; the back arrow and
            // the dialog's frame come with the toolkit.
            QList<QWidget*> controls = screen->findChildren<QWidget*>();
            // Searched from the app and not from the screen. It is found only in the cases that
            // opened an edit dialog, and its controls then join the same list.
            if (auto* editor = app->findChild<AnswerEditor*>()) {
                controls << editor->findChildren<QWidget*>();
            }
            int named = 0;
            for (QWidget* widget : controls) {
                // Skips what the Tab key cannot reach at this moment: hidden widgets and those
                // that take the focus by click alone or not at all. The back button is left out by
                // identity.
                if (!widget->isVisible() || (widget->focusPolicy() & Qt::TabFocus) == 0 ||
                    widget == screen->findChild<ui::TitleBar*>()->backButton()) {
                    continue;
                }
                EXPECT_FALSE(spokenName(widget).isEmpty())
                    << widget->metaObject()->className() << " "
                    << widget->objectName().toStdString();
                ++named;
            }
            // Guards against an empty pass: if the filter above skipped everything, no name would
            // have been checked and the loop would still succeed.
            EXPECT_GT(named, 1);
            // Closes dialogs until none is current. The loop ends only because dismiss() makes the
            // dialog stop being the current one right away.
            while (ui::Dialog* open = ui::Dialog::current()) {
                open->dismiss();
            }
            screen->deleteLater();
            processEvents();
            store().remove(SleepDiaryStore::keyForDay(chatToday));
        }
    }
}

}  // namespace
}  // namespace velmoria::testing
