// The language choice: storing a choice, a refused store, and the layout on short windows.
#include <QScrollArea>
#include <QScrollBar>

#include "app/home/home_screen.h"
#include "app/start/language_screen.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

using LanguageScreenTest = AppTest;

// One click has to do three things: write the code to the store, switch the current language and
// put the home screen in place of this one.
TEST_F(LanguageScreenTest, ChoosingRussianStoresItAndOpensHome) {
    // Ties the settings to this test's store before anything is chosen, so that the choice can be
    // read back from store().
    initializeSettings();
    auto app = makeApp();
    auto* screen = new LanguageScreen(models());
    app->navigator()->push(screen);
    QTest::mouseClick(find<LanguageButton>(screen, QStringLiteral("languageRus")), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(store().read(AppSettings::languageKey), "rus");
    EXPECT_EQ(AppLanguageManager::currentLanguage(), AppLanguage::rus);
    EXPECT_TRUE(AppSettings::languageChosen());
    EXPECT_NE(qobject_cast<HomeScreen*>(app->navigator()->current()), nullptr);
    // A depth of 1 shows that the language screen was replaced, not covered, so there is no way
    // back to it from home.
    EXPECT_EQ(app->navigator()->depth(), 1);
}

TEST_F(LanguageScreenTest, KeyboardChoosesTheFocusedLanguage) {
    initializeSettings();
    auto app = makeApp();
    auto* screen = new LanguageScreen(models());
    app->navigator()->push(screen);
    // Qt gives a widget the keyboard focus once its window is active, so the window is activated
    // before setFocus().
    app->activateWindow();
    auto* hebrew = find<LanguageButton>(screen, QStringLiteral("languageHeb"));
    hebrew->setFocus();
    QTest::keyClick(hebrew, Qt::Key_Space);
    processEvents();
    EXPECT_EQ(store().read(AppSettings::languageKey), "heb");
    // Read from whichever screen is current after the choice: Hebrew must lay it out from right to
    // left.
    EXPECT_EQ(app->navigator()->current()->layoutDirection(), Qt::RightToLeft);
}

// A choice that cannot be stored must change nothing: not the screen, the language, the layout
// direction or the store.
TEST_F(LanguageScreenTest, RefusedWriteKeepsTheScreenWithTheMessage) {
    initializeSettings();
    auto app = makeApp();
    auto* screen = new LanguageScreen(models());
    app->navigator()->push(screen);
    // Refused from here on, after the settings and the screen were set up normally. SQLite's
    // query_only still allows reading, which the last check needs.
    refuseWrites();
    QTest::mouseClick(find<LanguageButton>(screen, QStringLiteral("languageHeb")), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(app->navigator()->current(), screen);
    // The message is in English because the refused Hebrew choice did not take effect.
    EXPECT_EQ(ui::Toast::currentText(), QStringLiteral("Could not save. Please try again."));
    EXPECT_EQ(AppLanguageManager::currentLanguage(), AppLanguage::eng);
    EXPECT_FALSE(AppSettings::languageChosen());
    EXPECT_EQ(screen->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(store().read(AppSettings::languageKey), std::nullopt);
}

// Settings are not initialized here or in the next test, as both look at geometry and store no
// choice.
TEST_F(LanguageScreenTest, ShortWindowScrollsInsteadOfOverlapping) {
    auto app = makeApp(false, QSize(510, 600));
    auto* screen = new LanguageScreen(models());
    app->navigator()->push(screen);
    processEvents();
    // Makes sure that the 600-high window really leaves the screen less than its minimum;
    // otherwise the checks below would prove nothing.
    ASSERT_LT(screen->height(), LanguageScreen::minLayoutHeight);
    auto* scroller = find<QScrollArea>(screen, QStringLiteral("languageScroller"));
    EXPECT_EQ(scroller->widget()->height(), LanguageScreen::minLayoutHeight);
    EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0);
    // The buttons keep their place below the texts and stay inside the content.
    auto* russian = find<LanguageButton>(screen, QStringLiteral("languageRus"));
    auto* hebrew = find<LanguageButton>(screen, QStringLiteral("languageHeb"));
    // The place is a fraction of the content's minimum height, not of the shorter visible height;
    // measured by the latter, the button would move up into the texts.
    EXPECT_EQ(hebrew->y(), qRound(0.625 * LanguageScreen::minLayoutHeight));
    EXPECT_LE(russian->geometry().bottom(), LanguageScreen::minLayoutHeight);
    EXPECT_LE(russian->geometry().right(), scroller->viewport()->width());
}

// At the usual 900 height the content fills the screen exactly, so the scroll range is empty.
TEST_F(LanguageScreenTest, TallWindowNeedsNoScrolling) {
    auto app = makeApp();
    auto* screen = new LanguageScreen(models());
    app->navigator()->push(screen);
    processEvents();
    auto* scroller = find<QScrollArea>(screen, QStringLiteral("languageScroller"));
    EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(scroller->widget()->size(), screen->size());
}

TEST(LanguageScreenScale, StaysWithinItsLimits) {
    struct Case {
        qreal width;
        qreal scale;
    };
    // The rows fit width / 360 held between 0.86 and 1.18: 396 gives 1.1, while 300 would give
    // 0.83 and is raised to 0.86, and 436 would give 1.21 and is lowered to 1.18.
    for (Case c : {Case{100, 0.86}, Case{300, 0.86}, Case{360, 1.0}, Case{396, 1.1},
                   Case{436, 1.18}, Case{2000, 1.18}}) {
        EXPECT_DOUBLE_EQ(LanguageScreen::scaleFor(c.width), c.scale) << c.width;
    }
}

}  // namespace
}  // namespace velmoria::testing
