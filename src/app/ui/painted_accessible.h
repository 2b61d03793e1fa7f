#pragma once

// How a screen reader sees what the home and the charts paint instead of building from widgets:
// a widget that paints several items (cards, days, chart values) tells the reader about each
// item through a child interface, and a painted button that stands for one of several choices
// (a tab, a period) says which one is chosen.
//
//   class DaysAccessible : public PaintedItemsAccessible {       // the widget's interface
//       int itemCount() const override { return 31; }
//       QString itemText(int item, QAccessible::Text t) const override { ... }
//       ...
//   };
//   announceFocusedItem(grid, day);   // the reader follows the keyboard from item to item
//
// The items read everything from the widget each time they are asked, so they stay right while
// the widget changes; an item past the widget's count is no longer valid.

#include <QAccessibleWidget>
#include <QString>
#include <functional>
#include <vector>

class QAbstractButton;
class QScrollArea;

namespace velmoria {

class PaintedItemsAccessible : public QAccessibleWidget {
  public:
    PaintedItemsAccessible(QWidget* widget, QAccessible::Role role);
    ~PaintedItemsAccessible() override;

    virtual int itemCount() const = 0;
    virtual QAccessible::Role itemRole(int item) const = 0;
    virtual QString itemText(int item, QAccessible::Text text) const = 0;
    // Focusable and focused are added from focusedItem().
    virtual QAccessible::State itemState(int item) const = 0;
    // Where the item is painted, in the widget's coordinates.
    virtual QRect itemRect(int item) const = 0;
    // The item's actions, by their untranslated names, and what each says and does.
    virtual QStringList itemActions(int item) const;
    virtual QString itemActionName(const QString& action) const;
    virtual void doItemAction(int item, const QString& action);
    // The item that has the keyboard focus while the widget has it, or -1.
    virtual int focusedItem() const { return -1; }

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QWidget* painted() const { return widget(); }

  private:
    mutable std::vector<QAccessible::Id> items;
};

// Tells a screen reader that the keyboard moved to `item` of `widget` (after Qt's own focus
// event for the widget, which would otherwise come last).
void announceFocusedItem(QWidget* widget, int item);

// A painted button that is one of several choices: a tab (selected) or a radio button (checked).
class ChoiceButtonAccessible : public QAccessibleWidget {
  public:
    ChoiceButtonAccessible(QAbstractButton* button, QAccessible::Role role,
                           std::function<bool()> isChosen);

    QString text(QAccessible::Text text) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

  private:
    QAbstractButton* button() const;

    std::function<bool()> chosen;
};

// Tells a screen reader that a choice button became chosen or not.
void announceChoiceChanged(QAbstractButton* button, QAccessible::Role role);

// Presses a button on Enter, as Space does; true when the key was taken.
bool pressOnEnter(QAbstractButton* button, QKeyEvent* event);

// Scrolls `area` to whatever inside it takes the focus, so that Tab never goes out of sight.
void keepFocusInView(QScrollArea* area);

}  // namespace velmoria
