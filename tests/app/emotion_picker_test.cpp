// The emotion page: chips, the intensity dialog, custom emotions, and leaving without a choice.
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>

#include "app/ui/slider.h"
#include "chat_test_support.h"

namespace velmoria::testing {
namespace {

// Puts the page straight on the navigator, without a conversation, and drives it by the object
// names of its widgets. Only the last test goes through the chat screen.
class EmotionPickerTest : public ChatTest {
  protected:
    // The callback keeps what the page hands back in result, which tells a confirmed choice from a
    // page that was only opened. The events are run before returning, so the page is shown by the
    // time chips are clicked.
    EmotionPickerPage* openPage(EmotionMap initial = {}) {
        auto* page = new EmotionPickerPage(std::move(initial));
        app->navigator()->push(page, [this](const QVariant& value) { result = value; });
        processEvents();
        return page;
    }

    // Hidden chips are left out, so the counts are of what the user sees. The order is that of
    // findChildren, and the tests rely on it for the first and last chip.
    static QStringList chipNames(EmotionPickerPage* page) {
        QStringList names;
        for (auto* chip : page->findChildren<EmotionChip*>()) {
            if (chip->isVisible()) {
                names << chip->objectName();
            }
        }
        return names;
    }

    // Needs the custom emotion dialog to be open. The field is cleared first, so a second call
    // replaces the name instead of adding to it.
    void typeName(const QString& name) {
        auto* field = find<QLineEdit>(ui::Dialog::current(), QStringLiteral("emotionNameField"));
        ASSERT_NE(field, nullptr);
        field->clear();
        QTest::keyClicks(field, name);
    }
};

TEST_F(EmotionPickerTest, ChoosingAnEmotionAtTheDefaultEnablesContinue) {
    auto* page = openPage();
    auto* next = find<QPushButton>(page, QStringLiteral("emotionContinueButton"));
    EXPECT_FALSE(next->isEnabled());
    QStringList names = chipNames(page);
    // 40 chips with "other" at the end is the page without custom emotions; the tests further down
    // count from here.
    ASSERT_EQ(names.size(), 40);
    EXPECT_EQ(names.first(), QStringLiteral("chip_joy"));
    EXPECT_EQ(names.last(), QStringLiteral("chip_other"));

    QTest::mouseClick(find<QWidget>(page, QStringLiteral("chip_joy")), Qt::LeftButton);
    ui::Dialog* dialog = ui::Dialog::current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Joy"));
    EXPECT_EQ(dialog->buttonTexts(), (QStringList{"Cancel", "Save"}));
    // Button 1 is Save only while the emotion is not chosen yet. For a chosen one "Remove emotion"
    // comes first and Save moves to 2.
    dialog->clickButton(1);
    processEvents();
    // The slider was not touched, so the value saved is the default of 50.
    EXPECT_EQ(page->chosen(), (EmotionMap{{"joy", 50}}));
    EXPECT_EQ(find<EmotionChip>(page, QStringLiteral("chip_joy"))->text(),
              QStringLiteral("Joy  50%"));
    EXPECT_TRUE(next->isEnabled());
    confirmEmotions();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(EmotionPickerPage::resultOf(*result), (EmotionMap{{"joy", 50}}));
}

TEST_F(EmotionPickerTest, TheDialogStartsAtTheNearestStepOfFive) {
    struct Case {
        std::optional<int> chosen;
        int shown;
    };
    // 37 is 2 away from 35 and 3 from 40, so it goes down, while 38 goes up to 40. A value above
    // the range, 130, ends at 100, and no earlier choice gives 50, unlike a chosen 0, which stays
    // 0.
    const Case cases[] = {{std::nullopt, 50}, {37, 35}, {38, 40}, {0, 0}, {100, 100}, {130, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.value_or(-1));
        EXPECT_EQ(EmotionPickerPage::startingIntensity(c.chosen), c.shown);
    }
    auto* page = openPage({{"anxiety", 37}});
    QTest::mouseClick(find<QWidget>(page, QStringLiteral("chip_anxiety")), Qt::LeftButton);
    ui::Dialog* dialog = ui::Dialog::current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(find<QSlider>(dialog, QStringLiteral("intensitySlider"))->value(), 35);
    EXPECT_EQ(find<QLabel>(dialog, QStringLiteral("intensityLabel"))->text(),
              QStringLiteral("Intensity: 35%"));
    // The slider only stops at multiples of 5.
    find<QSlider>(dialog, QStringLiteral("intensitySlider"))->setValue(62);
    // 62 lies between 60 and 65 and is nearer to 60; the label shows the value after that
    // rounding.
    EXPECT_EQ(find<QLabel>(dialog, QStringLiteral("intensityLabel"))->text(),
              QStringLiteral("Intensity: 60%"));
    EXPECT_EQ(dialog->buttonTexts(), (QStringList{"Remove emotion", "Cancel", "Save"}));
    dialog->clickButton(2);
    processEvents();
    EXPECT_EQ(page->chosen(), (EmotionMap{{"anxiety", 60}}));
}

// Hebrew is tried as well because the slider is mirrored there and its low end is on the right.
TEST_F(EmotionPickerTest, AClickOnTheSliderPutsTheThumbWhereItWasClicked) {
    for (AppLanguage language : {AppLanguage::eng, AppLanguage::heb}) {
        SCOPED_TRACE(static_cast<int>(language));
        AppLanguageManager::setLanguage(language);
        auto* page = openPage();
        QTest::mouseClick(find<QWidget>(page, QStringLiteral("chip_joy")), Qt::LeftButton);
        ui::Dialog* dialog = ui::Dialog::current();
        ASSERT_NE(dialog, nullptr);
        auto* slider = find<ui::Slider>(dialog, QStringLiteral("intensitySlider"));
        ASSERT_EQ(slider->value(), 50);
        // Near the far end, then near the start: the thumb follows, not a step of 10.
        const bool rightToLeft = language == AppLanguage::heb;
        for (auto [fraction, wanted] : {std::pair{0.9, 90}, std::pair{0.15, 15}}) {
            // The fraction is counted from the slider's low end. On a slider 200 pixels wide, 0.9
            // is x = 180 in English and x = 20 in Hebrew.
            const int x = qRound(slider->width() * (rightToLeft ? 1 - fraction : fraction));
            QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, slider->height() / 2));
            processEvents();
            // The thumb has a width of its own, so the value under a pixel is not exactly
            // proportional. The tolerance still tells a jump from a step: from 50, one step of 10
            // reaches 60, outside 80 to 100.
            EXPECT_NEAR(slider->value(), wanted, 10);
        }
        dialog->dismiss();
        // The next round opens a page of its own, so this one is deleted, and the events that
        // follow carry the deletion out.
        page->deleteLater();
        processEvents();
    }
    // The language is set for the whole process, and the other tests compare English texts.
    AppLanguageManager::setLanguage(AppLanguage::eng);
}

TEST_F(EmotionPickerTest, CustomEmotionsAreNamedOnceAndCanBeRemoved) {
    auto* page = openPage({{"joy", 70}});
    QTest::mouseClick(find<QWidget>(page, QStringLiteral("chip_other")), Qt::LeftButton);
    ui::Dialog* dialog = ui::Dialog::current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Custom emotion"));
    auto* save = find<QPushButton>(dialog, QStringLiteral("intensitySaveButton"));
    EXPECT_FALSE(save->isEnabled());
    typeName(QStringLiteral("   "));
    // A name of spaces alone counts as no name.
    EXPECT_FALSE(save->isEnabled());
    dialog->clickButton(1);  // a disabled Save does nothing
    EXPECT_EQ(ui::Dialog::current(), dialog);
    typeName(QStringLiteral("Tired "));
    find<QSlider>(dialog, QStringLiteral("intensitySlider"))->setValue(70);
    QTest::mouseClick(save, Qt::LeftButton);
    processEvents();
    // The space typed after "Tired" is gone from the key. The "custom:" prefix keeps the user's
    // names apart from the built-in ones.
    EXPECT_EQ(page->chosen(), (EmotionMap{{"joy", 70}, {"custom:Tired", 70}}));
    QStringList names = chipNames(page);
    ASSERT_EQ(names.size(), 41);
    // A custom chip comes after "other", so the 41st chip is the new one.
    EXPECT_EQ(names.last(), QStringLiteral("chip_custom:Tired"));

    // The same name again changes the one there is.
    QTest::mouseClick(find<QWidget>(page, QStringLiteral("chip_other")), Qt::LeftButton);
    typeName(QStringLiteral("Tired"));
    find<QSlider>(ui::Dialog::current(), QStringLiteral("intensitySlider"))->setValue(20);
    ui::Dialog::current()->clickButton(1);
    processEvents();
    // The entry keeps its place and only its intensity changes, from 70 to 20, so a name never
    // gets two chips this way.
    EXPECT_EQ(page->chosen(), (EmotionMap{{"joy", 70}, {"custom:Tired", 20}}));
    EXPECT_EQ(chipNames(page).size(), 41);

    QTest::mouseClick(find<QWidget>(page, QStringLiteral("chip_custom:Tired")), Qt::LeftButton);
    dialog = ui::Dialog::current();
    // The title is the name alone, without the prefix of its key.
    EXPECT_EQ(dialog->title(), QStringLiteral("Tired"));
    QTest::mouseClick(find<QPushButton>(dialog, QStringLiteral("intensityRemoveButton")),
                      Qt::LeftButton);
    processEvents();
    EXPECT_EQ(page->chosen(), (EmotionMap{{"joy", 70}}));
    EXPECT_EQ(chipNames(page).size(), 40);
}

TEST_F(EmotionPickerTest, ANewCustomEmotionIsScrolledIntoView) {
    // The window is made small so that the chips do not all fit, and a chip added at the end would
    // be out of sight without scrolling.
    app->resize(510, 480);
    EmotionPickerPage* page = openPage({{"joy", 40}});
    QTest::mouseClick(find<QWidget>(page, QStringLiteral("chip_other")), Qt::LeftButton);
    typeName(QStringLiteral("Restless"));
    ui::Dialog::current()->clickButton(1);
    processEvents();
    auto* chip = find<EmotionChip>(page, QStringLiteral("chip_custom:Restless"));
    auto* scroller = find<QScrollArea>(page, QStringLiteral("emotionScroller"));
    ASSERT_TRUE(chip && scroller);
    // The chip's rectangle in the viewport's coordinates, so that contains() holds only if the
    // whole chip is visible, not just an edge of it.
    QRect shown(chip->mapTo(scroller->viewport(), QPoint(0, 0)), chip->size());
    EXPECT_TRUE(scroller->viewport()->rect().contains(shown));
}

TEST_F(EmotionPickerTest, ANameIsCutAtSeventyCharacters) {
    auto* page = openPage();
    QTest::mouseClick(find<QWidget>(page, QStringLiteral("chip_other")), Qt::LeftButton);
    typeName(QString(80, QLatin1Char('a')));
    ui::Dialog::current()->clickButton(1);
    processEvents();
    ASSERT_EQ(page->chosen().size(), 1u);
    // Of the 80 characters typed 70 remain, and the prefix is not counted among them.
    EXPECT_EQ(page->chosen()[0].first, "custom:" + std::string(70, 'a'));
}

TEST_F(EmotionPickerTest, LeavingWithoutContinueKeepsTheConversationsEmotions) {
    auto* screen = open();
    // With the answers up to 6 given, the conversation stands at step 7, where the composer offers
    // the emotion page.
    answerUpTo(screen, 6);
    QTest::mouseClick(find<QPushButton>(screen->composer(), QStringLiteral("selectEmotionsButton")),
                      Qt::LeftButton);
    processEvents();
    ASSERT_NE(emotionPage(), nullptr);
    // The choice is made on the page but not confirmed with Continue, so going back must drop it.
    chooseEmotion(QStringLiteral("anger"), 80);
    QTest::mouseClick(find<QWidget>(emotionPage(), QStringLiteral("backButton")), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(app->navigator()->current(), screen);
    // The step has not moved on and the entry has no emotions, so the question is still open to be
    // answered.
    EXPECT_EQ(screen->entry().step, 7);
    EXPECT_TRUE(screen->entry().emotions.empty());

    // Cancelling the dialog changes nothing either.
    QTest::mouseClick(find<QPushButton>(screen->composer(), QStringLiteral("selectEmotionsButton")),
                      Qt::LeftButton);
    processEvents();
    QTest::mouseClick(find<QWidget>(emotionPage(), QStringLiteral("chip_fear")), Qt::LeftButton);
    ui::Dialog::current()->clickButton(0);
    processEvents();
    // The page is a new one, and its empty choice also shows that the anger picked before did not
    // come back.
    EXPECT_TRUE(emotionPage()->chosen().empty());
}

}  // namespace
}  // namespace velmoria::testing
