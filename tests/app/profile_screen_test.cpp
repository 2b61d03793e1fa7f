// The profile tab: the triple tap to the backup screen, the pages its cards open, the store
// page link, and the language drop-down with its busy state and a refused store.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include "app/backup/sleep_backup_screen.h"
#include "app/profile/materials_screen.h"
#include "app/profile/profile_screen.h"
#include "app/profile/therapists_screen.h"
#include "app/sync/lan_sync_screen.h"
#include "app/ui/busy_indicator.h"
#include "app/ui/style.h"
#include "app/ui/toast.h"
#include "core/localization/app_texts.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

using namespace std::chrono;

// Drives the profile tab through real mouse and key events and checks what the user would see.
// SetUp() builds the app with the profile on its navigator and no network interfaces, and each
// test then looks at the navigator's top screen, the toast, the drop-down or the store. Time comes
// from the settable Clock, so gaps between taps are exact and need no waiting. Events are
// processed after a click before its effect is checked, and answers that take longer, such as a
// language being stored, are awaited with waitUntil().
class ProfileScreenTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        initializeSettings();
        // No network: a sync screen opened here fails to start instead of listening.
        ui::NetworkInterfaces::setForTests(std::vector<ui::NetworkInterfaceInfo>{});
        app = makeApp();
        profile = new ProfileScreen(models());
        app->navigator()->push(profile);
        processEvents();
    }

    // `at` counts from `start`, not from the previous tap: tap(500) then tap(1000) leaves a gap of
    // half a second. The clock is set before the click, so the screen sees this moment as the time
    // of the tap.
    void tap(milliseconds at) {
        Clock::set(start + at);
        QTest::mouseClick(find<QAbstractButton>(profile, "profileBackup"), Qt::LeftButton);
        processEvents();
    }

    // Judges by the type of the top screen: the cast gives null for any other screen, the profile
    // included.
    bool backupOpen() const {
        return qobject_cast<SleepBackupScreen*>(app->navigator()->current()) != nullptr;
    }

    // Pops whatever is on top, so a page must be open over the profile when this is called.
    void closeTop() {
        app->navigator()->pop();
        processEvents();
    }

    QComboBox* languageBox() const { return find<QComboBox>(profile, "profileLanguage"); }

    const sys_days start = sys_days(year{2024} / 3 / 5);
    std::unique_ptr<SleepDiaryApp> app;
    ProfileScreen* profile = nullptr;
};

TEST_F(ProfileScreenTest, ThreeTapsEachWithinTwoSecondsOpenTheBackupScreen) {
    struct Case {
        const char* name;
        std::vector<int> taps;  // milliseconds after the first
        // Counts taps, not milliseconds: in {0, 2100, 3000, 3500} the gap of 2100 starts a new
        // series at the second tap, which makes 3500 its third tap and the fourth of the case.
        int opensAt;            // the tap that opens it, counted from 1; 0 for none
    };
    const Case cases[] = {
        {"gaps of 1.9 s", {0, 1900, 3800}, 3},
        {"gaps of exactly 2 s", {0, 2000, 4000}, 3},
        {"a gap of 2.1 s restarts", {0, 2100, 3000}, 0},
        {"the restarted series completes", {0, 2100, 3000, 3500}, 4},
        {"two taps", {0, 100}, 0},
        {"a new series after opening", {0, 100, 200, 300, 400}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int opened = 0;
        for (size_t i = 0; i < c.taps.size(); ++i) {
            // The case's index shifts its taps by 10 s each, so the clock never runs back: the
            // second case starts at 10'000, after the first ended at 3800 plus the 5 s added
            // below.
            tap(milliseconds(c.taps[i] + 10'000 * (&c - cases)));
            if (backupOpen()) {
                EXPECT_EQ(static_cast<int>(i) + 1, c.opensAt);
                ++opened;
                // Back to the profile, so the remaining taps of the case land on the card again.
                // In the last case the taps at 300 and 400 are then only two of a new series and
                // must not open it a second time.
                closeTop();
            }
        }
        // The check inside the loop runs only when the screen opens; this one also catches a
        // screen that never opened, or opened twice.
        EXPECT_EQ(opened, c.opensAt == 0 ? 0 : 1);
        // Let the series of this case run out before the next.
        Clock::advance(seconds(5));
    }
}

// A single click says how the card opens; three presses of Enter or Space open it too.
TEST_F(ProfileScreenTest, ASingleClickShowsTheHintAndTheKeyboardOpensTheBackupToo) {
    tap(milliseconds(0));
    EXPECT_FALSE(backupOpen());
    EXPECT_EQ(ui::Toast::currentText(), "Click three times quickly to open export and import.");
    // Longer than the 2 s allowed between taps, so the click above does not count as the first of
    // the three key presses.
    Clock::advance(seconds(5));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        auto* card = find<QAbstractButton>(profile, "profileBackup");
        card->setFocus();
        // The clock stands still between presses, so they are all within the time allowed. The
        // check before each press shows that neither the first nor the second one opened the
        // screen.
        for (int press = 1; press <= 3; ++press) {
            EXPECT_FALSE(backupOpen()) << press;
            QTest::keyClick(card, key);
            processEvents();
        }
        EXPECT_TRUE(backupOpen());
        // The hint of the first press was about the profile: it does not stay over the backup.
        EXPECT_EQ(ui::Toast::currentText(), QString());
        closeTop();
        Clock::advance(seconds(5));
    }
}

TEST_F(ProfileScreenTest, LeavingTheTabEndsTheTapSeries) {
    tap(milliseconds(0));
    tap(milliseconds(500));
    // The taps at 0, 500 and 1000 ms would open the backup if they were one series; only hiding
    // the profile between them breaks it.
    profile->hide();
    profile->show();
    tap(milliseconds(1000));
    EXPECT_FALSE(backupOpen());
}

TEST_F(ProfileScreenTest, CardsOpenTheirPages) {
    struct Case {
        const char* card;
        // A predicate rather than a type, because each card opens a different screen class and the
        // table needs one field for all of them.
        std::function<bool(ui::Screen*)> isExpected;
    };
    const Case cases[] = {
        {"profileMaterials",
         [](ui::Screen* s) { return qobject_cast<MaterialsScreen*>(s) != nullptr; }},
        {"profileContact",
         [](ui::Screen* s) { return qobject_cast<TherapistsScreen*>(s) != nullptr; }},
        {"profileSync", [](ui::Screen* s) { return qobject_cast<LanSyncScreen*>(s) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        QTest::mouseClick(find<QAbstractButton>(profile, c.card), Qt::LeftButton);
        processEvents();
        EXPECT_TRUE(c.isExpected(app->navigator()->current()));
        closeTop();
        EXPECT_EQ(app->navigator()->current(), profile);
    }
}

TEST_F(ProfileScreenTest, StorePageOpensOrSaysItCouldNot) {
    auto* download = find<QAbstractButton>(profile, "profileDownload");
    ui::UrlOpener::setNextAnswer(true);
    QTest::mouseClick(download, Qt::LeftButton);
    processEvents();  // the opener answers on the next turn
    EXPECT_EQ(ui::UrlOpener::lastUrl().toString(),
              "https://play.google.com/store/apps/details?id=quilora.sleepdiary");
    // A link that opened leaves no message. It also means that the toast awaited below can only
    // come from the refused second click.
    EXPECT_TRUE(ui::Toast::currentText().isEmpty());

    ui::UrlOpener::setNextAnswer(false);
    QTest::mouseClick(download, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return !ui::Toast::currentText().isEmpty(); }));
    EXPECT_EQ(ui::Toast::currentText(), "Could not open the link.");
}

TEST_F(ProfileScreenTest, ChosenLanguageChangesEveryTextAtOnce) {
    QComboBox* box = languageBox();
    EXPECT_EQ(box->currentText(), "English");
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "עברית");
    // Hebrew is 0 and Russian 1, which leaves English at 2, so one press of Up moves to Russian.
    EXPECT_EQ(box->itemText(1), "Русский");

    box->setFocus();
    QTest::keyClick(box, Qt::Key_Up);  // English -> Russian
    // Busy until the store answered: the drop-down cannot be used meanwhile.
    EXPECT_TRUE(profile->isBusy());
    // Checked without processing events after the key press, while the store's answer is still
    // outstanding.
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(find<ui::BusyIndicator>(profile, "profileBusy")->isRunning());
    ASSERT_TRUE(waitUntil([this] { return !profile->isBusy(); }));
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(AppLanguageManager::currentLanguage(), AppLanguage::rus);
    EXPECT_EQ(store().read(AppSettings::languageKey), "rus");

    const std::pair<const char*, const char*> cards[] = {
        {"profileMaterials", "PROFILE_MATERIALS"},
        {"profileContact", "PROFILE_CONTACT"},
        {"profileSync", "SYNC_TITLE"},
        {"profileDownload", "PROFILE_ANDROID_DOWNLOAD"},
        {"profileBackup", "SLEEP_BACKUP_TITLE"},
    };
    // The keys are looked up after the change, so the expected texts are in the language now
    // current.
    for (const auto& [name, key] : cards) {
        EXPECT_EQ(find<QAbstractButton>(profile, name)->text(), ui::qstr(AppTexts::get(key)))
            << name;
    }
    // The loop above would also pass if the cards and AppTexts had both stayed English; a literal
    // Russian text rules that out.
    EXPECT_EQ(find<QAbstractButton>(profile, "profileMaterials")->text(), "Материалы");
    QStringList labels;
    for (QLabel* label : profile->findChildren<QLabel*>()) {
        labels << label->text();
    }
    EXPECT_TRUE(labels.contains("Профиль"));
    EXPECT_TRUE(labels.contains("Язык приложения"));
    EXPECT_EQ(box->currentText(), "Русский");
}

TEST_F(ProfileScreenTest, RefusedStoreKeepsTheLanguage) {
    // Must come before the key press, so that the write it starts is the one refused.
    refuseWrites();
    QComboBox* box = languageBox();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Up);
    ASSERT_TRUE(waitUntil([this] { return !profile->isBusy(); }));
    EXPECT_EQ(ui::Toast::currentText(), "Could not save. Please try again.");
    EXPECT_EQ(AppLanguageManager::currentLanguage(), AppLanguage::eng);
    // The key press had already moved the box to Russian, so the refusal has to move it back as
    // well as leave the language alone.
    EXPECT_EQ(box->currentText(), "English");
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(find<QAbstractButton>(profile, "profileMaterials")->text(), "Materials");
}

}  // namespace
}  // namespace velmoria::testing
