// The sync screen: the QR code of a running server, a failed start, the first result, and the
// server stopped on every way out. The test plays the phone on 127.0.0.1.
#include <QAccessible>
#include <QLabel>
#include <QPushButton>

#include "app/sync/lan_sync_screen.h"
#include "app/sync/qr_code_view.h"
#include "app/ui/busy_indicator.h"
#include "app/ui/style.h"
#include "app/ui/title_bar.h"
#include "sample_records.h"
#include "sync_phone.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

// Each test runs the sync screen inside a real app window and plays the phone against its server,
// then checks the screen's state, its labels and what the diary model announces. The usual path is
// open(), a Phone built from the screen's payload, a "/sync" or "/ack" request, and a turn of the
// event loop so the effects arrive. A "/sync" puts records into the diary and leaves the screen
// waiting; an accepted "/ack" moves it to done and clears the payload, so the Phone has to be
// built before that.
class SyncScreenTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        initializeSettings();
        // One made-up adapter keeps the advertised host the same on any machine. It has to be in
        // place before a screen is opened, because the start picks its address from this list.
        useInterfaces({{QStringLiteral("Wi-Fi"), {QStringLiteral("192.168.1.20")}, true, false}});
        app = makeApp();
        // A plain screen lies under the sync screen, so leaving the sync screen brings the
        // navigator back to depth 1.
        app->navigator()->push(new ui::Screen);
        // Each signal appends one entry, so the size of `announced` counts announcements and not
        // days.
        QObject::connect(&models().diary, &DiaryModel::changed, &listener,
                         [this](const std::vector<Day>& days) { announced.push_back(days); });
    }

    void TearDown() override {
        // The app goes before the base fixture is torn down, because its screens were built on
        // that fixture's diary model.
        app.reset();
        AppTest::TearDown();
    }

    static void useInterfaces(std::vector<ui::NetworkInterfaceInfo> interfaces) {
        ui::NetworkInterfaces::setForTests(std::move(interfaces));
    }

    // Opens the screen and waits until its start has run.
    LanSyncScreen* open() {
        auto* screen = new LanSyncScreen(models().diary);
        app->navigator()->push(screen);
        // Waiting for "not starting" serves both outcomes, waiting and failed; the caller checks
        // which one came. It is EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(
            waitUntil([screen] { return screen->state() != LanSyncScreen::State::starting; }));
        return screen;
    }

    template <class T>
    T* part(LanSyncScreen* screen, const char* name) {
        T* widget = find<T>(screen, QString::fromUtf8(name));
        // A missing widget is reported by name, yet the null pointer is still returned to the
        // caller.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // A hidden label reads as an empty string, so one comparison covers both text and visibility.
    // isVisibleTo asks whether the label would show if the screen did, so the window itself need
    // not be on display.
    QString shown(LanSyncScreen* screen, const char* name) {
        QLabel* label = part<QLabel>(screen, name);
        return label->isVisibleTo(screen) ? label->text() : QString();
    }

    // Sends an acknowledgement and lets its completion reach the screen: the completion is
    // queued in the same turn that answers, so one pass delivers it.
    void acknowledge(const Phone& phone, int computerAdded, int phoneAdded, int computerConflicts,
                     int phoneConflicts) {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers check
        // the screen's state themselves.
        ASSERT_EQ(phone.ack(computerAdded, phoneAdded, computerConflicts, phoneConflicts).status,
                  200);
        processEvents();
    }

    std::unique_ptr<SleepDiaryApp> app;
    // The days of each announcement of the diary model.
    QObject listener;
    std::vector<std::vector<Day>> announced;
};

TEST_F(SyncScreenTest, ShowsProgressThenTheQrCodeOfARunningServer) {
    // open() would wait past the starting state, so the screen is pushed by hand and checked
    // before the event loop turns again.
    auto* screen = new LanSyncScreen(models().diary);
    app->navigator()->push(screen);
    EXPECT_EQ(screen->state(), LanSyncScreen::State::starting);
    EXPECT_TRUE(part<ui::BusyIndicator>(screen, "syncBusy")->isVisibleTo(screen));
    EXPECT_FALSE(part<QrCodeView>(screen, "syncQrCode")->isVisibleTo(screen));

    ASSERT_TRUE(waitUntil([screen] { return screen->state() == LanSyncScreen::State::waiting; }));
    EXPECT_FALSE(part<ui::BusyIndicator>(screen, "syncBusy")->isVisibleTo(screen));
    auto* qr = part<QrCodeView>(screen, "syncQrCode");
    EXPECT_TRUE(qr->isVisibleTo(screen));
    EXPECT_EQ(qr->size(), QSize(245, 245));
    // encodeQr gives 0 modules when it cannot encode its input, and the picture would then be
    // blank.
    EXPECT_GT(qr->symbol().modules, 0);
    // A screen reader hears what the code is for, never the key it holds.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(qr);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::Graphic);
    EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("QR code for the phone"));
    EXPECT_EQ(spoken->text(QAccessible::Description), ui::text("SYNC_SCAN_HINT"));
    // The key is taken in its Base64 text form, the form in which the payload carries it and in
    // which it could turn up in a spoken text.
    const QString key = QString::fromStdString(
        Json::parse(screen->payload().toStdString()).at("key").get<std::string>());
    for (QAccessible::Text text :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help}) {
        EXPECT_FALSE(spoken->text(text).contains(key));
    }
    EXPECT_EQ(shown(screen, "syncError"), QString());
    EXPECT_EQ(find<ui::TitleBar>(screen, QStringLiteral("titleBar"))->title(),
              QStringLiteral("Sync with phone"));

    const Phone phone(screen->payload());
    // The code names the made-up adapter's address, although the requests below go to 127.0.0.1.
    EXPECT_EQ(phone.host, "192.168.1.20");
    EXPECT_EQ(phone.sync(Json::array()).status, 200);
    // An answered sync does not finish the screen, since the phone has yet to acknowledge.
    EXPECT_EQ(screen->state(), LanSyncScreen::State::waiting);
}

TEST_F(SyncScreenTest, AFailedStartShowsTheReasonInRedAndFollowsTheLanguage) {
    // Neither address will do: one is loopback, the other link-local (169.254.x.x), so the start
    // finds nothing to advertise.
    useInterfaces({{QStringLiteral("lo"), {QStringLiteral("127.0.0.1")}, true, true},
                   {QStringLiteral("Ethernet"), {QStringLiteral("169.254.7.7")}, true, false}});
    LanSyncScreen* screen = open();

    EXPECT_EQ(screen->state(), LanSyncScreen::State::failed);
    EXPECT_FALSE(part<QrCodeView>(screen, "syncQrCode")->isVisibleTo(screen));
    EXPECT_FALSE(part<ui::BusyIndicator>(screen, "syncBusy")->isVisibleTo(screen));
    auto* error = part<QLabel>(screen, "syncError");
    EXPECT_EQ(shown(screen, "syncError"),
              QStringLiteral("Cannot start synchronization: No usable local IPv4 address"));
    EXPECT_EQ(error->palette().color(QPalette::WindowText), QColor(0xD3, 0x2F, 0x2F));
    EXPECT_TRUE(error->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));

    // Only the sentence around the reason is translated. The reason stays in English, and the
    // screen stays failed instead of starting again.
    AppSettings::setLanguage(AppLanguage::rus);
    applyInterfaceLanguage();
    processEvents();
    EXPECT_EQ(shown(screen, "syncError"),
              QStringLiteral("Не удалось запустить синхронизацию: No usable local IPv4 address"));
    EXPECT_EQ(screen->state(), LanSyncScreen::State::failed);
}

TEST_F(SyncScreenTest, RecordsTheSyncAddsReachTheDiaryAcknowledgedOrNot) {
    const Json stored = sampleRecord(1);
    // The record goes straight into the store, past the model, so the model has to load it from
    // there.
    ASSERT_TRUE(store().write(SleepDiaryStore::keyForRecord(stored), stored.dump()));
    ASSERT_EQ(models().diary.records().size(), 1);
    LanSyncScreen* screen = open();
    const Phone phone(screen->payload());

    // Day 1 is here already; days 0 and 2 are new. No acknowledgement follows.
    ASSERT_EQ(phone.sync(Json::array({sampleRecord(0), stored, sampleRecord(2)})).status, 200);
    ASSERT_TRUE(waitUntil([this] { return !announced.empty(); }));
    using namespace std::chrono;
    const Day first = year{1980} / 1 / 1;
    ASSERT_EQ(announced.size(), 1u);
    // Sample record n lies n days after 1 January 1980, so days 0 and 2 are 1 and 3 January. The
    // stored 2 January is left out, and both new days come in a single announcement.
    EXPECT_EQ(announced[0], (std::vector<Day>{first, Day{sys_days(first) + days(2)}}));
    EXPECT_EQ(models().diary.records().size(), 3);
    EXPECT_EQ(screen->state(), LanSyncScreen::State::waiting);

    // Nothing new: nothing to announce.
    ASSERT_EQ(phone.sync(Json::array({stored})).status, 200);
    // An announcement that must not come cannot be waited for, so the loop gets a longer turn in
    // which a wrong one would show up.
    processEvents(50);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(SyncScreenTest, TheFirstAcknowledgementIsShown) {
    LanSyncScreen* screen = open();
    const Phone phone(screen->payload());

    acknowledge(phone, 2, 1, 0, 0);
    ASSERT_EQ(screen->state(), LanSyncScreen::State::done);
    EXPECT_EQ(shown(screen, "syncComputerAdded"), QStringLiteral("Added to computer: 2"));
    EXPECT_EQ(shown(screen, "syncPhoneAdded"), QStringLiteral("Added to phone: 1"));
    EXPECT_EQ(shown(screen, "syncDoneTitle"), QStringLiteral("Synchronization completed"));
    EXPECT_EQ(screen->payload(), QString());

    // The server keeps answering; later results never replace the first.
    acknowledge(phone, 5, 5, 2, 1);
    // The acknowledgement before this one carried 2 + 1 conflicts, so a screen that took later
    // results would now have changed its counts or shown a conflicts line.
    acknowledge(phone, 0, 7, 0, 0);
    EXPECT_EQ(shown(screen, "syncComputerAdded"), QStringLiteral("Added to computer: 2"));
    EXPECT_EQ(shown(screen, "syncConflicts"), QString());
}

TEST_F(SyncScreenTest, ConflictsAreShownOnlyWhenThereAreSome) {
    struct Case {
        int computerAdded, phoneAdded, computerConflicts, phoneConflicts;
        const char* conflicts;  // nullptr: no conflicts line and no note
    };
    // The line shows the sum of both sides: 2 + 1 gives 3, and 0 + 1 gives 1. The last case shows
    // that conflicts on the phone alone are enough.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, nullptr},
        {0, 4, 2, 1, "Conflicts (different entries for the same date): 3"},
        {3, 0, 0, 1, "Conflicts (different entries for the same date): 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conflicts ? c.conflicts : "none");
        LanSyncScreen* screen = open();
        acknowledge(Phone(screen->payload()), c.computerAdded, c.phoneAdded, c.computerConflicts,
                    c.phoneConflicts);
        ASSERT_EQ(screen->state(), LanSyncScreen::State::done);
        EXPECT_EQ(shown(screen, "syncConflicts"),
                  c.conflicts ? QString::fromUtf8(c.conflicts) : QString());
        EXPECT_EQ(shown(screen, "syncConflictsNote").isEmpty(), c.conflicts == nullptr);
        // Each case needs a fresh screen, because a finished one keeps its first result.
        screen->finish();
        processEvents();
    }
}

TEST_F(SyncScreenTest, RecordsSentWithoutAnAcknowledgementAreInTheDiaryWhenTheScreenCloses) {
    struct Case {
        const char* name;
        Json records;
        size_t announcements;
    };
    const Case cases[] = {
        {"a new record", Json::array({diaryRecord(2024, 3, 4, "from the phone")}), 1},
        {"nothing new", Json::array(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so announcements from the case before must not be counted
        // here.
        announced.clear();
        // The diary is in memory, as the home screen below holds it.
        models().diary.records();
        LanSyncScreen* screen = open();
        const Phone phone(screen->payload());
        // The phone drops the connection between "/sync" and "/ack".
        ASSERT_EQ(phone.sync(c.records).status, 200);
        processEvents(50);
        EXPECT_EQ(screen->state(), LanSyncScreen::State::waiting);
        QTest::keyClick(screen, Qt::Key_Escape);
        processEvents();
        // The count is taken after closing, so a second announcement of the same record on the way
        // out would fail here.
        EXPECT_EQ(announced.size(), c.announcements);
        // The diary in memory must equal a fresh load from the store. In the second case the store
        // still holds the first case's record, so the comparison is not between two empty diaries.
        EXPECT_EQ(models().diary.records().decoded(), SleepDiaryStore::load(store()));
    }
}

TEST_F(SyncScreenTest, TheFirewallHintNamesWindowsOnlyThere) {
    LanSyncScreen* screen = open();
    QString hint = shown(screen, "syncKeepOpen");
#ifdef Q_OS_WIN
    EXPECT_TRUE(hint.contains(QStringLiteral("Windows Firewall")));
#else
    // Comparing the whole text also proves that Windows is not mentioned here.
    EXPECT_EQ(hint, QStringLiteral("Keep this window open. If the system's firewall asks, allow "
                                   "access on the local network."));
#endif
}

TEST_F(SyncScreenTest, EveryWayOutStopsTheServer) {
    struct Way {
        const char* name;
        std::function<void(SleepDiaryApp&, LanSyncScreen*, const Phone&)> leave;
    };
    const std::vector<Way> ways = {
        {"back arrow while waiting",
         [](SleepDiaryApp&, LanSyncScreen* screen, const Phone&) {
             QTest::mouseClick(find<QAbstractButton>(screen, QStringLiteral("backButton")),
                               Qt::LeftButton);
         }},
        {"Escape while waiting", [](SleepDiaryApp&, LanSyncScreen* screen,
                                    const Phone&) { QTest::keyClick(screen, Qt::Key_Escape); }},
        {"Close after the result",
         [this](SleepDiaryApp&, LanSyncScreen* screen, const Phone& phone) {
             // The close button is used once a result is shown, so this way acknowledges first.
             acknowledge(phone, 0, 0, 0, 0);
             auto* close = find<QPushButton>(screen, QStringLiteral("syncCloseButton"));
             ASSERT_TRUE(close->isVisibleTo(screen));
             QTest::mouseClick(close, Qt::LeftButton);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        LanSyncScreen* screen = open();
        // The Phone keeps its own copy of the port, which is still needed below when the screen is
        // gone and its payload with it.
        const Phone phone(screen->payload());
        way.leave(*app, screen, phone);
        processEvents();
        EXPECT_EQ(app->navigator()->depth(), 1);
        // With the listening socket closed, a new connection to that port is refused.
        EXPECT_FALSE(LoopbackClient(phone.port).isConnected());
    }
}

TEST_F(SyncScreenTest, ReopeningMakesANewKeyAndTheOldCodeIsRefused) {
    LanSyncScreen* first = open();
    const Phone earlier(first->payload());
    first->finish();
    processEvents();

    LanSyncScreen* second = open();
    Phone stale(second->payload());
    EXPECT_NE(stale.key, earlier.key);
    // Only the key is swapped while the new port stays, so the request reaches the running server
    // and fails on the key, not on a closed port.
    stale.key = earlier.key;
    EXPECT_EQ(stale.ack(1, 1, 0, 0).status, 400);
    processEvents();
    // A refused acknowledgement must not finish the screen; the events were processed first so
    // that a wrongly queued completion would have arrived.
    EXPECT_EQ(second->state(), LanSyncScreen::State::waiting);
    EXPECT_TRUE(announced.empty());
}

}  // namespace
}  // namespace velmoria::testing
