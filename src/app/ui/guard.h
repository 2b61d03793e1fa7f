#pragma once

// Continuations that die with their owner.
//
//   navigator()->push(new EntryScreen(day), ui::guard(this, [this](const QVariant& result) {
//       reload();                       // runs only if `this` still exists
//   }));
//
// Every wait (a pushed screen, a dialog, a file dialog, a socket) resumes through such a
// callable, so an outcome that arrives after its screen closed is dropped silently.

#include <QObject>
#include <QPointer>
#include <utility>

namespace velmoria::ui {

template <class F>
auto guard(QObject* owner, F body) {
    return [owner = QPointer<QObject>(owner), body = std::move(body)](auto&&... args) mutable {
        if (owner) {
            body(std::forward<decltype(args)>(args)...);
        }
    };
}

}  // namespace velmoria::ui
