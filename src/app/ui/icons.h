#pragma once

// Material Icons by name (the names of the font's codepoints file, e.g. "edit", "delete",
// "bar_chart", "picture_as_pdf", "info_outline", "person_outline").
//
//   ui::Icons::draw(painter, QRectF(0, 0, 24, 24), "bed", ui::color(ui::palette::greenHover));
//   ui::Icons::setPixmap(label, "share", 21, ui::palette::green);   // redrawn on a look change
//   auto* edit = new ui::IconButton("edit", 21, ui::palette::green, this);
//   edit->setToolTip(ui::text("EDIT"));  // the hover hint
//
// An unknown name draws nothing.

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include "app/ui/palette.h"

class QLabel;
class QPainter;

namespace velmoria::ui {

class Icons {
  public:
    // The glyph's codepoint, or 0 for an unknown name.
    static char32_t codepoint(const QString& name);
    static QString fontFamily();
    // Draws the glyph as large as fits, centred in `box`. False for an unknown name.
    static bool draw(QPainter& painter, const QRectF& box, const QString& name,
                     const QColor& color);
    // A square pixmap of `size` logical pixels, sharp on the screen's pixel ratio.
    static QPixmap pixmap(const QString& name, int size, const QColor& color);
    // A fixed-size label that shows the icon in `colour`, in every look.
    static QLabel* label(const QString& name, int size, Colour colour, QWidget* parent = nullptr);
    // The pixmap of `label`, or the icon of `button`, in `colour`, redrawn on a change of look.
    static void setPixmap(QLabel* label, const QString& name, int size, Colour colour);
    static void setIcon(QAbstractButton* button, const QString& name, int size, Colour colour);
};

// A round, focusable icon button at least 32 by 32; its tool tip is the hover hint, and the name
// a screen reader speaks unless the button is given a name of its own.
class IconButton : public QAbstractButton {
    Q_OBJECT

  public:
    IconButton(QString name, int iconSize, Colour colour, QWidget* parent = nullptr);
    void setIconName(const QString& name);
    QString iconName() const { return name; }
    QSize sizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QString name;
    QString spokenHint;  // the hint last given as the accessible name
    int glyphSize;
    Colour ink;
    bool hovered = false;
};

}  // namespace velmoria::ui
