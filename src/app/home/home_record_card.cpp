#include "app/home/home_record_card.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "app/home/home_illustrations.h"
#include "app/sleep_window/sleep_window_texts.h"
#include "app/ui/focus_ring.h"
#include "app/ui/icons.h"
#include "app/ui/measure_text.h"
#include "app/ui/palette.h"
#include "app/ui/soft_shadow.h"
#include "app/ui/style.h"
#include "app/widgets/sleep_rating_face.h"

namespace velmoria {

namespace {

constexpr qreal cardRadius = 18;
constexpr ui::Colour shadowColor = ui::palette::shadow;
// Elevation 4: a shadow a little below the card, softly spread.
constexpr qreal shadowBlur = 6;
constexpr qreal shadowDrop = 2;

constexpr int padLeft = 12;
constexpr int padTop = 5;
constexpr int padRight = 8;
constexpr int padBottom = 7;
constexpr int lineGap = 3;
constexpr int iconGap = 6;

constexpr ui::Colour dateIconColor = ui::palette::home::dateIcon;
constexpr ui::Colour dateColor = ui::palette::home::date;
constexpr ui::Colour titleColor = ui::palette::ink;
constexpr ui::Colour durationColor = ui::palette::secondaryInk;
constexpr ui::Colour metricsColor = ui::palette::deepGreen;
constexpr ui::Colour actionColor = ui::palette::green;
constexpr ui::Colour removeColor = ui::palette::lightGreyInk;

constexpr qreal puzzleSide = 130;
constexpr qreal puzzleOpacity = 0.19;
constexpr qreal puzzleBeyondRight = 28;
constexpr qreal puzzleBeyondBottom = 30;

// Line heights of the card's fonts, measured once the fonts are registered.
struct CardFonts {
    QFont date = ui::font(15);
    QFont title = ui::font(16, 700);
    QFont duration = ui::font(14);
    QFont metrics = ui::font(13);
    QFont adherence = ui::font(12.5);
    int titleLine = std::max(19, QFontMetrics(title).height());
    int durationLine = QFontMetrics(duration).height();
    int metricsLine = QFontMetrics(metrics).height();
    int adherenceLine = QFontMetrics(adherence).height();

    static const CardFonts& get() {
        static const CardFonts fonts;
        return fonts;
    }
};

// The top of each line inside the card.
struct CardLines {
    int first = padTop;
    int second = first + RecordCardPainter::actionSide;
    int third = second + CardFonts::get().titleLine + lineGap;
    int fourth = third + CardFonts::get().durationLine + lineGap;
    int fourthHeight(bool hasFace) const {
        return std::max(CardFonts::get().metricsLine, hasFace ? SleepFacePainter::smallSide : 0);
    }
};

// The width of each action button: the full size, or narrower in a small window, so that the
// date beside them keeps its room (down to a size that still takes a click).
int actionWidthFor(int contentWidth) {
    static const int dateRoom =
        QFontMetrics(CardFonts::get().date).horizontalAdvance(QStringLiteral("00.00.0000")) + 4;
    int spare = (contentWidth - 16 - iconGap - dateRoom) / 3;
    return std::clamp(spare, 24, RecordCardPainter::actionSide);
}

QRect cardRectOf(const QRect& row) {
    return row.adjusted(RecordCardPainter::sideMargin, RecordCardPainter::verticalMargin,
                        -RecordCardPainter::sideMargin, -RecordCardPainter::verticalMargin);
}

// The content column: the stripe is at the start edge, the padding stays 12 left and 8 right.
QRect contentRectOf(const QRect& card, Qt::LayoutDirection direction) {
    int stripeLeft = direction == Qt::LeftToRight ? RecordCardPainter::stripeWidth : 0;
    int stripeRight = direction == Qt::LeftToRight ? 0 : RecordCardPainter::stripeWidth;
    return card.adjusted(stripeLeft + padLeft, padTop, -(stripeRight + padRight), -padBottom);
}

// Positions are worked out left to right and mirrored inside the content for Hebrew.
QRectF place(const QRectF& logical, const QRect& content, Qt::LayoutDirection direction) {
    if (direction == Qt::LeftToRight) {
        return logical.translated(content.left(), 0);
    }
    return {content.left() + content.width() - logical.right(), logical.top(), logical.width(),
            logical.height()};
}

const std::array<CardAction, 3> buttonOrder = {CardAction::edit, CardAction::share,
                                               CardAction::remove};

void drawLine(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
              ui::Colour ink, Qt::LayoutDirection direction) {
    painter.setFont(font);
    painter.setPen(ui::color(ink));
    QTextOption option(ui::leadingEdge(direction) | Qt::AlignVCenter);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    painter.drawText(box, text, option);
}

// The white card with its shadow, kept per size.
const ui::SoftShadow& cardShadow(QSize size, qreal ratio) {
    static QSize madeFor;
    static qreal madeAt = 0;
    static QHash<int, ui::SoftShadow> byHeight;
    if (madeFor.width() != size.width() || madeAt != ratio) {
        byHeight.clear();
        madeFor = size;
        madeAt = ratio;
    }
    auto found = byHeight.find(size.height());
    if (found == byHeight.end()) {
        found = byHeight.insert(size.height(),
                                ui::SoftShadow::make(QSizeF(size), cardRadius, shadowBlur,
                                                     ui::color(shadowColor), ratio));
    }
    return *found;
}

// The puzzle piece of a day, turned and placed at the card's bottom right, cut to the card.
// Kept per knob pattern and card size: the cut is exact, so the edges stay anti-aliased.
const QPainterPath& puzzleShape(int day, QSizeF card) {
    static QSizeF madeFor;
    static QHash<int, QPainterPath> byPattern;
    if (madeFor != card) {
        byPattern.clear();
        madeFor = card;
    }
    int pattern = SleepPuzzlePainter::knobPattern(day);
    auto found = byPattern.find(pattern);
    if (found == byPattern.end()) {
        QPainterPath piece = SleepPuzzlePainter::outline(day, QSizeF(puzzleSide, puzzleSide));
        // Day mod 7 follows from day mod 14, so the turn belongs to the pattern too.
        int turn = ((day % 7) + 7) % 7 - 3;
        QTransform transform;
        transform.translate(card.width() + puzzleBeyondRight - puzzleSide / 2,
                            card.height() + puzzleBeyondBottom - puzzleSide / 2);
        transform.rotateRadians(turn * 0.12);
        transform.translate(-puzzleSide / 2, -puzzleSide / 2);
        QPainterPath body;
        body.addRoundedRect(QRectF(QPointF(0, 0), card), cardRadius, cardRadius);
        found = byPattern.insert(pattern, transform.map(piece).intersected(body));
    }
    return *found;
}

// The stripe along the start edge, cut to the card's rounded corners.
QPainterPath stripeShape(QSizeF card, Qt::LayoutDirection direction) {
    static QSizeF madeFor;
    static Qt::LayoutDirection madeIn = Qt::LeftToRight;
    static QPainterPath shape;
    if (madeFor != card || madeIn != direction || shape.isEmpty()) {
        QPainterPath body;
        body.addRoundedRect(QRectF(QPointF(0, 0), card), cardRadius, cardRadius);
        qreal x = direction == Qt::LeftToRight ? 0 : card.width() - RecordCardPainter::stripeWidth;
        QPainterPath band;
        band.addRect(QRectF(x, 0, RecordCardPainter::stripeWidth, card.height()));
        shape = body.intersected(band);
        madeFor = card;
        madeIn = direction;
    }
    return shape;
}

// The card's white body on its shadow, with the day's puzzle piece and the stripe along the
// start edge in the rating colour.
void drawBody(QPainter& painter, const QRect& card, Day day, const QColor& tint,
              Qt::LayoutDirection direction) {
    qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const ui::SoftShadow& shadow = cardShadow(card.size(), ratio);
    painter.drawImage(QPointF(card.topLeft()) + QPointF(0, shadowDrop) - shadow.offset(),
                      shadow.image);
    // The card's edge: none where its white stands out from the page, a line in high contrast.
    const QColor edge = ui::color(ui::palette::home::cardEdge);
    const qreal inset = edge.alpha() == 0 ? 0 : 0.5;
    painter.setPen(edge.alpha() == 0 ? QPen(Qt::NoPen) : QPen(edge, 1));
    painter.setBrush(ui::color(ui::palette::white));
    painter.drawRoundedRect(QRectF(card).adjusted(inset, inset, -inset, -inset), cardRadius,
                            cardRadius);

    int dayOfMonth = static_cast<int>(static_cast<unsigned>(day.day()));
    painter.save();
    painter.translate(card.topLeft());
    painter.setOpacity(puzzleOpacity);
    painter.fillPath(puzzleShape(dayOfMonth, QSizeF(card.size())), tint);
    painter.setOpacity(1.0);
    painter.fillPath(stripeShape(QSizeF(card.size()), direction), tint);
    painter.restore();
}

// Where the card's lines go: a logical box of the content column, mirrored for Hebrew.
struct CardPlace {
    QRect card;
    QRect content;
    Qt::LayoutDirection direction;

    int width() const { return content.width(); }
    QRectF at(qreal x, qreal top, qreal w, qreal h) const {
        return place(QRectF(x, card.top() + top, w, h), content, direction);
    }
};

// The first line: the date, then the three action buttons, `hovered` washed.
void drawDateAndActions(QPainter& painter, const QRect& row, const CardPlace& at, Day day,
                        std::optional<CardAction> hovered) {
    const CardFonts& fonts = CardFonts::get();
    int first = CardLines{}.first;
    int width = at.width();
    ui::Icons::draw(painter, at.at(0, first + (RecordCardPainter::actionSide - 16) / 2.0, 16, 16),
                    QStringLiteral("calendar_today"), ui::color(dateIconColor));
    qreal dateWidth = std::max(0, width - 3 * actionWidthFor(width) - 16 - iconGap);
    drawLine(painter, at.at(16 + iconGap, first, dateWidth, RecordCardPainter::actionSide),
             ui::dateText(day), fonts.date, dateColor, at.direction);
    for (CardAction action : buttonOrder) {
        QRectF button = RecordCardPainter::actionRect(row, action, at.direction);
        ui::Colour ink = action == CardAction::remove ? removeColor : actionColor;
        if (hovered == action) {
            QColor wash = ui::color(ink);
            wash.setAlphaF(0.12);
            painter.setPen(Qt::NoPen);
            painter.setBrush(wash);
            QRectF disc(0, 0, button.width() - 2, button.width() - 2);
            disc.moveCenter(button.center());
            painter.drawEllipse(disc);
        }
        static const QHash<CardAction, QString> glyphs = {
            {CardAction::edit, QStringLiteral("edit")},
            {CardAction::share, QStringLiteral("share")},
            {CardAction::remove, QStringLiteral("delete")}};
        QRectF glyph(0, 0, 21, 21);
        glyph.moveCenter(button.center());
        ui::Icons::draw(painter, glyph, glyphs.value(action), ui::color(ink));
    }
}

// The title, after the bed in the rating colour.
void drawTitle(QPainter& painter, const CardPlace& at, const QString& title, const QColor& tint) {
    const CardFonts& fonts = CardFonts::get();
    int second = CardLines{}.second;
    int width = at.width();
    ui::Icons::draw(painter, at.at(0, second + (fonts.titleLine - 19) / 2.0, 19, 19),
                    QStringLiteral("hotel"), tint);
    drawLine(painter, at.at(19 + iconGap, second, width - 19 - iconGap, fonts.titleLine),
             QFontMetrics(fonts.title).elidedText(title, Qt::ElideRight, width - 19 - iconGap),
             fonts.title, titleColor, at.direction);
}

// How a night kept to its window, on one line where it fits, else one part a line (a part cut
// only where even it alone does not fit).
QStringList adherenceRows(const QString& line, int width) {
    const QFontMetrics metrics(CardFonts::get().adherence);
    if (metrics.horizontalAdvance(line) <= width) {
        return {line};
    }
    QStringList rows;
    for (const QString& part : line.split(QStringLiteral(" · "))) {
        rows << metrics.elidedText(part, Qt::ElideRight, width);
    }
    return rows;
}

// The durations, the measures with the face right after them, and for a night judged against
// a sleep window how it kept to it, in a quiet colour below.
void drawMeasures(QPainter& painter, const CardPlace& at, const RecordCardFacts& facts,
                  const QColor& tint) {
    const CardFonts& fonts = CardFonts::get();
    CardLines lines;
    int width = at.width();
    drawLine(painter, at.at(0, lines.third, width, fonts.durationLine),
             QFontMetrics(fonts.duration).elidedText(facts.durationLine(), Qt::ElideRight, width),
             fonts.duration, durationColor, at.direction);

    bool face = hasRatingFace(facts.rating);
    int fourthHeight = lines.fourthHeight(face);
    int room = face ? width - iconGap - SleepFacePainter::smallSide : width;
    QString metrics =
        QFontMetrics(fonts.metrics).elidedText(facts.metricsLine(), Qt::ElideRight, room);
    int used = std::min(room, QFontMetrics(fonts.metrics).horizontalAdvance(metrics));
    drawLine(painter, at.at(0, lines.fourth, room, fourthHeight), metrics, fonts.metrics,
             metricsColor, at.direction);
    if (face) {
        QRectF box =
            at.at(used + iconGap, lines.fourth + (fourthHeight - SleepFacePainter::smallSide) / 2.0,
                  SleepFacePainter::smallSide, SleepFacePainter::smallSide);
        SleepFacePainter{facts.rating, tint, SleepFacePainter::Style::small}.paint(painter, box);
    }
    if (facts.judged) {
        int top = lines.fourth + fourthHeight + lineGap;
        for (const QString& line : adherenceRows(facts.adherenceLine(), width)) {
            drawLine(painter, at.at(0, top, width, fonts.adherenceLine), line, fonts.adherence,
                     adherenceInk, at.direction);
            top += fonts.adherenceLine;
        }
    }
}

}  // namespace

int RecordCardPainter::rowHeight(bool hasFace, bool judged, int judgedLines) {
    CardLines lines;
    return 2 * verticalMargin + lines.fourth + lines.fourthHeight(hasFace) +
           (judged ? lineGap + judgedLines * CardFonts::get().adherenceLine : 0) + padBottom;
}

int RecordCardPainter::rowHeight(const RecordCardFacts& facts, int rowWidth) {
    const bool face = hasRatingFace(facts.rating);
    if (!facts.judged) {
        return rowHeight(face);
    }
    const int width = contentRectOf(cardRectOf(QRect(0, 0, rowWidth, 1)), Qt::LeftToRight).width();
    return rowHeight(face, true,
                     static_cast<int>(adherenceRows(facts.adherenceLine(), width).size()));
}

QRect RecordCardPainter::actionRect(const QRect& row, CardAction action,
                                    Qt::LayoutDirection direction) {
    auto slot = std::find(buttonOrder.begin(), buttonOrder.end(), action);
    if (slot == buttonOrder.end()) {
        return {};
    }
    QRect card = cardRectOf(row);
    QRect content = contentRectOf(card, direction);
    int index = static_cast<int>(slot - buttonOrder.begin());
    int side = actionWidthFor(content.width());
    QRectF logical(content.width() - (3 - index) * side, card.top() + CardLines{}.first, side,
                   actionSide);
    return place(logical, content, direction).toRect();
}

std::optional<CardAction> RecordCardPainter::actionAt(const QRect& row, const QPoint& point,
                                                      Qt::LayoutDirection direction) {
    for (CardAction action : buttonOrder) {
        if (actionRect(row, action, direction).contains(point)) {
            return action;
        }
    }
    QPainterPath body;
    body.addRoundedRect(QRectF(cardRectOf(row)), cardRadius, cardRadius);
    if (body.contains(QPointF(point))) {
        return CardAction::open;
    }
    return std::nullopt;
}

QString RecordCardPainter::actionHint(CardAction action) {
    switch (action) {
        case CardAction::edit:
            return ui::text("EDIT");
        case CardAction::share:
            return ui::text("SHARE");
        case CardAction::remove:
            return ui::text("DELETE");
        case CardAction::open:
            break;
    }
    return {};
}

void RecordCardPainter::paint(QPainter& painter, const QRect& row, const RecordCardFacts& facts,
                              Qt::LayoutDirection direction, std::optional<CardAction> hovered,
                              bool focused) {
    QRect card = cardRectOf(row);
    if (card.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor tint = ratingColor(facts.rating);
    drawBody(painter, card, facts.day, tint, direction);
    if (focused) {
        ui::drawFocusRing(painter, QRectF(card), cardRadius);
    }
    const CardPlace place{card, contentRectOf(card, direction), direction};
    drawDateAndActions(painter, row, place, facts.day, hovered);
    drawTitle(painter, place, facts.title(), tint);
    drawMeasures(painter, place, facts, tint);
    painter.restore();
}

}  // namespace velmoria
