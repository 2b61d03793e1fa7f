#pragma once

// A QR code drawn from text: error correction level L in the smallest version that holds the
// text, black square modules on white.
//
//   auto* qr = new QrCodeView(this);           // 245 x 245, 10 px margin
//   qr->setText(payload.toUtf8());
//
// Every module is a whole number of device pixels and the symbol is centred, so no module is
// smeared across a pixel edge and a camera reads it at a glance.

#include <QByteArray>
#include <QImage>
#include <QWidget>

namespace velmoria {

struct QrSymbol {
    int version = 0;
    int modules = 0;  // modules per side, 0 when nothing was encoded
    QByteArray dark;  // modules * modules, row by row, 1 for a dark module
};

// The symbol of `text`; modules 0 when the text is empty or too long for any version.
QrSymbol encodeQr(const QByteArray& text);

// The symbol painted into a white square of `side` logical pixels at `pixelRatio`, with at
// least `margin` logical pixels of white on every side.
QImage renderQr(const QrSymbol& symbol, int side, int margin, qreal pixelRatio);

class QrCodeView : public QWidget {
    Q_OBJECT

  public:
    static constexpr int defaultSide = 245;
    static constexpr int defaultMargin = 10;

    explicit QrCodeView(QWidget* parent = nullptr, int side = defaultSide,
                        int margin = defaultMargin);
    void setText(const QByteArray& text);
    const QrSymbol& symbol() const { return current; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int side;
    int margin;
    QrSymbol current;
    QImage cached;
};

}  // namespace velmoria
