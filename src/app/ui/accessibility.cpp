/*
 * Keeps a widget's accessible role as a dynamic property on the widget and answers Qt's
 * accessibility lookups through a factory that reads it back. Announcements go to the optional
 * test listener first and then to Qt, before announce returns.
 */
#include "app/ui/accessibility.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace velmoria::ui {

namespace {

constexpr const char* roleProperty = "velmoriaAccessibleRole";

std::function<void(QObject*, QAccessible::Event)>& spy() {
    static std::function<void(QObject*, QAccessible::Event)> listening;
    return listening;
}

QAccessibleInterface* roleFactory(const QString&, QObject* object) {
    // The cast below is valid for widgets alone. A null result, here or for a widget without the
    // property, leaves the object to Qt's other factories.
    if (!object->isWidgetType()) {
        return nullptr;
    }
    const QVariant role = object->property(roleProperty);
    if (!role.isValid()) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object),
                                 static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(roleProperty, static_cast<int>(role));
}

void announce(QObject* object, QAccessible::Event event) {
    if (spy()) {
        spy()(object, event);
    }
    QAccessibleEvent notice(object, event);
    QAccessible::updateAccessibility(&notice);
}

void setAnnouncementSpyForTests(std::function<void(QObject*, QAccessible::Event)> listener) {
    spy() = std::move(listener);
}

}  // namespace velmoria::ui
