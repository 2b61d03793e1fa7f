/*
 * Presents what a widget paints by itself as accessible children that a screen reader can walk,
 * read and press, and adds helpers for choice buttons and for keeping the focus in view.
 * PaintedItemsAccessible creates a PaintedItem the first time an index is asked for and registers
 * it with Qt. The item keeps just its owner and index and passes questions on to the owner, whose
 * subclass knows the texts, states and rectangles. The keyboard focus stays on the widget, so
 * announceFocusedItem tells the reader which item is current.
 */
#include "app/ui/painted_accessible.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

namespace velmoria {

namespace {

// One painted item: everything it says comes from the widget's interface, asked afresh.
class PaintedItem : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    PaintedItem(PaintedItemsAccessible* owner, int index) : owner(owner), index(index) {}

    // Items stay registered when the list shrinks. After a month of 31 days gives way to one of
    // 30, item 30 turns invalid, and the methods that hand the index to the owner check this
    // first.
    bool isValid() const override { return owner->isValid() && index < owner->itemCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner->window(); }
    QAccessibleInterface* parent() const override { return owner; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text text) const override {
        return isValid() ? owner->itemText(index, text) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override {
        return isValid() ? owner->itemRole(index) : QAccessible::NoRole;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state = owner->itemState(index);
        QWidget* widget = owner->painted();
        state.focusable = widget->focusPolicy() != Qt::NoFocus;
        // The widget holds the real focus, so an item counts as focused only while the widget has
        // it and names this index.
        state.focused = widget->hasFocus() && owner->focusedItem() == index;
        QRect box = owner->itemRect(index);
        state.invisible = !widget->isVisible() || box.isEmpty();
        // An item with a rectangle can still lie outside the visible part, for instance when
        // scrolled away: it is then offscreen without being invisible.
        state.offscreen = state.invisible || !widget->visibleRegion().intersects(box);
        return state;
    }

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        QRect box = owner->itemRect(index);
        // itemRect is in the widget's coordinates, while Qt expects screen coordinates here.
        return {owner->painted()->mapToGlobal(box.topLeft()), box.size()};
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The class has two bases, so the cast to the action base must come before the pointer
        // becomes void*; otherwise it could point at the wrong base.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        return isValid() ? owner->itemActions(index) : QStringList();
    }
    QString localizedActionName(const QString& action) const override {
        return owner->itemActionName(action);
    }
    void doAction(const QString& action) override {
        // The actions are asked for again at the press, because the item may have lost them since
        // the reader listed them.
        if (isValid() && owner->itemActions(index).contains(action)) {
            owner->doItemAction(index, action);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int position() const { return index; }

  private:
    PaintedItemsAccessible* owner;
    int index;
};

}  // namespace

PaintedItemsAccessible::PaintedItemsAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

PaintedItemsAccessible::~PaintedItemsAccessible() {
    // The items hold a bare pointer to this object, so they must go with it. An id of 0 marks an
    // index that was never asked for.
    for (QAccessible::Id id : items) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

QStringList PaintedItemsAccessible::itemActions(int) const {
    return {};
}

QString PaintedItemsAccessible::itemActionName(const QString& action) const {
    return action;
}

void PaintedItemsAccessible::doItemAction(int, const QString&) {}

int PaintedItemsAccessible::childCount() const {
    return itemCount();
}

QAccessibleInterface* PaintedItemsAccessible::child(int index) const {
    if (index < 0 || index >= itemCount()) {
        return nullptr;
    }
    auto at = static_cast<size_t>(index);
    // The list grows to the highest index asked for and is not shrunk here: asking for item 4
    // first makes five slots, the first four still 0.
    if (items.size() <= at) {
        items.resize(at + 1, 0);
    }
    if (items[at] == 0) {
        auto* item = new PaintedItem(const_cast<PaintedItemsAccessible*>(this), index);
        // Registering hands the item to Qt's cache, which keeps it until the destructor deletes it
        // by this id. Later calls therefore return the same object for the same index.
        items[at] = QAccessible::registerAccessibleInterface(item);
    }
    return QAccessible::accessibleInterface(items[at]);
}

int PaintedItemsAccessible::indexOfChild(const QAccessibleInterface* child) const {
    auto* item = dynamic_cast<const PaintedItem*>(child);
    // An item of another widget is refused, since its index means nothing here; null and other
    // kinds of interface fail the cast and give -1 too.
    return item != nullptr && item->parent() == this ? item->position() : -1;
}

QAccessibleInterface* PaintedItemsAccessible::childAt(int x, int y) const {
    // The point comes in screen coordinates and the item rectangles are in the widget's own. Where
    // rectangles overlap, the lowest index wins.
    QPoint point = widget()->mapFromGlobal(QPoint(x, y));
    for (int item = 0; item < itemCount(); ++item) {
        if (itemRect(item).contains(point)) {
            return child(item);
        }
    }
    return nullptr;
}

QAccessibleInterface* PaintedItemsAccessible::focusChild() const {
    int item = focusedItem();
    if (widget()->hasFocus() && item >= 0) {
        return child(item);
    }
    return QAccessibleWidget::focusChild();
}

void announceFocusedItem(QWidget* widget, int item) {
    // Waits for the event loop, so that the handler which moved the focus or changed the items
    // finishes first. With the widget as context, the call is dropped if the widget is deleted
    // before then.
    QTimer::singleShot(0, widget, [widget, item] {
        // The widget may have lost the focus or the item meanwhile.
        QAccessibleInterface* items = QAccessible::queryAccessibleInterface(widget);
        if (!widget->hasFocus() || items == nullptr || item >= items->childCount()) {
            return;
        }
        QAccessibleEvent event(widget, QAccessible::Focus);
        event.setChild(item);
        QAccessible::updateAccessibility(&event);
    });
}

// isChosen is called at each query of the state, so it must not be empty and whatever it captures
// must live as long as this interface.
ChoiceButtonAccessible::ChoiceButtonAccessible(QAbstractButton* button, QAccessible::Role role,
                                               std::function<bool()> isChosen)
    : QAccessibleWidget(button, role), chosen(std::move(isChosen)) {}

QAbstractButton* ChoiceButtonAccessible::button() const {
    return static_cast<QAbstractButton*>(widget());
}

QString ChoiceButtonAccessible::text(QAccessible::Text text) const {
    QString said = QAccessibleWidget::text(text);
    // A name that the base class already finds wins; the button's own text only fills the gap.
    if (text == QAccessible::Name && said.isEmpty()) {
        said = button()->text();
    }
    return said;
}

QAccessible::State ChoiceButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Tabs report their choice as selected, other roles as checked. announceChoiceChanged makes
    // the same split, so it must be given the role used here.
    if (role() == QAccessible::PageTab) {
        state.selectable = true;
        state.selected = chosen();
    } else {
        state.checkable = true;
        state.checked = chosen();
    }
    return state;
}

QStringList ChoiceButtonAccessible::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void ChoiceButtonAccessible::doAction(const QString& action) {
    if (action == pressAction()) {
        // Goes through click(), so the button's usual signals are sent and a disabled button does
        // nothing.
        button()->click();
        return;
    }
    QAccessibleWidget::doAction(action);
}

void announceChoiceChanged(QAbstractButton* button, QAccessible::Role role) {
    // The flags say which state changed, not its new value. The new value is read from state(), so
    // the choice must have changed before this is called.
    QAccessible::State changed;
    if (role == QAccessible::PageTab) {
        changed.selected = true;
    } else {
        changed.checked = true;
    }
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
    if (role == QAccessible::PageTab) {
        // The Linux bridge passes on no change of a selected state by itself; a selection event
        // carries the tab's selected state and tells its row that the selection changed.
        QAccessibleEvent selection(button, QAccessible::Selection);
        QAccessible::updateAccessibility(&selection);
    }
}

// False leaves the event to the caller. Repeats are refused, so holding the key down clicks once.
bool pressOnEnter(QAbstractButton* button, QKeyEvent* event) {
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) ||
        event->isAutoRepeat() || !button->isEnabled()) {
        return false;
    }
    button->click();
    event->accept();
    return true;
}

void keepFocusInView(QScrollArea* area) {
    // The area is the context of the connection, which therefore ends with it.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        // A widget taller than the view (a list of cards) shows its own focused part.
        if (now != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(now) &&
            now->height() <= area->viewport()->height()) {
            // Scrolls with a margin of 16 above and below and none at the sides.
            area->ensureWidgetVisible(now, 0, 16);
        }
    });
}

}  // namespace velmoria
