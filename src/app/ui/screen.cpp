#include "app/ui/screen.h"

#include <QEvent>

#include "app/ui/guard.h"
#include "app/ui/navigator.h"

namespace velmoria::ui {

Screen::Screen(QWidget* parent) : QWidget(parent) {}

Navigator* Screen::navigator() const {
    return qobject_cast<Navigator*>(parentWidget());
}

bool Screen::isCurrent() const {
    Navigator* owner = navigator();
    return owner != nullptr && owner->current() == this;
}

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

bool isLive(const QObject* object) {
    for (const QObject* o = object; o != nullptr; o = o->parent()) {
        if (auto* screen = qobject_cast<const Screen*>(o); screen != nullptr && screen->closed) {
            return false;
        }
    }
    return object != nullptr;
}

}  // namespace velmoria::ui
