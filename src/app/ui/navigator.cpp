/*
 * Each entry pairs a screen with the handler and focus record of whoever pushed it. push() and
 * replace() go through install(), which adopts the screen, and every change of the top ends in
 * reveal(), which shows it, calls appeared() and emits currentChanged(). A screen deleted from
 * elsewhere reports through its destroyed signal and forget() removes its entry.
 */
#include "app/ui/navigator.h"

#include <QResizeEvent>
#include <memory>

#include "app/ui/guard.h"
#include "app/ui/input_guard.h"
#include "app/ui/screen.h"

namespace velmoria::ui {

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    InputGuard::install();
}

Navigator::~Navigator() {
    // Screens die with the navigator; their handlers must not run.
    for (auto& entry : entries) {
        if (entry.screen) {
            // Child widgets are deleted by the QWidget destructor, when `entries` no longer
            // exists, so forget() must not be called then.
            disconnect(entry.screen, nullptr, this, nullptr);
        }
    }
    entries.clear();
}

void Navigator::push(Screen* screen, ResultHandler onResult) {
    Entry entry;
    entry.onResult = std::move(onResult);
    entry.receiver = current();
    // Tells a push onto an empty stack, whose handler may always run, from a receiver that has
    // since been destroyed; both leave the pointer null.
    entry.hasReceiver = entry.receiver != nullptr;
    if (entry.receiver != nullptr) {
        // Taken before the screen below is hidden, because hiding a widget takes the focus from
        // it.
        entry.focusBack = FocusReturn(entry.receiver);
    }
    if (Screen* below = current()) {
        below->hide();
    }
    entries.push_back(std::move(entry));
    install(entries.back(), screen);
}

void Navigator::replace(Screen* screen) {
    if (entries.empty()) {
        push(screen);
        return;
    }
    Entry& top = entries.back();
    QPointer<Screen> old = top.screen;
    if (old) {
        old->closed = true;
        disconnect(old, nullptr, this, nullptr);
        old->hide();
        old->deleteLater();
    }
    install(top, screen);
}

bool Navigator::pop(const QVariant& result) {
    if (entries.size() <= 1) {
        return false;
    }
    // The entry leaves the stack before any callback runs, so a handler can push or pop again.
    Entry top = std::move(entries.back());
    entries.pop_back();
    if (top.screen) {
        top.screen->closed = true;
        disconnect(top.screen, nullptr, this, nullptr);
        top.screen->hide();
        top.screen->deleteLater();
    }
    reveal();
    if (isVisible()) {
        // Must follow reveal(), which puts the focus on the screen itself.
        top.focusBack.restore();
    }
    if (top.onResult && (!top.hasReceiver || isLive(top.receiver))) {
        top.onResult(result);
    }
    return true;
}

void Navigator::confirmClose(std::function<void(bool)> done) {
    std::vector<QPointer<Screen>> open;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->screen) {
            open.emplace_back(it->screen);
        }
    }
    // One screen at a time: each may show a dialog and answer later.
    auto ask = std::make_shared<std::function<void(size_t)>>();
    *ask = [open = std::move(open), done = std::move(done), weak = std::weak_ptr(ask)](size_t at) {
        // Screens can be deleted or closed while an earlier one is still deciding; they are passed
        // over.
        while (at < open.size() && (!open[at] || !isLive(open[at]))) {
            ++at;
        }
        if (at >= open.size()) {
            done(true);
            return;
        }
        auto again = weak.lock();
        open[at]->confirmClose([again, done, at](bool agreed) {
            if (!agreed) {
                done(false);
            } else if (again) {
                (*again)(at + 1);
            }
        });
    };
    (*ask)(0);
}

Screen* Navigator::current() const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->screen) {
            return it->screen;
        }
    }
    return nullptr;
}

int Navigator::depth() const {
    return static_cast<int>(entries.size());
}

void Navigator::resizeEvent(QResizeEvent* event) {
    for (auto& entry : entries) {
        if (entry.screen) {
            entry.screen->setGeometry(QRect(QPoint(0, 0), event->size()));
        }
    }
    QWidget::resizeEvent(event);
}

void Navigator::install(Entry& entry, Screen* screen) {
    entry.screen = screen;
    entry.identity = screen;
    // Comes before reveal(), since Screen::navigator() reads the parent and appeared() may need
    // it.
    screen->setParent(this);
    screen->setGeometry(rect());
    connect(screen, &QObject::destroyed, this, &Navigator::forget);
    reveal();
}

void Navigator::reveal() {
    Screen* top = current();
    if (top == nullptr) {
        return;
    }
    top->setGeometry(rect());
    top->show();
    top->raise();
    if (isVisible()) {
        top->setFocus(Qt::OtherFocusReason);
    }
    top->appeared();
    emit currentChanged(top);
}

void Navigator::forget(QObject* screen) {
    // The QPointer is already null by now, so the entry is found by address. The address is only
    // compared, as the derived parts of the screen are gone.
    bool wasTop = !entries.empty() && entries.back().identity == screen;
    std::erase_if(entries, [screen](const Entry& entry) { return entry.identity == screen; });
    if (wasTop) {
        reveal();
    }
}

}  // namespace velmoria::ui
