#pragma once

// The stack of screens inside the device frame's screen area.
//
//   nav->push(new SleepChatScreen(day), ui::guard(this, [this](const QVariant& result) {
//       if (result.toBool()) reload();
//   }));
//   nav->replace(new HomeScreen);   // the top screen is swapped; nothing to go back to
//   nav->pop(QVariant(true));       // the top screen closes; its pusher gets `true`
//
// Only the top screen is visible. A result handler runs only if the screen that was on top
// when the push happened still exists; a pushed screen that is destroyed without pop drops its
// handler. The bottom screen cannot be popped. After a pop the focus goes back to the control
// of the screen below that had it at the push.

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/ui/focus_return.h"

namespace velmoria::ui {

class Screen;

class Navigator : public QWidget {
    Q_OBJECT

  public:
    using ResultHandler = std::function<void(const QVariant&)>;

    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // Takes ownership of `screen` and shows it on top.
    void push(Screen* screen, ResultHandler onResult = {});
    // Shows `screen` in place of the top screen, which is deleted. A result handler of the
    // replaced screen passes on to the new one, so a flow that replaces itself still answers.
    void replace(Screen* screen);
    // Closes the top screen and hands `result` to its pusher; false when only one is left.
    bool pop(const QVariant& result = {});

    // Asks every screen, top first, whether the window may close (see Screen::confirmClose);
    // `done(true)` once all agreed, `done(false)` as soon as one keeps it open.
    void confirmClose(std::function<void(bool)> done);

    Screen* current() const;
    int depth() const;

  signals:
    void currentChanged(velmoria::ui::Screen* screen);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Entry {
        QPointer<Screen> screen;
        const QObject* identity = nullptr;  // survives the QPointer while it is destroyed
        ResultHandler onResult;
        QPointer<QWidget> receiver;
        bool hasReceiver = false;
        FocusReturn focusBack;  // in the screen below
    };

    void install(Entry& entry, Screen* screen);
    // Shows the top screen; with `takeFocus`, gives it the focus (focusInto).
    void reveal(bool takeFocus = true);
    static void focusInto(Screen* top);
    void forget(QObject* screen);

    std::vector<Entry> entries;
};

}  // namespace velmoria::ui
