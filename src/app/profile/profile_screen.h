#pragma once

// The profile tab of the home screen: links to the materials and therapist pages, the sleep
// window screen, the sync screen and the phone application's store page, the interface
// language, the appearance, and a muted backup entry that opens the backup screen only after three
// taps, each within 2 seconds of the one before.
//
//   auto* profile = new ProfileScreen(parent);
//
// The pages it opens are pushed on the navigator that holds the home screen.
// Object names for tests: "profileMaterials", "profileContact", "profileWindow", "profileSync",
// "profileDownload", "profileBackup", "profileLanguage", "profileAppearance", "profileBusy".

#include <QUrl>
#include <functional>
#include <optional>

#include "app/models/app_models.h"
#include "app/ui/screen.h"
#include "core/diary/clock.h"
#include "core/localization/app_language.h"
#include "core/storage/app_settings.h"

class QComboBox;
class QLabel;

namespace velmoria {

namespace ui {
class BusyIndicator;
class Navigator;
}  // namespace ui

namespace profile_detail {
class LinkCard;
}

class ProfileScreen : public ui::Screen {
    Q_OBJECT

  public:
    // Hands `models` on to the screens it opens.
    explicit ProfileScreen(const AppModels& models, QWidget* parent = nullptr);

    // The phone application's page in the application store.
    static QUrl downloadPageUrl();
    // The appearances of their drop-down, in its order.
    static constexpr Appearance appearances[] = {Appearance::system, Appearance::light,
                                                 Appearance::dark, Appearance::highContrast};
    // The languages of the drop-down, in its order.
    static constexpr AppLanguage languages[] = {AppLanguage::heb, AppLanguage::rus,
                                                AppLanguage::eng};

    bool isBusy() const { return busy; }

  protected:
    void retranslate() override;
    void hideEvent(QHideEvent* event) override;

  private:
    void openBackupOnTripleTap();
    void openDownloadPage();
    void language(AppLanguage chosen);
    void open(ui::Screen* page);
    void message(const char* key);
    void setBusy(bool on);
    void showCurrentLanguage();
    void appearance(Appearance chosen);
    void showCurrentAppearance();

    AppModels models;
    bool busy = false;
    int tapCount = 0;
    std::optional<Clock::TimePoint> lastTap;

    QLabel* header;
    profile_detail::LinkCard* materials;
    profile_detail::LinkCard* contact;
    profile_detail::LinkCard* sleepWindow;
    profile_detail::LinkCard* sync;
    profile_detail::LinkCard* download;
    profile_detail::LinkCard* backup;
    QLabel* languageTitle;
    QComboBox* languageChoice;
    QLabel* appearanceTitle;
    QComboBox* appearanceChoice;
    ui::BusyIndicator* progress;
};

}  // namespace velmoria
