#pragma once

// Letting the Qt event loop run in tests and tools, without a nested exec().

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <functional>

namespace velmoria::testing {

// Runs the event loop for `milliseconds` (at least one pass), deleting deleteLater'd objects.
inline void processEvents(int milliseconds = 0) {
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (timer.elapsed() < milliseconds);
}

// Runs the event loop until `done` holds or `milliseconds` passed; the final answer of `done`.
inline bool waitUntil(const std::function<bool()>& done, int milliseconds = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) {
            return done();
        }
        processEvents();
    }
    return true;
}

}  // namespace velmoria::testing
