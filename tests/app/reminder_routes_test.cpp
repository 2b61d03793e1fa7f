// Where a sleep window reminder goes: the desktop's notification service when the session bus
// has one (here a stand-in on a private bus), the program's window when there is neither a
// service nor a tray (the offscreen platform has no tray), and the window again when the
// service refuses. The sleep window screen says when reminders can only come in the window.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QVariantMap>

#include "app/sleep_window/reminder_notifier.h"
#include "app/sleep_window/sleep_window_screen.h"
#include "app/sleep_window/sleep_window_tray.h"
#include "app/ui/style.h"
#include "test_app.h"

namespace velmoria::testing {

namespace {

// Stands in for the desktop's notification daemon: remembers what it was asked to show.
class StandInNotifications : public QDBusVirtualObject {
  public:
    struct Shown {
        QString app;
        QString summary;
        QString body;
        QStringList actions;
    };
    std::vector<Shown> shown;

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("Notify") || message.arguments().size() != 8) {
            return false;
        }
        const QList<QVariant> in = message.arguments();
        shown.push_back(
            {in[0].toString(), in[3].toString(), in[4].toString(), in[5].toStringList()});
        connection.send(message.createReply(QVariant::fromValue(uint(shown.size()) + 40)));
        return true;
    }

    QString introspect(const QString&) const override { return {}; }
};

using namespace std::chrono;

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");

class ReminderRoutesTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // A bus of this test alone: nothing on it but what the test puts there, and nothing
        // started on demand.
        const QString config = QString::fromStdString(dir.file("bus.conf").string());
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
            "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\""
            " eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
            "</busconfig>");
        file.close();
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                      QStringLiteral("--print-address")});
        ASSERT_TRUE(daemon.waitForStarted(5000)) << "dbus-daemon is not installed";
        ASSERT_TRUE(daemon.waitForReadyRead(5000));
        const QString address = QString::fromLatin1(daemon.readLine()).trimmed();
        ASSERT_TRUE(QDBusConnection::connectToBus(address, client).isConnected());
        ASSERT_TRUE(QDBusConnection::connectToBus(address, server).isConnected());
        ReminderNotifier::useBus(client);

        initializeSettings();
        // The window from 23:00, the evening reminder an hour before: due at 22:10.
        Clock::set(Clock::localMoment(year{2024} / 3 / 5, 22 * 60 + 10));
        models().sleepWindow.addPeriod({year{2024} / 3 / 1, 23 * 60, 6 * 60});
        app = makeAppWithScreenBelow();
    }

    void TearDown() override {
        tray.reset();
        app.reset();
        ReminderNotifier::useBus(QString());
        QDBusConnection::disconnectFromBus(client);
        QDBusConnection::disconnectFromBus(server);
        daemon.kill();
        daemon.waitForFinished(5000);
        AppTest::TearDown();
    }

    void offerStandIn(bool answers = true) {
        QDBusConnection bus(server);
        ASSERT_TRUE(bus.registerService(service));
        // Without the object the name is there, and every call to it fails.
        if (answers) {
            ASSERT_TRUE(bus.registerVirtualObject(path, &standIn));
        }
    }

    void turnOnEveningReminder() {
        SleepWindowOptions options;
        options.eveningReminder = true;
        options.eveningLead = 60;
        models().sleepWindow.setOptions(options);
    }

    void startTray() {
        tray = std::make_unique<SleepWindowTray>(app.get(), models());
        app->setTray(tray.get());
    }

    // The notice under the reminder options, on a freshly opened sleep window screen.
    bool screenSaysWindowOnly() {
        auto* screen = new SleepWindowScreen(models().sleepWindow);
        app->navigator()->push(screen);
        processEvents();
        const bool shown = find<QLabel>(screen, "windowReminderNotice")->isVisible();
        app->navigator()->pop();
        processEvents();
        return shown;
    }

    QProcess daemon;
    const QString client = QStringLiteral("reminderTestClient");
    const QString server = QStringLiteral("reminderTestServer");
    StandInNotifications standIn;
    std::unique_ptr<SleepDiaryApp> app;
    std::unique_ptr<SleepWindowTray> tray;
};

TEST_F(ReminderRoutesTest, TheDesktopServiceShowsTheReminderAndItsClickOpensTheWindow) {
    offerStandIn();
    turnOnEveningReminder();
    EXPECT_EQ(ReminderNotifier::availableRoute(), ReminderNotifier::Route::desktop);
    EXPECT_FALSE(screenSaysWindowOnly());

    startTray();
    ASSERT_TRUE(waitUntil([&] { return !standIn.shown.empty(); }));
    ASSERT_EQ(standIn.shown.size(), 1u);
    EXPECT_EQ(standIn.shown[0].summary, ui::text("REMINDER_EVENING"));
    EXPECT_EQ(standIn.shown[0].body, ui::text("REMINDER_EVENING_TEXT").arg("23:00"));
    EXPECT_EQ(standIn.shown[0].app, ui::text("APP_NAME"));
    EXPECT_TRUE(standIn.shown[0].actions.contains("default"));
    processEvents(50);
    EXPECT_EQ(ui::Dialog::current(), nullptr);

    // A click on the notification opens the hidden window.
    app->hide();
    QDBusMessage click = QDBusMessage::createSignal(path, service, QStringLiteral("ActionInvoked"));
    click << uint{41} << QStringLiteral("default");
    QDBusConnection(server).send(click);
    EXPECT_TRUE(waitUntil([&] { return app->isVisible(); }));

    // Shown once for the night, also when the schedule is looked at again.
    tray->check();
    processEvents(50);
    EXPECT_EQ(standIn.shown.size(), 1u);
}

TEST_F(ReminderRoutesTest, WithoutServiceOrTrayTheWindowShowsTheReminderAndTheScreenSaysSo) {
    EXPECT_FALSE(screenSaysWindowOnly());  // no reminder is on: nothing to say
    turnOnEveningReminder();
    EXPECT_EQ(ReminderNotifier::availableRoute(), ReminderNotifier::Route::window);
    EXPECT_TRUE(screenSaysWindowOnly());

    startTray();
    ASSERT_TRUE(waitUntil([] { return ui::Dialog::current() != nullptr; }));
    EXPECT_EQ(ui::Dialog::current()->title(), ui::text("REMINDER_EVENING"));
    EXPECT_EQ(ui::Dialog::current()->text(), ui::text("REMINDER_EVENING_TEXT").arg("23:00"));
}

TEST_F(ReminderRoutesTest, AReminderTheServiceRefusesComesInTheWindow) {
    offerStandIn(false);
    turnOnEveningReminder();
    startTray();
    ASSERT_TRUE(waitUntil([] { return ui::Dialog::current() != nullptr; }));
    EXPECT_EQ(ui::Dialog::current()->title(), ui::text("REMINDER_EVENING"));
}

}  // namespace
}  // namespace velmoria::testing
