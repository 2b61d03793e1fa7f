/*
 * Ties a screen to the Navigator that is its parent widget and handles the keys that move around
 * in it. Tab steps through a list that tabOrder() rebuilds from Qt's focus chain at each press,
 * and Escape clicks the back button of the screen's own title bar. finish() pops through the
 * navigator, while isLive() reads the `closed` flag of the screens around an object.
 */
#include "app/ui/screen.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <algorithm>

#include "app/ui/guard.h"
#include "app/ui/icons.h"
#include "app/ui/navigator.h"
#include "app/ui/title_bar.h"

namespace velmoria::ui {

Screen::Screen(QWidget* parent) : QWidget(parent) {}

// Gives nullptr for a screen nested in another widget too, so such a screen is never current and
// its finish() does nothing.
Navigator* Screen::navigator() const {
    return qobject_cast<Navigator*>(parentWidget());
}

bool Screen::isCurrent() const {
    Navigator* owner = navigator();
    return owner != nullptr && owner->current() == this;
}

// The check keeps a late call from popping another screen that has since come on top.
void Screen::finish(const QVariant& result) {
    if (isCurrent()) {
        navigator()->pop(result);
    }
}

void Screen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

namespace {

// The title bar of `screen` itself, not one of a screen shown inside it.
TitleBar* ownTitleBar(const Screen* screen) {
    // findChildren() also descends into nested screens, so a bar counts only if the nearest Screen
    // above it is this one.
    for (TitleBar* bar : screen->findChildren<TitleBar*>()) {
        const QWidget* holder = bar->parentWidget();
        while (holder != nullptr && qobject_cast<const Screen*>(holder) == nullptr) {
            holder = holder->parentWidget();
        }
        if (holder == screen) {
            return bar;
        }
    }
    return nullptr;
}

}  // namespace

QList<QWidget*> Screen::tabOrder() const {
    auto inTitleBar = [this](const QWidget* widget) {
        for (const QWidget* w = widget; w != nullptr && w != this; w = w->parentWidget()) {
            if (qobject_cast<const TitleBar*>(w) != nullptr) {
                return true;
            }
        }
        return false;
    };
    // The focus chain follows creation order, and the title bar is made first; the answer
    // controls and the screen's actions come before it.
    QList<QWidget*> chain;
    // The focus chain is a ring through the whole window: the walk ends on coming back to this
    // screen, and isAncestorOf() drops widgets outside it.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) != 0 && w->focusProxy() == nullptr) {
            chain.append(w);
        }
    }
    // The stable form keeps the chain's order within both groups.
    std::stable_partition(chain.begin(), chain.end(),
                          [&](const QWidget* w) { return !inTitleBar(w); });
    return chain;
}

bool Screen::focusNextPrevChild(bool next) {
    // A screen shown inside another one (a tab page of the home screen) leaves the order to
    // the screen that holds it, so Tab also reaches that screen's own bars.
    if (navigator() == nullptr && parentWidget() != nullptr) {
        return QWidget::focusNextPrevChild(next);
    }
    const QList<QWidget*> chain = tabOrder();
    if (chain.isEmpty()) {
        return QWidget::focusNextPrevChild(next);
    }
    QWidget* focused = QApplication::focusWidget();
    // Focus may sit on an inner part of a listed control, so climb to the nearest listed ancestor.
    // Reaching the screen itself or running out of parents leaves `at` at -1.
    while (focused != nullptr && focused != this && !chain.contains(focused)) {
        focused = focused->parentWidget();
    }
    qsizetype at = focused == nullptr ? -1 : chain.indexOf(focused);
    qsizetype size = chain.size();
    // Adding size - 1 steps back without going negative: with 4 controls, back from 0 gives (0 +
    // 3) % 4 = 3, and forward from 3 gives 0. With no position, Tab starts at the first and
    // Backtab at the last.
    qsizetype target = at < 0 ? (next ? 0 : size - 1) : (at + (next ? 1 : size - 1)) % size;
    chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Screen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        TitleBar* bar = ownTitleBar(this);
        QAbstractButton* back = bar != nullptr ? bar->backButton() : nullptr;
        if (back != nullptr && back->isVisibleTo(this) && back->isEnabled()) {
            back->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool isEnterKey(const QKeyEvent* event) {
    // The keypad's Enter carries KeypadModifier, so that bit is masked out before testing for
    // other modifiers.
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !(event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier));
}

// An object inside a closed screen is not live even though it still exists; null is not live
// either. The parents are walked through the pointer, so it must not dangle.
bool isLive(const QObject* object) {
    for (const QObject* o = object; o != nullptr; o = o->parent()) {
        if (auto* screen = qobject_cast<const Screen*>(o); screen != nullptr && screen->closed) {
            return false;
        }
    }
    return object != nullptr;
}

}  // namespace velmoria::ui
