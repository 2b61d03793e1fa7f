#pragma once

#include <QPointer>
#include <QWidget>

#include "app/models/app_models.h"

namespace velmoria {

namespace ui {
class DeviceFrame;
class Navigator;
}  // namespace ui
class SleepWindowTray;

// The root of the interface: the device frame with the navigator, starting at the splash.
// Ctrl+Q anywhere in the window quits (see quit()).
// It follows the interface language: every change re-applies locale, reading direction and
// Qt's own texts, and all open screens redraw in place.
class SleepDiaryApp : public QWidget {
    Q_OBJECT

  public:
    // The screens work on `models`, which must outlive the window. `firstScreen` false leaves
    // the screen area empty (tests and the gallery push their own).
    explicit SleepDiaryApp(const AppModels& models, bool firstScreen = true,
                           QWidget* parent = nullptr);
    ~SleepDiaryApp() override;

    ui::DeviceFrame* frame() const { return deviceFrame; }
    // What the window's screens work on, to hand to a screen pushed from outside.
    const AppModels& models() const { return appModels; }
    ui::Navigator* navigator() const;
    // The application title of the current language (the catalogue's APP_NAME).
    static QString applicationTitle();
    // Ctrl+Q: ends the program as the tray's Quit does, through the window's own close, which
    // first asks about work that is not stored yet.
    void quit();
    // The tray that keeps this window running in the background, if there is one: Ctrl+Q then
    // ends through it, since a closed window would only hide in the tray.
    void setTray(SleepWindowTray* keeper);

  signals:
    // Emitted once, after the first frame has been painted.
    void firstFramePainted();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the window first asks the open screens about work that is not stored yet; the
    // window stays open while they ask and when the user chooses to stay.
    void closeEvent(QCloseEvent* event) override;

  private:
    AppModels appModels;
    ui::DeviceFrame* deviceFrame;
    QPointer<SleepWindowTray> tray;
    int languageListener = 0;
    bool painted = false;
    bool closeAsked = false;
    bool closeAgreed = false;
};

// Applies the current interface language to the whole program: default QLocale, application
// layout direction, Qt's translations of built-in controls (he, ru), and a LanguageChange sent
// to every window so that open screens re-read their texts now.
void applyInterfaceLanguage();

}  // namespace velmoria
