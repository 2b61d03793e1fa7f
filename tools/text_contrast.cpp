/*
 * Finds the contrast of the texts a Qt window draws by rendering the window into a paint engine
 * that records instead of painting. Text calls become runs holding colour, box and clip, while
 * fills and pictures become cover shapes in the same drawing order, so a later pass can tell which
 * runs ended up hidden. The measuring step then takes the real screenshot, reads the background
 * under each visible run, blends the ink over it and groups the results by colour pair and size
 * class. Results add up over successive calls, and the two reporting methods only read them.
 */
#include "text_contrast.h"

#include <QFile>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include <vector>

#include "app/ui/palette.h"

namespace velmoria {

namespace {

double channel(int value) {
    double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color) {
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) +
           0.0722 * channel(color.blue());
}

struct TextRun {
    QColor color;
    QRectF box;  // in the window's pixels
    // Device pixels, like `box`. Equals `box` when the painter has no clip and the system clip is
    // empty, so intersecting the two then changes nothing.
    QRectF clip;
    // Taken from the font itself, so a scaling painter transform does not show in it.
    qreal pixelSize = 0;
    int weight = 400;
    QString text;
    int order = 0;  // the number of fills drawn before it
};

// A paint engine that draws nothing and keeps the text runs.
class TextRecorder : public QPaintEngine {
  public:
    // Claiming every feature keeps QPainter from emulating missing ones, so transforms, clips and
    // opacity stay readable on the painter when a draw call arrives.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // Nothing is cached here because each draw call asks painter() for the state it needs.
    void updateState(const QPaintEngineState&) override {}

    // Fills and pictures, kept to learn which texts something drawn later covers.
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            fill(rectangle(rects[i]));
        }
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            fill(rectangle(QRectF(rects[i])));
        }
    }
    void drawEllipse(const QRectF& box) override {
        QPainterPath path;
        path.addEllipse(box);
        fill(path);
    }
    void drawEllipse(const QRect& box) override { drawEllipse(QRectF(box)); }
    void drawPath(const QPainterPath& path) override { fill(path); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        fill(path);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        QList<QPointF> exact(points, points + count);
        drawPolygon(exact.data(), count, mode);
    }
    // The whole target box counts as covered, whatever transparency the pixmap has. It goes
    // straight to picture() because the brush plays no part in drawing a pixmap.
    void drawPixmap(const QRectF& box, const QPixmap&, const QRectF&) override {
        picture(rectangle(box));
    }
    void drawTiledPixmap(const QRectF& box, const QPixmap&, const QPointF&) override {
        picture(rectangle(box));
    }
    void drawImage(const QRectF& box, const QImage&, const QRectF&,
                   Qt::ImageConversionFlags) override {
        picture(rectangle(box));
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        QPainter* p = painter();
        // Icon glyphs are pictures, not text.
        if (p == nullptr || item.text().trimmed().isEmpty() ||
            item.font().family() == QLatin1String("Material Icons")) {
            return;
        }
        // Outside the part of the widget that shows.
        QRectF deviceBox = p->deviceTransform().mapRect(
            QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        // The system clip is already in device coordinates, which is why the box is mapped first.
        // Only the centre is tested here; a run cut at its edge goes on and has its clip narrowed
        // below.
        if (!systemClip().isEmpty() && !systemClip().contains(deviceBox.center().toPoint())) {
            return;
        }
        QTransform toDevice = p->deviceTransform();
        // `at` lies on the baseline, so the box starts one ascent above it. With y = 20, ascent 12
        // and descent 3 it runs from 8 to 23.
        QRectF local(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        TextRun run;
        run.color = p->pen().color();
        // Painter opacity is folded into the ink's alpha, so 0.5 ink under 0.5 opacity is kept as
        // 0.25 and blended with the background later.
        run.color.setAlphaF(run.color.alphaF() * p->opacity());
        run.box = toDevice.mapRect(local);
        // The painter reports its clip in logical coordinates, hence the mapping. Only the
        // bounding rectangle is kept, so a rounded clip counts as its full rectangle.
        run.clip = p->hasClipping() ? toDevice.mapRect(p->clipBoundingRect()) : run.box;
        if (!systemClip().isEmpty()) {
            run.clip &= QRectF(systemClip().boundingRect());
        }
        // A font set in points has no positive pixel size and is converted at 96 dpi: 12 pt
        // becomes 16 px. The device reports the same 96 dpi.
        run.pixelSize = item.font().pixelSize() > 0 ? item.font().pixelSize()
                                                    : item.font().pointSizeF() * 96.0 / 72.0;
        run.weight = item.font().weight();
        run.text = item.text();
        // Index of the first cover that can hide this run; everything before it was drawn
        // underneath.
        run.order = static_cast<int>(covers.size());
        runs.push_back(run);
    }

    // True when a fill or picture drawn after `run` lies over most of it (a dialog's scrim or
    // card over the screen below).
    bool covered(const TextRun& run) const {
        QPointF middle = run.box.center();
        qreal inset = run.box.width() * 0.1;
        // Three points on the middle line stand for the whole run. For a box from 0 to 100 they
        // lie at 10, 50 and 90, and one of them inside a single later cover is enough.
        std::array<QPointF, 3> probes = {middle, QPointF(run.box.left() + inset, middle.y()),
                                         QPointF(run.box.right() - inset, middle.y())};
        for (auto cover = covers.begin() + run.order; cover != covers.end(); ++cover) {
            // Partly under something drawn later (a message over a control) counts as hidden.
            if (std::any_of(probes.begin(), probes.end(),
                            [&](const QPointF& probe) { return cover->contains(probe); })) {
                return true;
            }
        }
        return false;
    }

    std::vector<TextRun> runs;

  private:
    static QPainterPath rectangle(const QRectF& box) {
        QPainterPath path;
        path.addRect(box);
        return path;
    }
    void fill(const QPainterPath& path) {
        QPainter* p = painter();
        // Shapes that are only outlined, or filled with a fully transparent colour, hide nothing.
        // A translucent fill still counts, which is how a scrim is caught.
        if (p != nullptr && p->brush().style() != Qt::NoBrush && p->brush().color().alpha() > 0) {
            picture(path);
        }
    }
    void picture(const QPainterPath& path) {
        QPainter* p = painter();
        if (p == nullptr) {
            return;
        }
        // Covers are stored in device pixels, cut to what the clips let through, because the
        // probes of covered() are in device pixels too. A fully clipped shape leaves an empty path
        // that contains no point.
        QPainterPath shown = p->deviceTransform().map(path);
        if (p->hasClipping()) {
            shown &= p->deviceTransform().map(p->clipPath());
        }
        if (!systemClip().isEmpty()) {
            QPainterPath visible;
            visible.addRegion(systemClip());
            shown &= visible;
        }
        covers.push_back(shown);
    }

    // In drawing order and only ever appended to, since `order` in each run is an index into it.
    std::vector<QPainterPath> covers;
};

class RecordingDevice : public QPaintDevice {
  public:
    explicit RecordingDevice(QSize size) : size(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    std::vector<TextRun>& runs() { return engine.runs; }
    bool covered(const TextRun& run) const { return engine.covered(run); }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size.width();
            case PdmHeight:
                return size.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(metric);
        }
    }

  private:
    QSize size;
    // Mutable because paintEngine() is const yet has to hand out a pointer through which the
    // painter changes the engine.
    mutable TextRecorder engine;
};

// The most common colour of `picture` inside `box`.
QColor backgroundUnder(const QImage& picture, const QRect& box) {
    std::unordered_map<QRgb, int> counts;
    QRect inside = box.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // Forcing the alpha byte to FF makes pixels of equal RGB share one counter.
            ++counts[picture.pixel(x, y) | 0xFF000000u];
        }
    }
    auto most = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    // An empty overlap with the picture leaves no counts and gives an invalid colour, which the
    // caller has to check for.
    return most == counts.end() ? QColor() : QColor::fromRgb(most->first);
}

// Some pixel of `box` close to `ink`: the run is not covered by something drawn after it.
bool showsInk(const QImage& picture, const QRect& box, const QColor& ink) {
    QRect inside = box.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            QColor seen = picture.pixelColor(x, y);
            // Tolerance for antialiasing and rounding, summed over the channels: 16 off in each of
            // the three gives 48 and still matches.
            if (std::abs(seen.red() - ink.red()) + std::abs(seen.green() - ink.green()) +
                    std::abs(seen.blue() - ink.blue()) <=
                48) {
                return true;
            }
        }
    }
    return false;
}

// Blends translucent ink into the opaque colour seen on screen. Black at a = 0.5 over white gives
// 127.5 per channel, rounded to 128.
QColor over(const QColor& ink, const QColor& background) {
    double a = ink.alphaF();
    auto mix = [a](int front, int back) {
        return static_cast<int>(std::lround(front * a + back * (1 - a)));
    };
    return QColor(mix(ink.red(), background.red()), mix(ink.green(), background.green()),
                  mix(ink.blue(), background.blue()));
}

// Large text in the sense of the guidelines: 18 pt, or 14 pt bold.
bool isLarge(const TextRun& run) {
    // In pixels at 96 dpi, 18 pt is 24 and 14 pt is 18.67; the limit of 18.66 sits just below so
    // that rounding does not exclude bold 14 pt.
    return run.pixelSize >= 24 || (run.pixelSize >= 18.66 && run.weight >= 700);
}

// Texts of controls that cannot be used now, which need no contrast: buttons while they cannot
// be pressed (palette disabledInk on white, white or a pale ink on disabledFill), calendar days
// outside the month or after today, the date picker's days outside the allowed range and an
// empty field's placeholder.
bool inactive(QRgb ink, QRgb background) {
    const std::array<QRgb, 6> inactiveInks = {ui::palette::disabledInk.argb(),
                                              ui::palette::disabledFill.argb(),
                                              ui::palette::home::disabledDay.argb(),
                                              ui::palette::toolkit::disabledWideInk.argb(),
                                              0xFFBEBEBEu,
                                              0xFF979996u};
    // Any ink on disabledFill counts as inactive, while the listed inks count on every background.
    // The match is exact, alpha byte included.
    return background == ui::palette::disabledFill.argb() ||
           std::find(inactiveInks.begin(), inactiveInks.end(), ink) != inactiveInks.end();
}

QString hex(QRgb rgb) {
    // The mask drops alpha and the padding keeps leading zeros: 0xFF00AB12 becomes #00AB12.
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    double la = luminance(a);
    double lb = luminance(b);
    // Putting the lighter colour on top makes the argument order irrelevant. White and black give
    // 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void TextContrast::measure(QWidget& window, const QImage& picture, const QString& where) {
    // A fresh recorder for each call, so cover indexes start at zero. Run boxes are used directly
    // as pixel positions in `picture`, so both must share one scale and origin.
    RecordingDevice device(window.size());
    window.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    for (const TextRun& run : device.runs()) {
        QRectF shown = run.box.intersected(run.clip);
        // Partly hidden by a clip or the window's edge: a text scrolled out of view.
        if (device.covered(run) ||
            shown.width() * shown.height() < run.box.width() * run.box.height() * 0.9 ||
            !picture.rect().contains(shown.center().toPoint())) {
            continue;
        }
        QColor background = backgroundUnder(picture, shown.toAlignedRect());
        if (!background.isValid() || run.color.alpha() == 0) {
            continue;
        }
        QColor ink = over(run.color, background);
        if (!showsInk(picture, shown.toAlignedRect(), ink)) {
            continue;
        }
        bool large = isLarge(run);
        Seen& seen = pairs[{ink.rgb(), background.rgb(), large}];
        // A new map entry starts with count 0, so the details come from the first sighting and
        // later ones only raise the count. The ratio depends on the key's colours alone and need
        // not be computed again.
        if (seen.count++ == 0) {
            seen.ratio = contrastRatio(ink, background);
            // In the look being drawn: what "cannot be used now" looks like differs by look.
            seen.inactive = inactive(ink.rgb(), background.rgb());
            seen.where = where;
            seen.text = run.text.left(40);
        }
    }
}

void TextContrast::write(const QString& file) const {
    std::vector<std::pair<double, QString>> lines;
    for (const auto& [key, seen] : pairs) {
        const auto& [ink, background, large] = key;
        // Place and text are filled in last and in one arg() call, so a "%1" inside a screen's
        // text is not taken for a placeholder.
        lines.emplace_back(seen.ratio, QStringLiteral("%1\t%2 on %3\t%4\t%5 runs\t%6\t%7")
                                           .arg(seen.ratio, 0, 'f', 2)
                                           .arg(hex(ink), hex(background))
                                           .arg(seen.inactive ? QStringLiteral("inactive")
                                                : large       ? QStringLiteral("large")
                                                              : QStringLiteral("normal"))
                                           .arg(seen.count)
                                           .arg(seen.where, seen.text));
    }
    std::sort(lines.begin(), lines.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QFile out(file);
    // If the file cannot be opened, nothing is written and the caller is not told.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return;
    }
    QTextStream stream(&out);
    stream << "ratio\tcolours\tsize\tcount\tfirst seen\ttext\n";
    for (const auto& line : lines) {
        stream << line.second << '\n';
    }
}

QStringList TextContrast::failures(double normalMinimum, double largeMinimum) const {
    QStringList found;
    for (const auto& [key, seen] : pairs) {
        const double minimum = std::get<2>(key) ? largeMinimum : normalMinimum;
        // The unrounded ratio is compared, so 4.496 fails a minimum of 4.5 though it prints as
        // 4.50; a ratio equal to the minimum passes. The lines follow the map's key order, not the
        // ratio.
        if (seen.ratio < minimum && !seen.inactive) {
            found << QStringLiteral("%1:1 %2 on %3 in %4 (\"%5\")")
                         .arg(seen.ratio, 0, 'f', 2)
                         .arg(hex(std::get<0>(key)), hex(std::get<1>(key)), seen.where, seen.text);
        }
    }
    return found;
}

}  // namespace velmoria
