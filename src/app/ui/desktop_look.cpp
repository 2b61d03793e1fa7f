/*
 * Keeps the current look and announces it only when it differs.
 */
#include "app/ui/desktop_look.h"

namespace velmoria::ui {

void DesktopLook::update(Look next) {
    if (next != current) {
        current = next;
        emit changed(next);
    }
}

}  // namespace velmoria::ui
