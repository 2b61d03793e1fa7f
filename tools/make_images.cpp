// Draws the program's images from code: the logo, the three language flags, the therapists'
// stand-in portraits and the program icon in every size the platforms need. Run
// tools/make_images.sh after changing a drawing; the results are committed under assets/images and
// src/runner.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

constexpr QRgb green = 0xFF7EA352;
constexpr QRgb deepGreen = 0xFF567A43;
constexpr QRgb ink = 0xFF303030;

using Drawing = std::function<void(QPainter&, qreal size)>;

// Runs `draw` on a transparent canvas of the given pixel size. `unit` is handed to the drawing as
// its size and is not derived from the canvas, so callers that draw to scale must pass the side
// length themselves.
QImage render(int width, int height, const Drawing& draw, qreal unit) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so without this fill the areas a drawing leaves bare
    // would show leftover memory.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter, unit);
    return image;
}

// A four-pointed sparkle centred at `c`.
QPainterPath sparkle(QPointF c, qreal r) {
    QPainterPath path;
    // The control points lie on the diagonals at 0.28 of the radius. At 0.5 they would sit on the
    // straight lines between the tips and give a plain diamond; a smaller factor pulls the sides
    // further in and makes the tips thinner.
    qreal k = r * 0.28;
    path.moveTo(c.x(), c.y() - r);
    path.quadTo(c.x() + k, c.y() - k, c.x() + r, c.y());
    path.quadTo(c.x() + k, c.y() + k, c.x(), c.y() + r);
    path.quadTo(c.x() - k, c.y() + k, c.x() - r, c.y());
    path.quadTo(c.x() - k, c.y() - k, c.x(), c.y() - r);
    return path;
}

// The mark: a green disc with a crescent moon and two sparkles, within a square of `side`.
void drawMark(QPainter& p, QRectF square, bool roundedSquare) {
    // Only the width is read, so the rectangle must really be square. All offsets and radii below
    // are fractions of it, which keeps the mark's proportions the same at every size.
    qreal s = square.width();
    QLinearGradient fill(square.topLeft(), square.bottomRight());
    fill.setColorAt(0, QColor::fromRgba(green));
    fill.setColorAt(1, QColor::fromRgba(deepGreen));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    if (roundedSquare) {
        p.drawRoundedRect(square, s * 0.22, s * 0.22);
    } else {
        p.drawEllipse(square);
    }
    QPointF c = square.center();
    QPainterPath moon;
    moon.addEllipse(QPointF(c.x() - s * 0.04, c.y() + s * 0.02), s * 0.27, s * 0.27);
    QPainterPath bite;
    bite.addEllipse(QPointF(c.x() + s * 0.09, c.y() - s * 0.08), s * 0.23, s * 0.23);
    p.setBrush(Qt::white);
    // The crescent is what remains of the moon after a smaller circle, shifted up and to the
    // right, is cut out. With a side of 300 the moon's radius is 81, the bite's is 69, and their
    // centres are 39 apart across and 30 apart down.
    p.drawPath(moon.subtracted(bite));
    p.drawPath(sparkle(QPointF(c.x() + s * 0.2, c.y() + s * 0.13), s * 0.085));
    // At a side of 24 this sparkle's radius is just 1.2 pixels, so smaller marks, such as the 16
    // pixel icon, go without it.
    if (s >= 24) {
        p.drawPath(sparkle(QPointF(c.x() + s * 0.06, c.y() + s * 0.28), s * 0.05));
    }
}

// Ignores the size and uses fixed coordinates for a 900 by 540 canvas, so the render call in main
// has to change together with these numbers. The disc ends at 320, the word's box spans 330 to 460
// and the tag's 465 to 525.
void drawLogo(QPainter& p, qreal) {
    drawMark(p, QRectF(300, 20, 300, 300), false);
    // Found by family name, so main must have registered the font files first; otherwise Qt may
    // substitute another font and the image would vary between machines.
    QFont word(QStringLiteral("DejaVu Sans"));
    word.setBold(true);
    word.setPixelSize(112);
    word.setLetterSpacing(QFont::AbsoluteSpacing, 10);
    p.setFont(word);
    p.setPen(QColor::fromRgba(ink));
    p.drawText(QRectF(0, 330, 900, 130), Qt::AlignCenter, QStringLiteral("QUILORA"));
    QFont tag(QStringLiteral("DejaVu Sans"));
    tag.setPixelSize(40);
    tag.setLetterSpacing(QFont::AbsoluteSpacing, 12);
    p.setFont(tag);
    p.setPen(QColor::fromRgba(0xFF74994E));
    p.drawText(QRectF(0, 465, 900, 60), Qt::AlignCenter, QStringLiteral("SLEEP DIARY"));
}

// Flags are round, like the buttons' other round elements, with a thin ring.
void withRoundFlag(QPainter& p, qreal s, const std::function<void(QPainter&, qreal)>& body) {
    QPainterPath disc;
    disc.addEllipse(QRectF(1, 1, s - 2, s - 2));
    p.save();
    p.setClipPath(disc);
    body(p, s);
    // Ends the clip before the ring is stroked, since the clip would cut off the outer half of the
    // line. It also undoes any pen, brush or transform that `body` has set.
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0, 40), s / 52.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(disc);
}

void drawIsrael(QPainter& p, qreal s) {
    withRoundFlag(p, s, [](QPainter& q, qreal side) {
        QColor blue = QColor::fromRgba(0xFF0038B8);
        q.fillRect(QRectF(0, 0, side, side), Qt::white);
        q.fillRect(QRectF(0, side * 0.16, side, side * 0.12), blue);
        q.fillRect(QRectF(0, side * 0.72, side, side * 0.12), blue);
        QPointF c(side / 2, side / 2);
        qreal r = side * 0.17;
        q.setPen(QPen(blue, side * 0.035, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        q.setBrush(Qt::NoBrush);
        for (int flip = 0; flip < 2; ++flip) {
            QPolygonF triangle;
            for (int i = 0; i < 3; ++i) {
                // Starts at -90 degrees, which is up because y grows downwards, and steps by 120
                // degrees. The first corner is therefore the top one when flip is 0 and the bottom
                // one when flip is 1, so the two outlines form the star.
                qreal angle =
                    -std::numbers::pi / 2 + i * 2 * std::numbers::pi / 3 + flip * std::numbers::pi;
                triangle << QPointF(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
            }
            q.drawPolygon(triangle);
        }
    });
}

void drawUnion(QPainter& p, qreal s) {
    withRoundFlag(p, s, [](QPainter& q, qreal side) {
        QColor blue = QColor::fromRgba(0xFF012169);
        QColor red = QColor::fromRgba(0xFFC8102E);
        // A 2:1 field centred on the disc; the circle cuts the sides.
        qreal w = side * 1.6;
        qreal h = w / 2;
        q.translate((side - w) / 2, (side - h) / 2);
        q.fillRect(QRectF(0, 0, w, h), blue);
        // A thirtieth of the field's height, about 4.16 pixels for a 156 pixel flag; the widths of
        // the diagonals and the cross are multiples of it. Each layer covers part of the one
        // before: white diagonals, red diagonals, white cross, red cross, so the order of the
        // calls matters.
        qreal unit = h / 30;
        q.setPen(QPen(Qt::white, unit * 6));
        q.drawLine(QPointF(0, 0), QPointF(w, h));
        q.drawLine(QPointF(w, 0), QPointF(0, h));
        q.setPen(QPen(red, unit * 2));
        q.drawLine(QPointF(0, 0), QPointF(w, h));
        q.drawLine(QPointF(w, 0), QPointF(0, h));
        q.fillRect(QRectF(w / 2 - unit * 5, 0, unit * 10, h), Qt::white);
        q.fillRect(QRectF(0, h / 2 - unit * 5, w, unit * 10), Qt::white);
        q.fillRect(QRectF(w / 2 - unit * 3, 0, unit * 6, h), red);
        q.fillRect(QRectF(0, h / 2 - unit * 3, w, unit * 6), red);
        q.resetTransform();
    });
}

void drawRussia(QPainter& p, qreal s) {
    withRoundFlag(p, s, [](QPainter& q, qreal side) {
        q.fillRect(QRectF(0, 0, side, side / 3), Qt::white);
        q.fillRect(QRectF(0, side / 3, side, side / 3), QColor::fromRgba(0xFF0039A6));
        // The last stripe reaches one pixel past the square, so rounding of the thirds cannot
        // leave a gap at the bottom; the clip cuts off the excess.
        q.fillRect(QRectF(0, 2 * side / 3, side, side / 3 + 1), QColor::fromRgba(0xFFD52B1E));
    });
}

void drawIcon(QPainter& p, qreal s) {
    // From 32 pixels up a margin of 4% is left on each side, 10.24 pixels at 256. Smaller icons
    // use the full square because they have no pixels to spare.
    qreal inset = s >= 32 ? s * 0.04 : 0;
    drawMark(p, QRectF(inset, inset, s - 2 * inset, s - 2 * inset), true);
}

// A stand-in portrait of a therapist: initials on a soft colour, shown cut to a circle. A clinic
// replaces the file with a photograph.
Drawing portrait(QRgb soft, QRgb letters, const char* initials) {
    // The captures are copies, so the returned drawing can outlive this call. For `initials` only
    // the pointer is copied, so the text itself must live as long as the drawing; string literals
    // do.
    return [=](QPainter& p, qreal s) {
        p.fillRect(QRectF(0, 0, s, s), QColor::fromRgba(soft));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(qRound(s * 0.36));
        p.setFont(font);
        p.setPen(QColor::fromRgba(letters));
        p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QString::fromLatin1(initials));
    };
}

bool save(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "make_images: could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A Windows icon file whose entries are PNG images (accepted since Windows Vista).
bool saveIco(const QList<int>& sizes, const QString& path) {
    // All images are encoded before anything is laid out, because the directory at the start of
    // the file must state each image's length and position.
    QList<QByteArray> images;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        render(size, size, drawIcon, size).save(&buffer, "PNG");
        images << png;
    }
    QByteArray out;
    // Both helpers append the value's bytes as they lie in memory, so callers convert to
    // little-endian first to get the same file on any host.
    auto put16 = [&out](quint16 v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    auto put32 = [&out](quint32 v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    // The six-byte header: a reserved zero, type 1 for icons, and the number of entries.
    put16(qToLittleEndian<quint16>(0));
    put16(qToLittleEndian<quint16>(1));
    put16(qToLittleEndian<quint16>(static_cast<quint16>(sizes.size())));
    // Image data begins after the header and one 16-byte entry per size; seven sizes give 6 + 112
    // = 118. The loop then advances the offset by each image's length.
    quint32 offset = 6 + 16 * static_cast<quint32>(sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        // Width and height have one byte each, which cannot hold 256; the format uses 0 for that
        // size.
        auto side = static_cast<char>(sizes[i] >= 256 ? 0 : sizes[i]);
        out.append(side).append(side).append('\0').append('\0');
        put16(qToLittleEndian<quint16>(1));
        put16(qToLittleEndian<quint16>(32));
        put32(qToLittleEndian<quint32>(static_cast<quint32>(images[i].size())));
        put32(qToLittleEndian<quint32>(offset));
        offset += static_cast<quint32>(images[i].size());
    }
    // Must keep the order of the entries above, since their offsets were added up in that order.
    for (const QByteArray& png : images) {
        out.append(png);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "make_images: could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Needed before fonts can be loaded or text drawn. It also removes the options Qt recognises
    // from argc, so the count is checked afterwards.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_images <repository root>\n");
        return 2;
    }
    QDir root(QString::fromLocal8Bit(argv[1]));
    for (const char* font : {"assets/fonts/DejaVuSans.ttf", "assets/fonts/DejaVuSans-Bold.ttf"}) {
        // A negative id means the font could not be loaded. Stopping here keeps images with the
        // wrong lettering from being written.
        if (QFontDatabase::addApplicationFont(root.filePath(QString::fromUtf8(font))) < 0) {
            std::fprintf(stderr, "make_images: missing %s\n", font);
            return 1;
        }
    }
    bool ok = save(render(900, 540, drawLogo, 1), root.filePath("assets/images/logo.png"));
    constexpr int flag = 156;  // three times the 52 px it is shown at
    // The save stands to the left of `&& ok`, here and below, so an earlier failure does not skip
    // it: each image is attempted, and a single failure still makes the exit code 1.
    ok = save(render(flag, flag, drawIsrael, flag), root.filePath("assets/images/heb.png")) && ok;
    ok = save(render(flag, flag, drawUnion, flag), root.filePath("assets/images/eng.png")) && ok;
    ok = save(render(flag, flag, drawRussia, flag), root.filePath("assets/images/rus.png")) && ok;
    ok = save(render(256, 256, drawIcon, 256), root.filePath("assets/images/icon.png")) && ok;
    constexpr int picture = 240;  // three times the 80 px it is shown at
    ok = save(render(picture, picture, portrait(0xFFDDE8D2, deepGreen, "MA"), picture),
              root.filePath("assets/images/TOVRE.png")) &&
         ok;
    ok = save(render(picture, picture, portrait(0xFFE4DEF2, 0xFF6B5AA6, "EL"), picture),
              root.filePath("assets/images/ELSU.png")) &&
         ok;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QString name = QStringLiteral("src/runner/linux/icons/velmoria-%1.png").arg(size);
        ok = save(render(size, size, drawIcon, size), root.filePath(name)) && ok;
    }
    ok =
        saveIco({16, 24, 32, 48, 64, 128, 256}, root.filePath("src/runner/windows/velmoria.ico")) &&
        ok;
    return ok ? 0 : 1;
}
