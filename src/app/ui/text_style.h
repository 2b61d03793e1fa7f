#pragma once

// The application's widget style: Fusion on every platform, so that the program looks the same
// on Linux and Windows, with one mend for right-to-left text.
//
// When Qt paints the plain text of a wrapping label whose direction is right to left, every
// line stands about one space short of the right margin, so the lines of a Hebrew paragraph
// do not line up with one another or with the labels above them. This style lays such text
// out as Qt does (the same line breaks and line positions, so a label's size hint still fits)
// and sets each line flush with its margin.
//
//   installTextStyle();   // once, after QApplication exists

#include <QProxyStyle>

namespace velmoria::ui {

class TextStyle : public QProxyStyle {
  public:
    TextStyle();
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

// Makes TextStyle the style of every widget.
void installTextStyle();

}  // namespace velmoria::ui
