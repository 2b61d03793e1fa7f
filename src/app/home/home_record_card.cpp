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
#include "core/diary/record_view.h"
#include "core/diary/sleep_timing.h"
#include "core/sleep_window/sleep_window.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

constexpr qreal cardRadius = 18;
constexpr quint32 shadowColor = ui::palette::shadow;
// Elevation 4: a shadow a little below the card, softly spread.
constexpr qreal shadowBlur = 6;
constexpr qreal shadowDrop = 2;

constexpr int padLeft = 12;
constexpr int padTop = 5;
constexpr int padRight = 8;
constexpr int padBottom = 7;
constexpr int lineGap = 3;
constexpr int iconGap = 6;

constexpr quint32 dateIconColor = ui::palette::home::dateIcon;
constexpr quint32 dateColor = ui::palette::home::date;
constexpr quint32 titleColor = ui::palette::ink;
constexpr quint32 durationColor = ui::palette::secondaryInk;
constexpr quint32 metricsColor = ui::palette::deepGreen;
constexpr quint32 actionColor = ui::palette::green;
constexpr quint32 removeColor = ui::palette::lightGreyInk;

constexpr qreal puzzleSide = 130;
constexpr qreal puzzleOpacity = 0.19;
constexpr qreal puzzleBeyondRight = 28;
constexpr qreal puzzleBeyondBottom = 30;

const QString separator = QStringLiteral("   \u00B7   ");

QString minutesText(std::optional<int> minutes) {
    return ui::durationText(minutes ? std::optional<long long>(*minutes) : std::nullopt);
}

int daysSinceEpoch(Day day) {
    return static_cast<int>(std::chrono::sys_days(day).time_since_epoch().count());
}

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
              quint32 ink, Qt::LayoutDirection direction) {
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

}  // namespace

RecordCardFacts RecordCardFacts::of(const Json& record, Day today,
                                    const std::vector<SleepWindowPeriod>& periods) {
    RecordCardFacts facts;
    const std::optional<Day> day = SleepDiaryStore::recordDay(record);
    facts.day = day.value_or(today);
    facts.rating = RecordView::rating(record);
    facts.draft = RecordView::isDraft(record);
    facts.judged = !facts.draft && day && SleepWindow::forMorning(periods, *day);
    facts.window = NightAdherence::of(record, periods);
    SleepTiming timing = SleepTiming::fromRecord(record);
    facts.sleepMinutes = timing.totalSleep;
    facts.inBedMinutes = timing.timeInBed;
    facts.efficiency = timing.efficiency;
    return facts;
}

RecordCardFacts RecordCardFacts::of(const StoredRecord& record,
                                    const std::vector<SleepWindowPeriod>& periods) {
    RecordCardFacts facts;
    facts.day = record.day;
    facts.rating = record.rating;
    facts.draft = !record.finished;
    facts.sleepMinutes = record.totalSleep;
    facts.inBedMinutes = record.timeInBed;
    facts.efficiency = record.efficiency;
    // Only a night that a window applies to is decoded, to see how it kept to the window.
    if (SleepWindow::forMorning(periods, facts.day)) {
        facts.judged = !facts.draft;
        facts.window = NightAdherence::of(record.json(), periods);
    }
    return facts;
}

QString RecordCardFacts::title() const {
    return draft ? ui::text("SLEEP_DIARY_DRAFT") : ui::text("SLEEP_DIARY");
}

QStringList RecordCardFacts::measureTexts() const {
    const QString quality = hasRatingFace(rating) ? QString::number(rating) + QStringLiteral("/5")
                                                  : QStringLiteral("\u2014");
    return {ui::text("SLEEP") + QStringLiteral(": ") + minutesText(sleepMinutes),
            ui::text("IN_BED") + QStringLiteral(": ") + minutesText(inBedMinutes),
            ui::text("EFFICIENCY") + QStringLiteral(": ") + ui::efficiencyText(efficiency) +
                QStringLiteral("%"),
            ui::text("QUALITY") + QStringLiteral(": ") + quality};
}

QString RecordCardFacts::durationLine() const {
    const QStringList measures = measureTexts();
    return measures[0] + separator + measures[1];
}

QString RecordCardFacts::metricsLine() const {
    const QStringList measures = measureTexts();
    return measures[2] + separator + measures[3];
}

QString RecordCardFacts::adherenceLine() const {
    return window ? adherenceText(*window) : QString();
}

QString RecordCardFacts::summaryText() const {
    QString text = ui::text("SLEEP") + QStringLiteral(": ") + minutesText(sleepMinutes) +
                   QStringLiteral("\n") + ui::text("IN_BED") + QStringLiteral(": ") +
                   minutesText(inBedMinutes);
    if (window) {
        text += QStringLiteral("\n") +
                ui::text("ADHERENCE_WINDOW")
                    .arg(ui::qstr(SleepTiming::formatClock(window->period.bedtime)),
                         ui::qstr(SleepTiming::formatClock(window->period.rise))) +
                QStringLiteral(": ") + adherenceLine();
    }
    return text;
}

void HomeRecords::reset(const std::vector<StoredRecord>& records) {
    cards.clear();
    cards.reserve(records.size());
    byDay.clear();
    byDay.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        cards.push_back(RecordCardFacts::of(records[i], windowPeriods));
        byDay.emplace_back(daysSinceEpoch(cards.back().day), static_cast<int>(i));
    }
    std::sort(byDay.begin(), byDay.end());
}

void HomeRecords::setWindowPeriods(std::vector<SleepWindowPeriod> periods) {
    windowPeriods = std::move(periods);
}

std::vector<int> HomeRecords::on(Day day) const {
    int key = daysSinceEpoch(day);
    auto range = std::equal_range(byDay.begin(), byDay.end(), std::pair{key, 0},
                                  [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> result;
    for (auto it = range.first; it != range.second; ++it) {
        result.push_back(it->second);
    }
    return result;
}

bool HomeRecords::hasRecordOn(Day day) const {
    return firstRatingOn(day).has_value();
}

std::optional<int> HomeRecords::firstRatingOn(Day day) const {
    int key = daysSinceEpoch(day);
    // Sorted by (day, index), so the first match is the first in load order.
    auto it = std::lower_bound(byDay.begin(), byDay.end(), std::pair{key, 0});
    if (it == byDay.end() || it->first != key) {
        return std::nullopt;
    }
    return cards[static_cast<size_t>(it->second)].rating;
}

int RecordCardPainter::rowHeight(bool hasFace, bool judged) {
    CardLines lines;
    return 2 * verticalMargin + lines.fourth + lines.fourthHeight(hasFace) +
           (judged ? lineGap + CardFonts::get().adherenceLine : 0) + padBottom;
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
    const CardFonts& fonts = CardFonts::get();
    QRect card = cardRectOf(row);
    if (card.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;

    const ui::SoftShadow& shadow = cardShadow(card.size(), ratio);
    painter.drawImage(QPointF(card.topLeft()) + QPointF(0, shadowDrop) - shadow.offset(),
                      shadow.image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::color(ui::palette::white));
    painter.drawRoundedRect(QRectF(card), cardRadius, cardRadius);

    QColor tint = ratingColor(facts.rating);
    int day = static_cast<int>(static_cast<unsigned>(facts.day.day()));
    painter.save();
    painter.translate(card.topLeft());
    painter.setOpacity(puzzleOpacity);
    painter.fillPath(puzzleShape(day, QSizeF(card.size())), tint);
    painter.setOpacity(1.0);
    painter.fillPath(stripeShape(QSizeF(card.size()), direction), tint);
    painter.restore();

    if (focused) {
        ui::drawFocusRing(painter, QRectF(card), cardRadius);
    }

    QRect content = contentRectOf(card, direction);
    CardLines lines;
    int width = content.width();
    auto at = [&](qreal x, qreal top, qreal w, qreal h) {
        return place(QRectF(x, card.top() + top, w, h), content, direction);
    };

    // Date and the three actions.
    int first = lines.first;
    ui::Icons::draw(painter, at(0, first + (actionSide - 16) / 2.0, 16, 16),
                    QStringLiteral("calendar_today"), ui::color(dateIconColor));
    qreal dateWidth = std::max(0, width - 3 * actionWidthFor(width) - 16 - iconGap);
    drawLine(painter, at(16 + iconGap, first, dateWidth, actionSide), ui::dateText(facts.day),
             fonts.date, dateColor, direction);
    for (CardAction action : buttonOrder) {
        QRectF button = actionRect(row, action, direction);
        quint32 ink = action == CardAction::remove ? removeColor : actionColor;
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

    // Title with the bed in the rating colour.
    int second = lines.second;
    ui::Icons::draw(painter, at(0, second + (fonts.titleLine - 19) / 2.0, 19, 19),
                    QStringLiteral("hotel"), tint);
    drawLine(
        painter, at(19 + iconGap, second, width - 19 - iconGap, fonts.titleLine),
        QFontMetrics(fonts.title).elidedText(facts.title(), Qt::ElideRight, width - 19 - iconGap),
        fonts.title, titleColor, direction);

    drawLine(painter, at(0, lines.third, width, fonts.durationLine),
             QFontMetrics(fonts.duration).elidedText(facts.durationLine(), Qt::ElideRight, width),
             fonts.duration, durationColor, direction);

    // Measures, then the face right after them.
    bool face = hasRatingFace(facts.rating);
    int fourthHeight = lines.fourthHeight(face);
    int room = face ? width - iconGap - SleepFacePainter::smallSide : width;
    QString metrics =
        QFontMetrics(fonts.metrics).elidedText(facts.metricsLine(), Qt::ElideRight, room);
    int used = std::min(room, QFontMetrics(fonts.metrics).horizontalAdvance(metrics));
    drawLine(painter, at(0, lines.fourth, room, fourthHeight), metrics, fonts.metrics, metricsColor,
             direction);
    if (face) {
        QRectF box =
            at(used + iconGap, lines.fourth + (fourthHeight - SleepFacePainter::smallSide) / 2.0,
               SleepFacePainter::smallSide, SleepFacePainter::smallSide);
        SleepFacePainter{facts.rating, tint, SleepFacePainter::Style::small}.paint(painter, box);
    }
    if (facts.judged) {
        // How the night kept to its sleep window, in a quiet colour below the measures.
        const int top = lines.fourth + fourthHeight + lineGap;
        drawLine(
            painter, at(0, top, width, fonts.adherenceLine),
            QFontMetrics(fonts.adherence).elidedText(facts.adherenceLine(), Qt::ElideRight, width),
            fonts.adherence, adherenceInk, direction);
    }
    painter.restore();
}

}  // namespace velmoria
