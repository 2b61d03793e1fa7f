// What a screen reader finds on the profile, information, materials, therapist, report, sync,
// backup, language and sleep window screens and in the date picker: every control Tab reaches
// has a name in the interface language, and the controls painted by the program report their
// role, state and value.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>

#include "app/backup/sleep_backup_screen.h"
#include "app/profile/info_screen.h"
#include "app/profile/materials_screen.h"
#include "app/profile/profile_screen.h"
#include "app/profile/therapists_screen.h"
#include "app/report/pdf_report_screen.h"
#include "app/sleep_window/sleep_window_screen.h"
#include "app/start/language_screen.h"
#include "app/sync/lan_sync_screen.h"
#include "app/ui/measure_text.h"
#include "app/ui/style.h"
#include "core/sleep_window/sleep_window.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

// Puts each screen on a small test app, asks Qt's accessibility layer what it would tell a screen
// reader, and compares the answer with the interface texts. The fixture prepares the app and the
// stored reminder options before a test creates its screen, and undoes the process-wide sync
// switch afterwards. The first two tests collect the controls Tab can reach and check their names;
// the other two look up controls by object name and check role, state, value and description. Each
// test repeats its checks in all three languages.
constexpr AppLanguage everyLanguage[] = {AppLanguage::eng, AppLanguage::heb, AppLanguage::rus};

QAccessibleInterface* spoken(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// An object without an accessible interface yields an empty string, so a caller sees a failed name
// check instead of a null dereference.
QString nameOf(QObject* object) {
    QAccessibleInterface* face = spoken(object);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// Accepts the letters alef to tav only, not vowel points or punctuation. One letter is enough, so
// a name that mixes Hebrew with Latin text or digits passes, while an empty one does not.
bool hasHebrewLetter(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA; });
}

class SpokenNamesTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        app = makeAppWithScreenBelow();
        // Both reminders on, so that their drop-downs can be reached.
        SleepWindowOptions options;
        options.eveningReminder = true;
        options.morningReminder = true;
        // A failed write ends SetUp here; GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(store().write(SleepWindow::optionsKey, SleepWindow::encodeOptions(options)));
        // This switch is static and outlives the fixture, so TearDown has to set it back or later
        // tests in the same process would inherit it.
        LanSyncScreen::holdStartsForTests(true);
    }
    void TearDown() override {
        LanSyncScreen::holdStartsForTests(false);
        app.reset();
        AppTest::TearDown();
    }

    // The controls Tab reaches in `root`, the screen's or a dialog's.
    static std::vector<QWidget*> tabStops(QWidget* root) {
        std::vector<QWidget*> stops;
        // The search covers all descendants but not `root` itself, and its order is that of the
        // object tree, not the Tab order.
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            // Visibility is judged relative to `root`, so the result doesn't depend on the window
            // being shown. The policy is tested as a bit because StrongFocus and WheelFocus
            // contain TabFocus, while ClickFocus does not. A widget with a focus proxy passes
            // focus on, so it is no stop of its own.
            if (widget->isVisibleTo(root) && widget->isEnabled() &&
                (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->focusProxy() == nullptr) {
                stops.push_back(widget);
            }
        }
        return stops;
    }

    std::unique_ptr<SleepDiaryApp> app;
};

TEST_F(SpokenNamesTest, EveryControlTabReachesHasANameInTheInterfaceLanguage) {
    struct Case {
        const char* name;
        std::function<ui::Screen*()> make;
        int fewestStops;
    };
    const Case cases[] = {
        {"profile", [this] { return new ProfileScreen(models()); }, 7},
        {"information", [] { return new InfoScreen; }, 1},
        {"materials", [] { return new MaterialsScreen; }, 1},
        {"therapists", [] { return new TherapistsScreen; }, 3},
        {"report", [this] { return new PdfReportScreen(models().diary, models().sleepWindow); }, 2},
        {"sync", [this] { return new LanSyncScreen(models().diary); }, 1},
        {"backup", [this] { return new SleepBackupScreen(models().diary); }, 3},
        {"sleep window", [this] { return new SleepWindowScreen(models().sleepWindow); }, 12},
        {"language", [this] { return new LanguageScreen(models()); }, 3},
    };
    for (AppLanguage language : everyLanguage) {
        AppSettings::setLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " in " << languageName(language));
            ui::Screen* screen = c.make();
            app->navigator()->push(screen);
            waitUntil([screen] {
                auto* report = qobject_cast<PdfReportScreen*>(screen);
                return report == nullptr || !report->isLoading();
            });
            const std::vector<QWidget*> stops = tabStops(screen);
            EXPECT_GE(static_cast<int>(stops.size()), c.fewestStops);
            for (QWidget* stop : stops) {
                const QString name = nameOf(stop);
                EXPECT_FALSE(name.trimmed().isEmpty())
                    << stop->metaObject()->className() << " " << stop->objectName().toStdString();
                // Spoken in Hebrew, but for the buttons that name each language in itself.
                if (language == AppLanguage::heb && c.name != std::string_view("language")) {
                    EXPECT_TRUE(hasHebrewLetter(name)) << name.toStdString();
                }
            }
            app->navigator()->pop();
            processEvents();
        }
    }
}

TEST_F(SpokenNamesTest, TheDatePickersControlsAreNamed) {
    for (AppLanguage language : everyLanguage) {
        AppSettings::setLanguage(language);
        SCOPED_TRACE(languageName(language));
        // The starting date lies inside the allowed range. The callback ignores its result because
        // the dialog is dismissed without a choice.
        ui::DatePicker::pick(app->navigator()->current(), ui::text("PDF_FROM"), QDate(2024, 3, 5),
                             QDate(2023, 1, 1), QDate(2025, 1, 1), [](std::optional<QDate>) {});
        ui::Dialog* dialog = ui::Dialog::current();
        // Fatal, because the lines below dereference the dialog.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(nameOf(dialog), ui::text("PDF_FROM"));
        for (QWidget* stop : tabStops(dialog)) {
            EXPECT_FALSE(nameOf(stop).isEmpty())
                << stop->metaObject()->className() << " " << stop->objectName().toStdString();
        }
        // Closed before the next language, so that the next pass looks at a new picker and not at
        // this one.
        dialog->dismiss();
        processEvents();
    }
}

TEST_F(SpokenNamesTest, ReminderOptionsReportTheirStateAndValue) {
    auto* screen = new SleepWindowScreen(models().sleepWindow);
    app->navigator()->push(screen);
    processEvents();
    for (AppLanguage language : everyLanguage) {
        AppSettings::setLanguage(language);
        processEvents();
        SCOPED_TRACE(languageName(language));
        struct Case {
            const char* name;
            QAccessible::Role role;
            const char* key;
            bool checked;
        };
        const Case cases[] = {
            {"windowEvening", QAccessible::CheckBox, "WINDOW_EVENING", true},
            {"windowMorning", QAccessible::CheckBox, "WINDOW_MORNING", true},
            {"windowTray", QAccessible::CheckBox, "WINDOW_TRAY", false},
            {"windowEveningLead", QAccessible::ComboBox, "WINDOW_EVENING_WHEN", false},
            {"windowMorningDelay", QAccessible::ComboBox, "WINDOW_MORNING_WHEN", false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            QAccessibleInterface* face = spoken(find<QWidget>(screen, c.name));
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->role(), c.role);
            if (c.role == QAccessible::CheckBox) {
                EXPECT_EQ(face->text(QAccessible::Name), ui::text(c.key));
                EXPECT_EQ(face->state().checked, c.checked);
            } else {
                // The current item is the value (and on Linux the name); the description says
                // what is chosen.
                EXPECT_EQ(face->text(QAccessible::Value),
                          find<QComboBox>(screen, c.name)->currentText());
                EXPECT_EQ(face->text(QAccessible::Description), ui::text(c.key));
            }
        }
    }
    // Space ticks the focused box, as a click does.
    auto* tray = find<QCheckBox>(screen, "windowTray");
    tray->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tray, Qt::Key_Space);
    EXPECT_TRUE(tray->isChecked());
    EXPECT_TRUE(spoken(tray)->state().checked);
    EXPECT_TRUE(SleepWindow::options(store()).keepInTray);
}

TEST_F(SpokenNamesTest, ReportDatesSayWhichEndOfTheRangeTheyAre) {
    auto* report = new PdfReportScreen(models().diary, models().sleepWindow);
    app->navigator()->push(report);
    ASSERT_TRUE(waitUntil([report] { return !report->isLoading(); }));
    for (AppLanguage language : everyLanguage) {
        AppSettings::setLanguage(language);
        processEvents();
        SCOPED_TRACE(languageName(language));
        const QString date = ui::leftToRightRun(ui::dateText(Clock::today()));
        EXPECT_EQ(nameOf(find<QWidget>(report, "pdfFromDate")),
                  ui::text("PDF_FROM") + QStringLiteral(" ") + date);
        EXPECT_EQ(nameOf(find<QWidget>(report, "pdfToDate")),
                  ui::text("PDF_TO") + QStringLiteral(" ") + date);
        EXPECT_EQ(spoken(find<QWidget>(report, "pdfToDate"))->text(QAccessible::Description),
                  ui::text("PDF_DATE_HINT"));
    }
}

}  // namespace
}  // namespace velmoria::testing
