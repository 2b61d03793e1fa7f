// Start-up paths, the device frame and language switching of the application root.
#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>

#include "app/home/home_screen.h"
#include "app/start/language_screen.h"
#include "app/start/splash_screen.h"
#include "app/ui/device_frame.h"
#include "app/ui/style.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

using StartTest = AppTest;

// What the store holds before the start, and the screen and language that must follow from it.
struct StartCase {
    const char* stored;  // nullptr: nothing stored
    bool leadsHome;
    AppLanguage language;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StartCase. The null check matters because streaming a null char pointer is undefined.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << (c.stored ? c.stored : "(nothing)");
}

// AppTest is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class StartPaths : public AppTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartPaths, SplashLeadsOnByTheStoredLanguage) {
    const StartCase& c = GetParam();
    // Written before the settings are initialized, since that is when a stored language is taken
    // up. For nullptr the key stays absent, which differs from storing an empty text.
    if (c.stored != nullptr) {
        ASSERT_TRUE(store().write(AppSettings::languageKey, c.stored));
    }
    initializeSettings();
    auto app = makeApp(true);
    ASSERT_NE(qobject_cast<SplashScreen*>(app->navigator()->current()), nullptr);
    // The splash stays for its two seconds, then replaces itself.
    processEvents(SplashScreen::showMilliseconds / 2);
    ASSERT_NE(qobject_cast<SplashScreen*>(app->navigator()->current()), nullptr);
    // Waits for the change itself instead of a fixed time, so a slow machine does not fail the
    // test.
    ASSERT_TRUE(waitUntil(
        [&] { return qobject_cast<SplashScreen*>(app->navigator()->current()) == nullptr; }));
    ui::Screen* next = app->navigator()->current();
    if (c.leadsHome) {
        EXPECT_NE(qobject_cast<HomeScreen*>(next), nullptr);
    } else {
        EXPECT_NE(qobject_cast<LanguageScreen*>(next), nullptr);
    }
    // The splash must be gone from the stack, so that going back cannot show it again.
    EXPECT_EQ(app->navigator()->depth(), 1);
    EXPECT_EQ(AppLanguageManager::currentLanguage(), c.language);
    Qt::LayoutDirection expected =
        c.language == AppLanguage::heb ? Qt::RightToLeft : Qt::LeftToRight;
    EXPECT_EQ(next->layoutDirection(), expected);
    // The default QLocale has to follow the language as well. Its name starts with the language
    // code, as in "he_IL", hence the comparison of two letters.
    EXPECT_EQ(QLocale().name().left(2), ui::qstr(AppLanguageManager::languageCode()));
}

// The last row shows that the stored code is matched by case: "RUS" counts as no choice and leads
// to the language screen in English.
INSTANTIATE_TEST_SUITE_P(Stored, StartPaths,
                         ::testing::Values(StartCase{nullptr, false, AppLanguage::eng},
                                           StartCase{"heb", true, AppLanguage::heb},
                                           StartCase{"rus", true, AppLanguage::rus},
                                           StartCase{"RUS", false, AppLanguage::eng}));

// Switches to Hebrew and back with the home screen open. The same screen and the same tab button
// must carry the new text, so the pointers taken before the change are used throughout.
TEST_F(StartTest, LanguageChangeRedrawsOpenScreensInPlace) {
    initializeSettings();
    auto app = makeApp();
    auto* home = new HomeScreen(models());
    app->navigator()->push(home);
    auto* title = find<QAbstractButton>(home, QStringLiteral("feedTab"));
    ASSERT_NE(title, nullptr);
    QString english = title->text();
    EXPECT_EQ(english, QStringLiteral("Feed"));

    AppSettings::setLanguage(AppLanguage::heb);
    processEvents();
    EXPECT_EQ(app->navigator()->current(), home);
    EXPECT_NE(title->text(), english);
    EXPECT_FALSE(title->text().isEmpty());
    EXPECT_EQ(home->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(QLocale().language(), QLocale::Hebrew);

    AppSettings::setLanguage(AppLanguage::eng);
    processEvents();
    EXPECT_EQ(title->text(), english);
    EXPECT_EQ(home->layoutDirection(), Qt::LeftToRight);
}

class FrameWidths : public AppTest, public ::testing::WithParamInterface<int> {};

// At 300 wide the body is 280, ten less on each side; from 480 on it stays at 460. The window is
// 900 high in every case, which gives 880.
TEST_P(FrameWidths, BodyIsCentredAndNeverWiderThan460) {
    int width = GetParam();
    auto app = makeApp(false, QSize(width, 900));
    QRect body = app->frame()->bodyRect();
    EXPECT_EQ(body.width(), std::min(460, width - 20));
    EXPECT_EQ(body.height(), 880);
    // QRect::right() is left + width - 1, hence the extra 1: at 510 the left gap is 25 and the
    // right one 510 - 484 - 1 = 25. The tolerance of 1 allows for an odd remainder.
    EXPECT_LE(std::abs(body.left() - (width - body.right() - 1)), 1);
    QRect area = app->frame()->screenArea()->geometry();
    EXPECT_TRUE(body.contains(area));
    // Border and padding: 12 at the sides; bars and gaps above and below.
    EXPECT_EQ(area.left() - body.left(), 12);
    EXPECT_EQ(area.top() - body.top(), 13 + 3 + 5 + 10);
    // Both bottoms are inclusive, so their difference is the gap without a correction. With 31
    // above and 26 below, the screen area is 823 high in a body of 880.
    EXPECT_EQ(body.bottom() - area.bottom(), 12 + 4 + 10);
}

// 480 is the width where both limits meet, as 480 - 20 is 460; the others lie on either side of
// it.
INSTANTIATE_TEST_SUITE_P(Window, FrameWidths, ::testing::Values(300, 480, 510, 1200, 2600));

// Grabs the window and compares single pixels. A white screen is used so that content showing
// through a corner would be seen at once.
TEST_F(StartTest, ScreenAreaCornersAreRoundedOverContent) {
    auto app = makeApp();
    app->navigator()->push(new LanguageScreen(models()));  // white to its edges
    processEvents();
    QImage shot = app->grab().toImage();
    QRect area = app->frame()->screenArea()->geometry();
    // The grabbed image is in device pixels while the geometry is in logical ones, so each point
    // is scaled by the image's ratio.
    auto at = [&](QPoint p) { return shot.pixelColor(p * shot.devicePixelRatio()).rgb(); };
    // One pixel inside two opposite corners must show the dark frame, while 23 pixels along the
    // top edge the screen's white has begun. The point (5, 5) lies outside the body, which starts
    // about 25 from the left at this width, and shows the background.
    EXPECT_EQ(at(area.topLeft() + QPoint(1, 1)), QColor::fromRgba(0xFF202525).rgb());
    EXPECT_EQ(at(area.bottomRight() - QPoint(1, 1)), QColor::fromRgba(0xFF202525).rgb());
    EXPECT_EQ(at(area.topLeft() + QPoint(23, 2)), QColor(Qt::white).rgb());
    EXPECT_EQ(at(QPoint(5, 5)), QColor::fromRgba(0xFFE6EBE7).rgb());
}

}  // namespace
}  // namespace velmoria::testing
