/*
 * Keeps title bars in step with the system theme through one object that listens at two levels.
 * Qt's event filter catches a window getting its native handle, and the native filter catches
 * later colourisation messages; both end in the same theme call.
 */
#include "windows/win32_qt_glue.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "windows/win32_host.h"

namespace velmoria::win32 {

namespace {

class TitleBarTheme : public QObject, public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "windows_generic_MSG") {
            auto* msg = static_cast<MSG*>(message);
            if (isColorizationChange(msg->message) && GetParent(msg->hwnd) == nullptr) {
                applyTitleBarTheme(msg->hwnd);
            }
        }
        // False lets Qt and the window go on handling the message.
        return false;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A top-level widget's native window exists from its WinIdChange on.
        if (event->type() == QEvent::WinIdChange) {
            auto* widget = qobject_cast<QWidget*>(watched);
            // WinIdChange also arrives when the handle goes away, hence the zero check;
            // internalWinId() does not create a window as winId() would.
            if (widget != nullptr && widget->isWindow() && widget->internalWinId() != 0) {
                applyTitleBarTheme(reinterpret_cast<void*>(widget->internalWinId()));
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void installTitleBarTheme(QApplication& application) {
    auto* theme = new TitleBarTheme;
    theme->setParent(&application);
    application.installNativeEventFilter(theme);
    application.installEventFilter(theme);
}

}  // namespace velmoria::win32
