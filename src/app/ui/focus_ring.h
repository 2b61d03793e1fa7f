#pragma once

// The one keyboard focus ring of every control: 2 px in palette::focusRing, shown only while the
// keyboard moves the focus (ui::showsFocusRing).
//
//   if (ui::showsFocusRing(this)) ui::drawFocusRing(painter, rect(), 12);   // a painted control
//   if (ui::showsFocusRing(this)) ui::drawFocusRing(painter, dayBox, 8);    // a painted item
//   button->setStyleSheet(... + ui::focusRingRule(QStringLiteral("QPushButton")));
//
// The ring is drawn inside `box`, so that a control never paints outside itself.

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace velmoria::ui {

inline constexpr qreal focusRingWidth = 2;

// A rounded ring inside `box`; a radius of half the smaller side draws a circle or a pill.
void drawFocusRing(QPainter& painter, const QRectF& box, qreal radius);
// An elliptic ring inside `box`.
void drawFocusRingEllipse(QPainter& painter, const QRectF& box);

// Draws the ring over `target` and everything in it while it has keyboard focus: for a widget
// whose children cover its own painting (a scrolling page).
void ringOverChildren(QWidget* target, qreal radius);

// A style sheet rule giving `selector` the ring while it has keyboard focus (the property that
// ui::InputGuard keeps on the focused widget), and no platform focus outline otherwise.
QString focusRingRule(const QString& selector);

}  // namespace velmoria::ui
