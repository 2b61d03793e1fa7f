#pragma once

// The record card of the Feed and the calendar: its geometry and its drawing. Cards are
// painted, not built from widgets, so that a list of every record stays cheap; the list that
// shows them is HomeCardList, what a card shows is RecordCardFacts.

#include <QRect>
#include <QString>
#include <optional>

#include "app/home/home_record_facts.h"

class QPainter;

namespace velmoria {

enum class CardAction { open, edit, share, remove };

// The geometry and drawing of one card in the band of a list row (margins included).
class RecordCardPainter {
  public:
    static constexpr int sideMargin = 16;
    static constexpr int verticalMargin = 4;
    static constexpr int stripeWidth = 6;
    static constexpr int actionSide = 32;

    // The height of a row: the face line is taller than the text when there is a face; a
    // night judged against a sleep window has its lines more (one, or more where it wraps).
    static int rowHeight(bool hasFace, bool judged = false, int judgedLines = 1);
    // The height of the row of `facts` in a list `rowWidth` wide.
    static int rowHeight(const RecordCardFacts& facts, int rowWidth);
    // Where an action button sits in a row; an empty rect for `open`.
    static QRect actionRect(const QRect& row, CardAction action, Qt::LayoutDirection direction);
    // The action under `point` in a row: a button, the card, or nothing (the margins).
    static std::optional<CardAction> actionAt(const QRect& row, const QPoint& point,
                                              Qt::LayoutDirection direction);
    // The hover hint of an action button.
    static QString actionHint(CardAction action);

    // `hovered` washes one button; `focused` rings the card.
    static void paint(QPainter& painter, const QRect& row, const RecordCardFacts& facts,
                      Qt::LayoutDirection direction, std::optional<CardAction> hovered,
                      bool focused);
};

}  // namespace velmoria
