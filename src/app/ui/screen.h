#pragma once

// The base of every screen shown in the device frame.
//
//   class ProfileScreen : public ui::Screen {
//   public:
//       ProfileScreen() { title = new QLabel(this); ...; retranslate(); }
//   protected:
//       void retranslate() override { title->setText(ui::text("PROFILE")); }
//       void appeared() override { reload(); }     // each time it becomes the top screen
//   };
//
//   navigator()->push(new OtherScreen, ui::guard(this, [this](const QVariant& r) { ... }));
//   navigator()->replace(new HomeScreen);          // this screen goes away for good
//   finish(QVariant(true));                        // pops this screen with a result
//
// Before the window closes, every open screen is asked through confirmClose() about work that
// is not stored yet; a screen that holds some asks the user in the frame and answers later.
//
// Tab moves through the screen's own controls first and reaches its title bar last. Escape acts
// as the title bar's back arrow; a screen that handles Escape itself does so in keyPressEvent
// before handing other keys to ui::Screen.
//
// retranslate() runs on every language change (Qt's LanguageChange); the screen re-reads its
// texts and keeps its state. The layout direction follows the application by itself.

#include <QVariant>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace velmoria::ui {

class Navigator;

class Screen : public QWidget {
    Q_OBJECT

  public:
    explicit Screen(QWidget* parent = nullptr);

    // The navigator that shows this screen, or nullptr while it is on none.
    Navigator* navigator() const;
    // True while this screen is the top screen of its navigator.
    bool isCurrent() const;
    // Pops this screen with `result` if it is the top screen; otherwise does nothing.
    void finish(const QVariant& result = {});
    // Asked before the window closes: `done(true)` when nothing typed would be lost (or the
    // user chose to drop or store it), `done(false)` to keep the window open. Taken by value:
    // screens that ask keep it until the question is answered.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void confirmClose(std::function<void(bool)> done) { done(true); }
    // The controls Tab visits, in order: the screen's own first, its title bar last.
    QList<QWidget*> tabOrder() const;

  protected:
    virtual void retranslate() {}
    virtual void appeared() {}
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // Escape presses the title bar's back arrow, where the screen shows one. (Enter on a
    // focused button is pressed by ui::InputGuard, at the button itself.)
    void keyPressEvent(QKeyEvent* event) override;

  private:
    friend class Navigator;
    friend bool isLive(const QObject* object);
    bool closed = false;
};

// Enter or the keypad's Enter, without Shift, Ctrl or Alt.
bool isEnterKey(const QKeyEvent* event);

}  // namespace velmoria::ui
