#include "app/ui/navigator.h"

#include <QApplication>
#include <QResizeEvent>
#include <memory>

#include "app/ui/dialog.h"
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
    entry.hasReceiver = entry.receiver != nullptr;
    if (entry.receiver != nullptr) {
        entry.focusBack = FocusReturn(entry.receiver);
    }
    // The screen below hides once the new one has the focus: hidden first, it would pass the
    // focus on through its own controls.
    QPointer<Screen> below = current();
    entries.push_back(std::move(entry));
    install(entries.back(), screen);
    if (below) {
        below->hide();
    }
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
    }
    install(top, screen);
    if (old) {
        old->hide();
        old->deleteLater();
    }
}

bool Navigator::pop(const QVariant& result) {
    if (entries.size() <= 1) {
        return false;
    }
    Entry top = std::move(entries.back());
    entries.pop_back();
    if (top.screen) {
        top.screen->closed = true;
        disconnect(top.screen, nullptr, this, nullptr);
    }
    // The screen below shows and takes the result first: what it does with it may place the
    // focus (the next question after the emotions). Otherwise the focus goes straight back to
    // where it was below. The closed screen hides last, once the focus has left it.
    reveal(false);
    if (top.onResult && (!top.hasReceiver || isLive(top.receiver))) {
        top.onResult(result);
    }
    QWidget* focused = QApplication::focusWidget();
    const bool placed = focused != nullptr && focused->isVisible() &&
                        (top.screen == nullptr || !top.screen->isAncestorOf(focused));
    if (isVisible() && !placed) {
        top.focusBack.restore();
        if (Screen* shown = current()) {
            focusInto(shown);
        }
    }
    if (top.screen) {
        top.screen->hide();
        top.screen->deleteLater();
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

void Navigator::reveal(bool takeFocus) {
    Screen* top = current();
    if (top == nullptr) {
        return;
    }
    top->setGeometry(rect());
    top->show();
    top->raise();
    top->appeared();
    if (takeFocus && isVisible()) {
        focusInto(top);
    }
    emit currentChanged(top);
}

void Navigator::focusInto(Screen* top) {
    // Where the screen put the focus itself, else its first control: never the screen's own
    // area, which a reader meets as an unnamed filler.
    QWidget* focused = QApplication::focusWidget();
    if (Dialog::current() != nullptr || (focused != nullptr && focused != top &&
                                         top->isAncestorOf(focused) && focused->isVisible())) {
        return;
    }
    const QList<QWidget*> order = top->tabOrder();
    QWidget* first = order.isEmpty() ? static_cast<QWidget*>(top) : order.front();
    first->setFocus(Qt::OtherFocusReason);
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
