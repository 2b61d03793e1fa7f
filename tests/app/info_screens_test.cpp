// The information tab, the materials page and the therapist page: card order, texts in each
// language, phone numbers left to right in Hebrew, and the chat links with a refusing opener.
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "app/profile/info_screen.h"
#include "app/profile/materials_screen.h"
#include "app/profile/therapists_screen.h"
#include "app/ui/assets.h"
#include "app/ui/style.h"
#include "core/localization/app_texts.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

// Opens the information, materials and therapist pages in a running app and reads them through
// their widgets, found by object name. A test pushes a page on the navigator, changes the language
// or sends a key or click, lets pending events run and then compares texts, directions and
// positions. Expected texts come partly from the catalogue and partly from literals. Opening a
// chat link is replaced by a primed answer, so no browser is involved. The last two tests need no
// page and check the chat address and the pictures directly.
class InfoScreensTest : public AppTest {
  protected:
    void SetUp() override {
        // The base fixture is set up first, before the app is built on top of it.
        AppTest::SetUp();
        app = makeAppWithScreenBelow();
    }

    template <class S>
    S* open() {
        // The page goes to the navigator, and the pointer returned is for looking things up while
        // the page is open. Running the events lets the push finish before a test searches the
        // page.
        auto* screen = new S;
        app->navigator()->push(screen);
        processEvents();
        return screen;
    }

    std::unique_ptr<SleepDiaryApp> app;
};

// The search goes through all descendants, and names such as "infoTitle" recur in several cards,
// so callers pass the card and not the whole page. A label that is not found gives a text that
// fails the comparison readably; root itself must not be null.
QString labelText(QWidget* root, const QString& name) {
    auto* label = root->findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QStringLiteral("<missing>");
}

TEST_F(InfoScreensTest, InfoCardsKeepTheirOrderInEveryLanguage) {
    const char* titles[] = {"INFO_CBT_TITLE",    "INFO_PURPOSE_TITLE", "INFO_HOW_TITLE",
                            "INFO_CHARTS_TITLE", "INFO_PRIVACY_TITLE", "INFO_RULES_TITLE",
                            "INFO_DEV_TITLE"};
    // One page stays open through all three languages, so its texts and direction must change in
    // place, without being reopened.
    auto* info = open<InfoScreen>();
    for (AppLanguage language : {AppLanguage::eng, AppLanguage::heb, AppLanguage::rus}) {
        AppSettings::setLanguage(language);
        processEvents();
        SCOPED_TRACE(AppLanguageManager::languageCode());
        EXPECT_EQ(info->layoutDirection(),
                  language == AppLanguage::heb ? Qt::RightToLeft : Qt::LeftToRight);
        for (int i = 0; i < 7; ++i) {
            auto* card = info->findChild<QWidget*>(QStringLiteral("infoCard%1").arg(i));
            // Ends the test at a missing card, because labelText would otherwise search from a
            // null pointer.
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(labelText(card, "infoTitle"), ui::text(titles[i])) << i;
        }
        auto* howTo = info->findChild<QWidget*>("infoCard2");
        // The how-to card is built differently from the first card: it has no single body but
        // separate morning, evening and note labels.
        EXPECT_EQ(howTo->findChild<QLabel*>("infoBody"), nullptr);
        EXPECT_EQ(labelText(howTo, "infoMorning"), ui::text("INFO_MORNING_TITLE"));
        EXPECT_EQ(labelText(howTo, "infoEvening"), ui::text("INFO_EVENING_TITLE"));
        EXPECT_EQ(labelText(howTo, "infoNote"), ui::text("INFO_HOW_NOTE"));
        // Paragraphs stay apart as the catalogue writes them.
        const QString body = labelText(info->findChild<QWidget*>("infoCard0"), "infoBody");
        EXPECT_EQ(body, ui::text("INFO_CBT_BODY"));
        EXPECT_TRUE(body.contains("\n\n"));
    }
}

TEST_F(InfoScreensTest, KeysOfTheWindowAreListedAfterTheHowToInEveryLanguage) {
    auto* info = open<InfoScreen>();
    struct Case {
        AppLanguage language;
        const char* quit;   // what Ctrl+Q does
        const char* press;  // the keys that press
    };
    // The Hebrew key names mix scripts, so the expected text carries the isolate marks U+2066 and
    // U+2069, which keep "Enter" before the slash on a right-to-left page.
    const Case cases[] = {
        {AppLanguage::eng, "Quit (the diary first asks about an unsaved entry)", "Enter / Space"},
        {AppLanguage::heb, "יציאה מהתוכנה (היומן שואל קודם על רשומה שלא נשמרה)",
         "\u2066Enter / רווח\u2069"},
        {AppLanguage::rus, "Выйти из программы (о несохранённой записи она сначала спросит)",
         "Enter / Пробел"},
    };
    for (const Case& c : cases) {
        AppSettings::setLanguage(c.language);
        processEvents();
        SCOPED_TRACE(AppLanguageManager::languageCode());
        auto* keys = info->findChild<QWidget*>("infoKeys");
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(labelText(keys, "infoTitle"), ui::text("INFO_KEYS_TITLE"));
        QStringList listed;
        // Keys and actions are numbered by row, so infoKeysAction5 below belongs to the last row,
        // Ctrl+Q.
        for (int row = 0; row < 6; ++row) {
            listed << labelText(keys, QStringLiteral("infoKeys%1").arg(row));
        }
        EXPECT_EQ(listed,
                  QStringList({ui::leftToRightRun("Tab / Shift+Tab"), ui::leftToRightRun("← → ↑ ↓"),
                               QString::fromUtf8(c.press), ui::leftToRightRun("Esc"),
                               ui::leftToRightRun("Ctrl+N"), ui::leftToRightRun("Ctrl+Q")}));
        EXPECT_EQ(labelText(keys, "infoKeysAction5"), QString::fromUtf8(c.quit));
        // Right after how to fill in the diary.
        auto* column = keys->parentWidget()->layout();
        // Compares positions in the shared column layout, so a card slipped in between the two
        // would fail the test even if the order were kept.
        EXPECT_EQ(column->indexOf(keys),
                  column->indexOf(info->findChild<QWidget*>("infoCard2")) + 1);
    }
}

TEST_F(InfoScreensTest, MaterialsPageSaysMaterialsComeLater) {
    // Set before the page is opened, so this covers a page built in Hebrew, not one switched to it
    // later.
    AppSettings::setLanguage(AppLanguage::heb);
    auto* materials = open<MaterialsScreen>();
    EXPECT_EQ(labelText(materials, "materialsEmpty"), "החומרים יהיו זמינים כאן בהמשך.");
    QTest::keyClick(materials, Qt::Key_Escape);
    processEvents();
    // The page may already be deleted by now, so its pointer is just compared and not
    // dereferenced.
    EXPECT_NE(app->navigator()->current(), materials);
}

TEST_F(InfoScreensTest, PhoneNumbersReadLeftToRightInHebrew) {
    AppSettings::setLanguage(AppLanguage::heb);
    auto* page = open<TherapistsScreen>();
    EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
    for (int i = 0; i < 2; ++i) {
        auto* phone = page->findChild<QLabel*>(QStringLiteral("therapistPhone%1").arg(i));
        ASSERT_NE(phone, nullptr);
        // The label has its own direction, set against that of the page, or the number would
        // follow the right-to-left layout.
        EXPECT_EQ(phone->layoutDirection(), Qt::LeftToRight);
        // Isolated as one left-to-right run inside the right-to-left page.
        EXPECT_EQ(phone->text(), QChar(0x2066) +
                                     QString::fromUtf8(TherapistsScreen::therapists()[i].phone) +
                                     QChar(0x2069));
    }
}

TEST_F(InfoScreensTest, ChatButtonsOpenTheirNumbersOrSayTheyCouldNot) {
    auto* page = open<TherapistsScreen>();
    const char* expected[] = {"https://wa.me/972500000001", "https://wa.me/972500000002"};
    for (int i = 0; i < 2; ++i) {
        auto* button = page->findChild<QPushButton*>(QStringLiteral("therapistWhatsApp%1").arg(i));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "Message on WhatsApp");
        // The answer is primed before the click, since the click is what uses it up.
        ui::UrlOpener::setNextAnswer(true);
        QTest::mouseClick(button, Qt::LeftButton);
        processEvents();  // the opener answers on the next turn
        EXPECT_EQ(ui::UrlOpener::lastUrl().toString(), expected[i]);
        // A successful opening stays silent; the toast is for the refusal below.
        EXPECT_TRUE(ui::Toast::currentText().isEmpty());

        ui::UrlOpener::setNextAnswer(false);
        QTest::mouseClick(button, Qt::LeftButton);
        // The refusal arrives after the click has returned, so the toast is waited for and not
        // read at once.
        ASSERT_TRUE(waitUntil([] { return !ui::Toast::currentText().isEmpty(); }));
        EXPECT_EQ(ui::Toast::currentText(), "Could not open WhatsApp.");
        EXPECT_EQ(app->navigator()->current(), page);
        // Without this the toast would still be up in the next round, where a successful opening
        // expects none.
        ui::Toast::hide();
    }
}

TEST(TherapistChat, AddressIsTheDigitsOfTheNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"+972 50-000-0001", "https://wa.me/972500000001"},
        {"+1 (555) 010-9999", "https://wa.me/15550109999"},
        {"972501234567", "https://wa.me/972501234567"},
    };
    // The plus sign, spaces, hyphens and brackets drop out, so "+1 (555) 010-9999" becomes
    // 15550109999. A number already made of digits passes unchanged, and no country code is added.
    for (const auto& [phone, url] : cases) {
        EXPECT_EQ(TherapistsScreen::chatUrl(phone).toString(), url) << phone;
    }
}

TEST(TherapistPictures, AreShippedWithTheProgram) {
    for (const Therapist& therapist : TherapistsScreen::therapists()) {
        // QPixmap reports a missing or unreadable file just by being null, without an error, so a
        // picture left out of the assets would otherwise show up as an empty space on the page.
        EXPECT_FALSE(QPixmap(ui::assetPath(therapist.picture)).isNull()) << therapist.picture;
    }
}

}  // namespace
}  // namespace velmoria::testing
