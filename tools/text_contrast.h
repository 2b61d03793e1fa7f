#pragma once

// The contrast of every text the screens draw against what lies behind it.
//
//   TextContrast contrast;
//   contrast.measure(window, window.grab().toImage(), "home-en");   // once per screen
//   contrast.write(file);         // every pair of colours, the lowest first
//   contrast.failures(4.5, 3);    // texts under 4.5:1, large ones under 3:1
//
// The window is drawn a second time into a recorder that keeps each text run with its colour,
// size and place (labels, buttons and painted texts alike); the background is the most common
// colour of the ordinary picture under the run. Text in a picture made beforehand (an icon, a
// cached pixmap) is not seen.

#include <QColor>
#include <QImage>
#include <QString>
#include <map>
#include <tuple>

class QWidget;

namespace velmoria {

// The WCAG contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

class TextContrast {
  public:
    void measure(QWidget& window, const QImage& picture, const QString& where);
    // One line per pair of colours and size class: ratio, colours, where first seen, the text.
    void write(const QString& file) const;
    // Pairs under `normalMinimum` (large text: `largeMinimum`), one line each; texts of
    // controls that cannot be used now need none.
    QStringList failures(double normalMinimum, double largeMinimum) const;

  private:
    struct Seen {
        double ratio = 0;
        QString where;
        QString text;
        int count = 0;
        bool inactive = false;
    };
    // (text colour, background, large text)
    std::map<std::tuple<QRgb, QRgb, bool>, Seen> pairs;
};

}  // namespace velmoria
