#pragma once

// Pairs this computer with the phone over the local network. Opening the screen starts the
// sync server with a key made for this opening only and shows it as a QR code; the screen
// then waits for the phone's acknowledgement and shows the first one. Closing the screen, by
// any way, stops the server, so a QR code from an earlier opening no longer works.
//
//   navigator()->push(new LanSyncScreen);
//
// Records the phone adds reach the diary model as soon as their "/sync" was answered.

#include <QString>
#include <functional>
#include <optional>

#include "app/ui/screen.h"
#include "core/sync/lan_sync_protocol.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace velmoria {

class DiaryModel;
class LanSyncService;
class QrCodeView;

namespace ui {
class BusyIndicator;
class TitleBar;
}  // namespace ui

class LanSyncScreen : public ui::Screen {
    Q_OBJECT

  public:
    enum class State { starting, waiting, failed, done };

    // What the phone sends is stored, then `diary` takes it.
    explicit LanSyncScreen(DiaryModel& diary, QWidget* parent = nullptr);
    ~LanSyncScreen() override;

    State state() const;
    // The QR code's text while waiting, empty otherwise.
    QString payload() const;
    // The red line of a failed start, as shown.
    QString errorText() const;

    // While held, screens opened afterwards stay in "starting" and never start a server; the
    // gallery draws that state with it. Tests and tools only.
    static void holdStartsForTests(bool hold);

  protected:
    void retranslate() override;

  private:
    void startService();
    void finishWith(const SleepSyncResult& acknowledged);
    void leave();
    void showState();

    DiaryModel& diary;
    LanSyncService* service = nullptr;
    std::optional<QString> payloadText;
    // The failure's own message; the localised prefix is added when shown.
    std::optional<QString> failure;
    std::optional<SleepSyncResult> result;

    ui::TitleBar* titleBar;
    QStackedWidget* pages;
    QLabel* intro;
    ui::BusyIndicator* busy;
    QrCodeView* qrCode;
    QLabel* instruction;
    QLabel* keepOpen;
    QLabel* error;
    QLabel* doneTitle;
    QLabel* computerAdded;
    QLabel* phoneAdded;
    QLabel* conflicts;
    QLabel* conflictsNote;
    QPushButton* closeButton;
};

}  // namespace velmoria
