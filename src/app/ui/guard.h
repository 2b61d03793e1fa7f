#pragma once

// Continuations that die with their owner.
//
//   navigator()->push(new EntryScreen(day), ui::guard(this, [this](const QVariant& result) {
//       reload();                       // runs only if `this` still exists
//   }));
//
// Every wait (a pushed screen, a dialog, a file dialog, a socket) resumes through such a
// callable, so an outcome that arrives after its screen closed is dropped silently. A screen
// counts as closed from the moment the navigator pops or replaces it.

#include <QObject>
#include <QPointer>
#include <utility>

namespace velmoria::ui {

// False once `object` is destroyed, or once the screen that holds it was closed (popped or
// replaced: it lingers until its deferred deletion, but its outcomes no longer matter).
bool isLive(const QObject* object);

template <class F>
auto guard(QObject* owner, F body) {
    return [owner = QPointer<QObject>(owner), body = std::move(body)](auto&&... args) mutable {
        if (isLive(owner)) {
            body(std::forward<decltype(args)>(args)...);
        }
    };
}

}  // namespace velmoria::ui
