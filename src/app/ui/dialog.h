#pragma once

// Modal dialogs drawn inside the screen area over a scrim. No nested event loop: the answer
// arrives through a callback, which is dropped when the widget that asked is gone.
//
//   ui::DialogOptions options;
//   options.title = ui::text("DELETE_ENTRY_QUESTION");
//   options.buttons = {ui::text("CANCEL"), ui::text("DELETE")};
//   options.destructive = 1;
//   options.safe = 0;
//   ui::Dialog::open(this, options, [this](std::optional<int> choice) {
//       if (choice == 1) remove();     // nullopt: dismissed (scrim click or Escape)
//   });
//
// Keyboard: Enter presses the highlighted button (or the safe one, when the highlighted one
// destroys data: `options.safe = 0`), Escape dismisses, Tab stays in the dialog. Once it has
// closed, the focus is back on the control that had it (see ui::FocusReturn).
// A screen reader meets it as a dialog named by its title, described by its text, and hears it
// open as the focus moves onto its first button.
// Tests: ui::Dialog::current()->clickButton(1), ->dismiss(), ->title(), ->buttonTexts().

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "app/ui/focus_return.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace velmoria::ui {

struct DialogOptions {
    QString title;
    QString text;
    // The text is a file's path: it is shown left to right in the system's form, and it wraps
    // anywhere (a path has no spaces to wrap at), so that it shows whole inside the dialog.
    bool textIsPath = false;
    // Shown below the text; the dialog takes ownership. The dialog grows and shrinks with it
    // (a field that gains a line), and it scrolls only when the dialog no longer fits.
    QWidget* content = nullptr;
    // In reading order; they sit at the trailing end of the dialog.
    QStringList buttons;
    // The button that is drawn filled and that Enter presses; -1 for none.
    int highlighted = -1;
    // For a confirmation whose highlighted button destroys data: the harmless button, which
    // takes the focus at first and which Enter presses. The highlighted one keeps its look but
    // needs a click, or Tab to it and Enter. -1: the highlighted button is safe.
    int safe = -1;
    // The button that destroys data (a deletion): drawn quiet, in the warning red, never filled,
    // so that it is not mistaken for the way on. -1 for none.
    int destructive = -1;
    // False: a scrim click and Escape do nothing (the user must pick a button).
    bool dismissible = true;
    // Asked before a button closes the dialog; false keeps it open (e.g. to show an error).
    std::function<bool(int)> beforeButton;
};

class Dialog : public QWidget {
    Q_OBJECT

  public:
    using AnswerHandler = std::function<void(std::optional<int>)>;

    // Opens a dialog over the screen area that holds `owner`. The answer is delivered once,
    // after the dialog has closed, and only if `owner` still exists.
    static Dialog* open(QWidget* owner, DialogOptions options, AnswerHandler onAnswer);
    // The topmost open dialog, or nullptr.
    static Dialog* current();

    void clickButton(int index);
    void dismiss();

    QString title() const;
    QString text() const;
    QStringList buttonTexts() const;
    QPushButton* button(int index) const;
    QWidget* content() const { return contentWidget; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    Dialog(QWidget* owner, DialogOptions options, AnswerHandler onAnswer);
    void answer(std::optional<int> choice);
    // The button Enter presses when no button has the focus.
    int enterButton() const;
    void place();

    QPointer<QWidget> owner;
    FocusReturn focusBack;
    DialogOptions options;
    AnswerHandler onAnswer;
    QWidget* card;
    QLabel* titleLabel = nullptr;
    QLabel* textLabel = nullptr;
    QWidget* contentWidget = nullptr;
    QScrollArea* contentScroller = nullptr;
    std::vector<QPushButton*> buttons;
    QBoxLayout* buttonRow = nullptr;
    bool answered = false;
    bool placing = false;
};

}  // namespace velmoria::ui
