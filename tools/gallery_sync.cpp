// Gallery states of the phone sync screen: starting, waiting with its QR code, a failed start
// (also with the focus ring on its reason), and the result with and without conflicts. The
// results come from a real acknowledgement sent over 127.0.0.1, as the phone would send it after
// scanning the code.
#include <optional>
#include <vector>

#include "app/sleep_diary_app.h"
#include "app/sync/lan_sync_screen.h"
#include "app/ui/input_guard.h"
#include "app/ui/navigator.h"
#include "app/ui/seams.h"
#include "event_loop.h"
#include "gallery.h"
#include "sync_phone.h"

namespace velmoria {
namespace {

using Interfaces = std::vector<ui::NetworkInterfaceInfo>;

Interfaces wifi() {
    return {{QStringLiteral("Wi-Fi"), {QStringLiteral("192.168.1.20")}, true, false}};
}

Interfaces loopbackOnly() {
    return {{QStringLiteral("lo"), {QStringLiteral("127.0.0.1")}, true, true}};
}

// Opens the screen on the given network and waits until its start has run.
LanSyncScreen* openOn(SleepDiaryApp& app, Interfaces interfaces) {
    ui::NetworkInterfaces::setForTests(std::move(interfaces));
    auto* screen = new LanSyncScreen(app.models().diary);
    app.navigator()->push(screen);
    testing::waitUntil([screen] { return screen->state() != LanSyncScreen::State::starting; });
    ui::NetworkInterfaces::setForTests(std::nullopt);
    return screen;
}

void showResult(SleepDiaryApp& app, int computerAdded, int phoneAdded, int computerConflicts,
                int phoneConflicts) {
    LanSyncScreen* screen = openOn(app, wifi());
    testing::Phone(screen->payload())
        .ack(computerAdded, phoneAdded, computerConflicts, phoneConflicts);
    testing::waitUntil([screen] { return screen->state() == LanSyncScreen::State::done; });
}

const GalleryRegistration syncStates({
    {"sync-starting", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         LanSyncScreen::holdStartsForTests(true);
         app.navigator()->push(new LanSyncScreen(app.models().diary));
         LanSyncScreen::holdStartsForTests(false);
     }},
    {"sync-waiting", galleryPhoneSize(), [](SleepDiaryApp& app) { openOn(app, wifi()); }},
    {"sync-failed", galleryPhoneSize(), [](SleepDiaryApp& app) { openOn(app, loopbackOnly()); }},
    // The reason can be selected and copied from the keyboard: the ring shows on it.
    {"focus-sync-error", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         LanSyncScreen* screen = openOn(app, loopbackOnly());
         ui::InputGuard::focusByKeyboard(screen->findChild<QWidget*>(QStringLiteral("syncError")));
     }},
    {"sync-done", galleryPhoneSize(), [](SleepDiaryApp& app) { showResult(app, 3, 5, 0, 0); }},
    {"sync-done-conflicts", galleryPhoneSize(),
     [](SleepDiaryApp& app) { showResult(app, 2, 4, 2, 1); }},
});

}  // namespace
}  // namespace velmoria
