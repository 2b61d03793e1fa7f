// The looks: a change of look reaches what is on screen without rebuilding it, the profile's
// choice is kept and applied at once, and "Like the system" follows a stand-in for the
// desktop's settings portal on a private session bus while the program runs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <atomic>
#include <memory>

#include "app/profile/profile_screen.h"
#include "app/ui/desktop_look_portal.h"
#include "app/ui/look.h"
#include "app/ui/style.h"
#include "test_app.h"

namespace velmoria {
namespace {

using testing::processEvents;
using testing::waitUntil;

// The colour a widget shows at its centre.
QRgb shownAt(QWidget& widget) {
    // grab() paints the widget and its children into a pixmap of their own, so siblings lying over
    // it in the window do not change the result.
    const QImage image = widget.grab().toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

// The look is shared by the whole process, so each test has to hand it back as it found it: no
// desktop source attached and the light look set, before the base class clears up.
class LookTest : public testing::AppTest {
  protected:
    void TearDown() override {
        // Detached first, so that no source can move the look again once light is set.
        ui::followAppearance(nullptr);
        ui::setLook(ui::Look::light);
        testing::AppTest::TearDown();
    }
};

// Three ways a colour gets on screen are checked side by side: a palette colour given to a widget,
// a style sheet with a colour name in it, and the palette Qt's own widgets draw with.
TEST_F(LookTest, ASwitchReachesColoursSheetsAndQtsOwnWidgetsOnScreen) {
    QWidget window;
    auto* filled = new QLabel(&window);
    ui::setBackground(filled, ui::palette::pageBackground);
    filled->setGeometry(0, 0, 40, 40);
    auto* sheeted = new QLabel(&window);
    // The sheet is set only here, while the light look is on; the greens expected later must come
    // from setLook refreshing it.
    sheeted->setStyleSheet(ui::styleSheet(QStringLiteral("QLabel { background: @green; }")));
    sheeted->setGeometry(40, 0, 40, 40);
    // This label gets no geometry and may overlap the other two, which does no harm because
    // shownAt grabs one widget at a time.
    auto* plain = new QLabel(QStringLiteral("text"), &window);
    window.resize(120, 40);
    window.show();
    processEvents();

    struct Case {
        ui::Look look;
        quint32 page;
        quint32 green;
    };
    // Each row differs from the one before, so every step is a real change, and ending on light
    // covers the way back as well.
    for (const Case& c :
         {Case{ui::Look::dark, ui::palette::pageBackground.dark, ui::palette::green.dark},
          Case{ui::Look::highContrast, ui::palette::pageBackground.contrast,
               ui::palette::green.contrast},
          Case{ui::Look::light, ui::palette::pageBackground.light, ui::palette::green.light}}) {
        ui::setLook(c.look);
        processEvents();
        EXPECT_EQ(ui::currentLook(), c.look);
        EXPECT_EQ(shownAt(*filled), c.page | 0xFF000000u);
        EXPECT_EQ(shownAt(*sheeted), c.green | 0xFF000000u);
        // Compared through the palette, not a pixel: the centre of a label with text may fall on a
        // letter or beside it.
        EXPECT_EQ(plain->palette().color(QPalette::WindowText),
                  ui::qtPalette(c.look).color(QPalette::WindowText));
    }
    // Nothing was made anew: the same widgets show the same text.
    EXPECT_EQ(plain->text(), QStringLiteral("text"));
}

TEST_F(LookTest, PaperIsLightWhateverTheWindowShows) {
    ui::setLook(ui::Look::dark);
    EXPECT_EQ(ui::palette::ink.argb(), ui::palette::ink.dark);
    {
        // The object works by its lifetime: argb() gives the light value while it exists and the
        // window's value again after the brace. It needs a name, since an unnamed temporary would
        // be gone at the semicolon.
        const ui::PaperLook paper;
        EXPECT_EQ(ui::palette::ink.argb(), ui::palette::ink.light);
    }
    EXPECT_EQ(ui::palette::ink.argb(), ui::palette::ink.dark);
}

TEST_F(LookTest, TheProfilesChoiceIsStoredAndAppliedAtOnce) {
    initializeSettings();
    auto app = makeApp();
    auto* profile = new ProfileScreen(models());
    app->navigator()->push(profile);
    processEvents();
    auto* choice = testing::find<QComboBox>(profile, QStringLiteral("profileAppearance"));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->currentText(), QStringLiteral("Like the system"));
    choice->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it to stand for the click.
    emit choice->activated(2);
    processEvents();
    EXPECT_EQ(ui::currentLook(), ui::Look::dark);
    EXPECT_EQ(store().read(AppSettings::appearanceKey), std::optional<std::string>("dark"));
    EXPECT_EQ(app->navigator()->current(), profile) << "the profile stays where it was";
    // Names in every language; the choice is kept across a language change.
    AppSettings::setLanguage(AppLanguage::rus);
    processEvents();
    // Read through the pointer found before the language change: the box must survive it, with its
    // entries renamed in place and index 2 still chosen.
    EXPECT_EQ(choice->currentText(), QStringLiteral("Тёмное"));
    choice->setCurrentIndex(3);
    emit choice->activated(3);
    processEvents();
    EXPECT_EQ(ui::currentLook(), ui::Look::highContrast);
}

TEST_F(LookTest, AnUnknownStoredAppearanceFollowsTheDesktop) {
    // Written before initializeSettings, so that the unknown word is already in the store when the
    // settings are set up.
    store().write(AppSettings::appearanceKey, "sepia");
    initializeSettings();
    EXPECT_EQ(AppSettings::appearance(), Appearance::system);
    ui::followAppearance(nullptr);
    EXPECT_EQ(ui::currentLook(), ui::Look::light);
}

// A stand-in for the desktop's settings portal: answers Read for the appearance group as the
// older portals do (the value in a variant inside the reply's variant) and announces changes.
class StandInPortal : public QDBusVirtualObject {
  public:
    explicit StandInPortal(QDBusConnection connection) : bus(std::move(connection)) {}

    // Called from the test's thread. The value is stored before the signal goes out, so a client
    // that answers the signal with a Read gets the new value.
    void set(const QString& key, uint value) {
        (key == QLatin1String("contrast") ? contrast : colorScheme) = value;
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
        // The signal carries the value in one variant, while the reply to Read below uses two.
        signal << QStringLiteral("org.freedesktop.appearance") << key
               << QVariant::fromValue(QDBusVariant(value));
        bus.send(signal);
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning false leaves the call unhandled, and QtDBus then sends the caller an error.
        if (message.member() != QLatin1String("Read") || message.arguments().size() != 2) {
            return false;
        }
        uint value = 0;
        if (message.arguments()[0].toString() == QLatin1String("org.freedesktop.appearance")) {
            value = message.arguments()[1].toString() == QLatin1String("contrast")
                        ? contrast.load()
                        : colorScheme.load();
        }
        // The two QDBusVariant layers are what travels on the bus; the outermost QVariant only
        // passes the argument to createReply.
        connection.send(message.createReply(
            QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(value))))));
        return true;
    }

  private:
    QDBusConnection bus;
    // Atomic because set() writes on the test's thread while handleMessage reads on the portal's.
    // The starting values, 1 here and 0 for contrast, make the first look dark.
    std::atomic<uint> colorScheme{1};
    std::atomic<uint> contrast{0};
};

// A session bus of the test's own, ended with the test.
class PrivateBus {
  public:
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            return;
        }
        // With --nofork the daemon stays the direct child of this QProcess, so the destructor's
        // kill reaches it; the address comes out on standard output, where readLine picks it up.
        process.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--print-address=1")});
        if (process.waitForReadyRead(5000)) {
            address = QString::fromUtf8(process.readLine()).trimmed();
        }
    }
    ~PrivateBus() {
        process.kill();
        process.waitForFinished(2000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when the daemon was not found or printed nothing within five seconds; the test then
    // skips.
    QString address;

  private:
    QProcess process;
};

TEST_F(LookTest, LikeTheSystemFollowsThePortalWhileTheProgramRuns) {
    PrivateBus session;
    if (session.address.isEmpty()) {
        GTEST_SKIP() << "dbus-daemon is not installed (Debian: dbus)";
    }
    // Nobody answers yet: light.
    {
        ui::PortalLook nobody(QDBusConnection::connectToBus(session.address, "nobody"), nullptr);
        EXPECT_EQ(nobody.look(), ui::Look::light);
    }
    QDBusConnection::disconnectFromBus("nobody");

    // The portal answers from a thread of its own, as another process would.
    QDBusConnection portalBus = QDBusConnection::connectToBus(session.address, "portal");
    ASSERT_TRUE(portalBus.isConnected());
    QThread portalThread;
    auto portal = std::make_unique<StandInPortal>(portalBus);
    // The look is checked straight after PortalLook is constructed, with no event loop run on this
    // thread in between, so the answer has to come from another thread.
    portal->moveToThread(&portalThread);
    portalThread.start();
    ASSERT_TRUE(portalBus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                portal.get()));
    // The name is claimed after the object is registered, so a client that finds the service also
    // finds something answering there.
    ASSERT_TRUE(portalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

    initializeSettings();
    auto app = makeApp();
    auto* page = new QLabel(app.get());
    ui::setBackground(page, ui::palette::pageBackground);
    page->setGeometry(0, 0, 40, 40);
    page->show();
    {
        ui::PortalLook desktop(QDBusConnection::connectToBus(session.address, "client"), nullptr);
        EXPECT_EQ(desktop.look(), ui::Look::dark) << "the portal asks for dark at start";
        ui::followAppearance(&desktop);
        EXPECT_EQ(ui::currentLook(), ui::Look::dark);

        struct Change {
            const char* key;
            uint value;
            ui::Look look;
        };
        // The rows build on each other, starting from scheme 1 and contrast 0. Contrast 1 wins
        // over the dark scheme, and contrast 0 brings dark back because the scheme is still 1.
        for (const Change& change :
             {Change{"color-scheme", 2, ui::Look::light}, Change{"color-scheme", 1, ui::Look::dark},
              Change{"contrast", 1, ui::Look::highContrast}, Change{"contrast", 0, ui::Look::dark},
              Change{"color-scheme", 0, ui::Look::light}}) {
            portal->set(QString::fromLatin1(change.key), change.value);
            // The signal travels through the bus daemon and arrives some time after set() returns,
            // hence the wait.
            EXPECT_TRUE(waitUntil([&] { return ui::currentLook() == change.look; }))
                << change.key << " " << change.value;
            processEvents();
            EXPECT_EQ(shownAt(*page), ui::palette::pageBackground.in(change.look));
        }

        // A look chosen on the profile holds whatever the desktop says.
        AppSettings::setAppearance(Appearance::highContrast);
        ui::applyAppearance();
        // The scheme goes from 0 to 1, which would turn the look dark if the desktop were still
        // followed.
        portal->set(QStringLiteral("color-scheme"), 1);
        processEvents(200);
        EXPECT_EQ(ui::currentLook(), ui::Look::highContrast);
        // followAppearance was given the address of a local object, so it must let go before the
        // block ends.
        ui::followAppearance(nullptr);
    }
    QDBusConnection::disconnectFromBus("client");
    portalBus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    portalThread.quit();
    // The thread has to be finished before the portal is deleted, so that no call is still running
    // in it, and before the QThread itself is destroyed.
    portalThread.wait();
    portal.reset();
    QDBusConnection::disconnectFromBus("portal");
}

}  // namespace
}  // namespace velmoria
