#pragma once

// What a screen reader is told about widgets that are more than a plain area: the role of an
// in-frame dialog, a message or a picture, and the moment one of them appears.
//
//   ui::setAccessibleRole(this, QAccessible::Dialog);   // before the widget is first shown
//   ui::announce(this, QAccessible::Alert);             // a message the reader should speak now
//
// Names and descriptions stay the widget's own (setAccessibleName / setAccessibleDescription).

#include <QAccessible>
#include <functional>

class QObject;
class QWidget;

namespace velmoria::ui {

// The role the accessibility tree reports for `widget` instead of a plain client area.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);
// Sends `event` for `object` to the accessibility clients (a screen reader).
void announce(QObject* object, QAccessible::Event event);

// Tests: hears every announcement. Qt hands them on only while a screen reader listens, which
// never happens on the offscreen platform.
void setAnnouncementSpyForTests(std::function<void(QObject*, QAccessible::Event)> listener);

}  // namespace velmoria::ui
