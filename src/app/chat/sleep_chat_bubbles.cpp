/*
 * Measures and paints the entries of a conversation: bubbles that size themselves, rows that push
 * them to one side, a hint and captions. A bubble's text goes into a single QTextDocument, in the
 * constructor or in setText, and the size queries and the painting share that document. They may
 * need different widths, so each sets the wrap width through layOut before it reads or draws. The
 * natural width is worked out once and kept until the text changes.
 */
#include "app/chat/sleep_chat_bubbles.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

#include "app/chat/chat_accessibility.h"
#include "app/ui/icons.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria {

namespace {

constexpr quint32 answerFill = ui::palette::chat::answerFill;
constexpr quint32 bubbleInk = ui::palette::chat::ink;
using ui::palette::hintInk;
constexpr qreal bubbleRadius = 18;
constexpr int paddingX = 14;
constexpr int paddingY = 10;

// Who says the line, and the line: the diary asks and reports, the user answers.
QString spokenLine(ChatBubble::Kind kind, const QString& text) {
    // System lines are worded as the diary's too; only an answer is worded as the user's.
    if (kind != ChatBubble::Kind::answer) {
        return ui::text("SPOKEN_DIARY_LINE").arg(text);
    }
    // The user's own words keep their own direction inside a right-to-left sentence.
    const bool isolate = ui::direction() == Qt::RightToLeft;
    // U+2068 opens an isolate that takes its direction from its first strong letter, and U+2069
    // closes it. Leaving out the second would draw the rest of the sentence into the isolate.
    return ui::text("SPOKEN_ANSWER_LINE")
        .arg(isolate ? QChar(0x2068) + text + QChar(0x2069) : text);
}

}  // namespace

ChatBubble::ChatBubble(Kind kind, const QString& text, QWidget* parent)
    : QWidget(parent), bubbleKind(kind), plainText(text) {
    QFont face = ui::font(19);
    face.setItalic(kind != Kind::answer);
    document.setDefaultFont(face);
    // A document margin would add to paddingX and paddingY, so it is switched off and the two
    // constants are the whole padding.
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    // An answer is the user's own text: each paragraph reads in the direction of its first
    // letter, so "Slept well." keeps its full stop at the end in Hebrew; numbers and clock
    // times, without letters, stay left to right. The program's own lines follow the interface.
    option.setTextDirection(kind == Kind::answer ? Qt::LayoutDirectionAuto : ui::direction());
    option.setAlignment(Qt::AlignLeading);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    setDocumentText();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    installChatAccessibility();
    setAccessibleName(spokenLine(kind, text));
}

void ChatBubble::setDocumentText() {
    // Only the document gets the breakable form of an answer. plainText stays as given, so text()
    // and the comparison in setText work on the original.
    document.setPlainText(bubbleKind == Kind::answer ? ui::breakableText(plainText) : plainText);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    spacing.setLineHeight(140, QTextBlockFormat::ProportionalHeight);
    // setPlainText replaces the blocks and their formats, so the line height has to be merged in
    // again after each new text.
    cursor.mergeBlockFormat(spacing);
}

void ChatBubble::setText(const QString& text) {
    if (text == plainText) {
        return;
    }
    plainText = text;
    setDocumentText();
    // The old width must be forgotten before updateGeometry, since the layout pass it asks for
    // calls sizeHint again.
    natural = -1;
    setAccessibleName(spokenLine(bubbleKind, text));
    updateGeometry();
    update();
}

void ChatBubble::layOut(int textWidth) const {
    // Setting the width lays the whole text out again, even when it is the same width.
    if (document.textWidth() != textWidth) {
        document.setTextWidth(textWidth);
    }
}

int ChatBubble::naturalWidth() const {
    if (natural < 0) {
        // Wraps at the widest text room, 330 - 2 * 14 = 302, then keeps the width the lines really
        // use: an ideal width of 120.3 gives 121 + 28 = 149.
        layOut(maxWidth - 2 * paddingX);
        natural = qCeil(document.idealWidth()) + 2 * paddingX;
    }
    return natural;
}

QSize ChatBubble::sizeHint() const {
    int width = naturalWidth();
    return {width, heightForWidth(width)};
}

QSize ChatBubble::minimumSizeHint() const {
    // A long bubble may be squeezed to 80 and wrap more; one narrower than that keeps its natural
    // width.
    return {std::min(naturalWidth(), 80), 0};
}

int ChatBubble::heightForWidth(int width) const {
    // A width of 500 counts as 330, so the text gets 302. A width of 20 would leave -8, which a
    // QTextDocument takes as no wrapping at all, hence the floor of 1.
    layOut(std::max(1, std::min(width, maxWidth) - 2 * paddingX));
    return qCeil(document.size().height()) + 2 * paddingY;
}

void ChatBubble::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is centred on its path, so half a pixel of inset keeps the 1 pixel line inside
    // the widget.
    QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(ui::color(bubbleKind == Kind::answer ? ui::palette::chat::answerBorder
                                                             : ui::palette::chat::questionBorder),
                        1));
    painter.setBrush(ui::color(bubbleKind == Kind::answer ? answerFill : ui::palette::white));
    painter.drawRoundedRect(box, bubbleRadius, bubbleRadius);
    // A size query may have left the document at another width than the one the bubble was given.
    layOut(std::max(1, width() - 2 * paddingX));
    painter.translate(paddingX, paddingY);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, ui::color(bubbleInk));
    document.documentLayout()->draw(&painter, context);
}

ChatBubbleRow::ChatBubbleRow(ChatBubble* bubble, ui::IconButton* edit, QWidget* parent)
    : QWidget(parent), content(bubble) {
    // The sides are the same in every language, so the row ignores the reading direction.
    setLayoutDirection(Qt::LeftToRight);
    // Without a direction of its own the bubble would inherit the row's fixed left to right.
    bubble->setLayoutDirection(ui::direction());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    bool answer = bubble->kind() == ChatBubble::Kind::answer;
    if (answer) {
        // The stretch takes the spare width, in front of an answer and behind the other kinds. The
        // edit button is laid out only for an answer.
        row->addStretch(1);
        if (edit != nullptr) {
            row->addWidget(edit, 0, Qt::AlignVCenter);
        }
        row->addWidget(bubble);
    } else {
        row->addWidget(bubble);
        row->addStretch(1);
    }
}

EveningHint::EveningHint(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("eveningHint"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(6);
    row->addWidget(ui::Icons::label(QStringLiteral("nights_stay"), 16, ui::color(hintInk), this));
    auto* words = new QLabel(text(), this);
    words->setFont(ui::font(14));
    ui::setTextColor(words, hintInk);
    row->addWidget(words);
    row->addStretch(1);
}

QString EveningHint::text() {
    return ui::text("EVENING_HINT");
}

QLabel* chatCaption(const QString& text, bool italic, QWidget* parent) {
    auto* caption = new QLabel(text, parent);
    // The italic flag picks the slant, the size and, below, the ink together.
    QFont face = ui::font(italic ? 15 : 14);
    face.setItalic(italic);
    caption->setFont(face);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignCenter);
    ui::setTextColor(caption, italic ? ui::palette::secondaryInk : ui::palette::chat::caption);
    return caption;
}

}  // namespace velmoria
