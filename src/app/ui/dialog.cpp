#include "app/ui/dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ui/accessibility.h"
#include "app/ui/device_frame.h"
#include "app/ui/focus_ring.h"
#include "app/ui/guard.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria::ui {

namespace {

// A break opportunity (a zero-width space) after every character but inside a surrogate pair or
// before a combining mark, for a label that must wrap text without spaces anywhere.
QString breakableAnywhere(const QString& text) {
    QString result;
    result.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        result += text[i];
        const bool last = i + 1 == text.size();
        if (!last && !text[i].isHighSurrogate() && !text[i + 1].isMark()) {
            result += QChar(0x200B);
        }
    }
    return result;
}

// The label of a dialog's text. A path keeps the order the system writes paths in (it still
// stands at the dialog's leading edge) and may wrap anywhere.
QLabel* newTextLabel(const DialogOptions& options, QWidget* card) {
    if (!options.textIsPath) {
        return new QLabel(options.text, card);
    }
    auto* label = new QLabel(breakableAnywhere(options.text), card);
    label->setLayoutDirection(Qt::LeftToRight);
    return label;
}

constexpr quint32 scrimColor = ui::palette::toolkit::dialogScrim;
constexpr qreal cardRadius = 22;
constexpr int sideMargin = 24;
constexpr int maxCardWidth = 380;
// A content that must scroll keeps at least this much of itself in view.
constexpr int minContentHeight = 60;

// Guarded pointers, since a dialog can be destroyed with its host without being answered; its
// entry then turns null and current() drops it.
std::vector<QPointer<Dialog>>& openDialogs() {
    static std::vector<QPointer<Dialog>> all;
    return all;
}

enum class ButtonLook { quiet, filled, destructive };

QString buttonStyle(ButtonLook look) {
    const bool highlighted = look == ButtonLook::filled;
    QString fill =
        highlighted ? ui::styleSheet(QStringLiteral("@greenHover")) : QStringLiteral("transparent");
    QString ink = highlighted                       ? ui::styleSheet(QStringLiteral("@white"))
                  : look == ButtonLook::destructive ? color(palette::toolkit::destructiveInk).name()
                                                    : ui::styleSheet(QStringLiteral("@deepGreen"));
    QString pressed = highlighted ? ui::styleSheet(QStringLiteral("@filledPressed"))
                                  : ui::styleSheet(QStringLiteral("@palePressed"));
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; border: none; border-radius: 18px;"
               " padding: 8px 18px; min-height: 20px; }"
               "QPushButton:hover { background: %3; }"
               "QPushButton:pressed { background: %4; }")
               .arg(fill, ink,
                    ui::styleSheet(highlighted ? QStringLiteral("@filledHover")
                                               : QStringLiteral("@paleHover")))
               .arg(pressed) +
           focusRingRule(QStringLiteral("QPushButton"));
}

}  // namespace

Dialog* Dialog::open(QWidget* owner, DialogOptions options, AnswerHandler onAnswer) {
    auto* dialog = new Dialog(owner, std::move(options), std::move(onAnswer));
    showOverlay(dialog, owner);
    announce(dialog, QAccessible::DialogStart);
    // Needs the parent that showOverlay set, because the card is measured against the host's size.
    // The filter installed next repeats it when the host is resized.
    dialog->place();
    dialog->parentWidget()->installEventFilter(dialog);
    openDialogs().emplace_back(dialog);
    int focus = dialog->enterButton();
    if (focus >= 0 && focus < static_cast<int>(dialog->buttons.size())) {
        dialog->buttons[static_cast<size_t>(focus)]->setFocus(Qt::PopupFocusReason);
    } else {
        // Without a button to focus, the dialog takes the focus itself so that Escape reaches
        // keyPressEvent.
        dialog->setFocus(Qt::PopupFocusReason);
    }
    return dialog;
}

Dialog* Dialog::current() {
    auto& all = openDialogs();
    std::erase_if(all, [](const QPointer<Dialog>& d) { return d.isNull() || d->answered; });
    return all.empty() ? nullptr : all.back().data();
}

Dialog::Dialog(QWidget* owner, DialogOptions options, AnswerHandler onAnswer)
    : owner(owner),
      focusBack(owner),
      options(std::move(options)),
      onAnswer(std::move(onAnswer)),
      card(new QWidget(this)) {
    setObjectName(QStringLiteral("dialog"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleRole(this, QAccessible::Dialog);
    // A dialog of a title alone (a date picker) is still named; one of a text alone, by it.
    setAccessibleName(!this->options.title.isEmpty() ? this->options.title : this->options.text);
    if (!this->options.title.isEmpty()) {
        setAccessibleDescription(this->options.text);
    }
    card->setObjectName(QStringLiteral("dialogCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        ui::styleSheet(QStringLiteral("#dialogCard { background: @white; border-radius: %1px; }"))
            .arg(cardRadius));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(12);
    if (!this->options.title.isEmpty()) {
        titleLabel = new QLabel(this->options.title, card);
        titleLabel->setObjectName(QStringLiteral("dialogTitle"));
        titleLabel->setFont(ui::font(20, 600));
        titleLabel->setWordWrap(true);
        // A date alone has no letters to take a direction from; it still starts where the
        // body text starts.
        titleLabel->setAlignment(leadingEdge(direction()) | Qt::AlignVCenter);
        setTextColor(titleLabel, ui::palette::ink);
        column->addWidget(titleLabel);
    }
    if (!this->options.text.isEmpty()) {
        textLabel = newTextLabel(this->options, card);
        textLabel->setObjectName(QStringLiteral("dialogText"));
        textLabel->setFont(ui::font(16));
        textLabel->setWordWrap(true);
        textLabel->setAlignment(leadingEdge(direction()) | Qt::AlignVCenter);
        setTextColor(textLabel, palette::toolkit::dialogText);
        column->addWidget(textLabel);
    }
    if (this->options.content != nullptr) {
        contentWidget = this->options.content;
        contentScroller = new QScrollArea(card);
        contentScroller->setObjectName(QStringLiteral("dialogContentScroller"));
        contentScroller->setFrameShape(QFrame::NoFrame);
        // The content's own controls are the tab stops; the frame around them is none.
        contentScroller->setFocusPolicy(Qt::NoFocus);
        contentScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        contentScroller->setWidgetResizable(true);
        contentScroller->viewport()->setAutoFillBackground(false);
        contentScroller->setWidget(contentWidget);
        contentWidget->setAutoFillBackground(false);  // setWidget turned it on
        // A content that changes its size (a field that grew, an error line) re-places the card.
        contentWidget->installEventFilter(this);
        column->addWidget(contentScroller);
    }
    if (!this->options.buttons.isEmpty()) {
        auto* row = new QHBoxLayout;
        buttonRow = row;
        row->setSpacing(8);
        row->addStretch(1);
        for (int i = 0; i < this->options.buttons.size(); ++i) {
            auto* button = new QPushButton(this->options.buttons[i], card);
            button->setObjectName(QStringLiteral("dialogButton%1").arg(i));
            button->setFont(ui::font(15, 600));
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(
                buttonStyle(i == this->options.destructive   ? ButtonLook::destructive
                            : i == this->options.highlighted ? ButtonLook::filled
                                                             : ButtonLook::quiet));
            // Enter presses the focused button; elsewhere it presses the highlighted one.
            button->setAutoDefault(true);
            connect(button, &QPushButton::clicked, this, [this, i] { clickButton(i); });
            row->addWidget(button);
            buttons.push_back(button);
        }
        column->addSpacing(4);
        column->addLayout(row);
    }
}

void Dialog::clickButton(int index) {
    // Also reached from the keyboard, so the index and the enabled state are checked here.
    // beforeButton is asked last and can return false to keep the dialog open.
    if (index >= 0 && index < static_cast<int>(buttons.size()) &&
        buttons[static_cast<size_t>(index)]->isEnabled() &&
        (!options.beforeButton || options.beforeButton(index))) {
        answer(index);
    }
}

void Dialog::dismiss() {
    answer(std::nullopt);
}

QString Dialog::title() const {
    return options.title;
}
QString Dialog::text() const {
    return options.text;
}
QStringList Dialog::buttonTexts() const {
    return options.buttons;
}

QPushButton* Dialog::button(int index) const {
    return index >= 0 && index < static_cast<int>(buttons.size())
               ? buttons[static_cast<size_t>(index)]
               : nullptr;
}

void Dialog::answer(std::optional<int> choice) {
    if (answered) {
        return;
    }
    answered = true;
    // The focus goes straight back to the screen below, before anything else can open, and
    // before the dialog hides: hiding the focused button would first pass the focus on through
    // the controls around it.
    focusBack.restore();
    hide();
    deleteLater();
    announce(this, QAccessible::DialogEnd);
    if (onAnswer && isLive(owner)) {
        auto handler = std::move(onAnswer);
        handler(choice);
    }
    // The answer may have removed the control the focus went back to (a deleted entry's card):
    // the focus then moves on to the one after it.
    if (QWidget* area = parentWidget()) {
        QTimer::singleShot(0, area, [back = focusBack] {
            if (QApplication::focusWidget() == nullptr && Dialog::current() == nullptr) {
                back.restore();
            }
        });
    }
}

int Dialog::enterButton() const {
    // With safe = 0 and highlighted = 1, the first focus goes to button 0 although button 1 is
    // drawn filled. With both negative, Enter outside a button does nothing.
    return options.safe >= 0 ? options.safe : options.highlighted;
}

void Dialog::place() {
    if (parentWidget() == nullptr) {
        return;
    }
    // eventFilter ignores the content's layout requests while this is set, so changes made here do
    // not call place() again from within.
    QScopedValueRollback<bool> busy(placing, true);
    setGeometry(parentWidget()->rect());
    int width = std::min(maxCardWidth, this->width() - 2 * sideMargin);
    // A host 436 px wide gives min(380, 388) = 380; one 300 px wide gives 252. The card gets no
    // narrower than 160, even where the side margins no longer fit.
    card->setFixedWidth(std::max(160, width));
    if (buttonRow != nullptr) {
        // Buttons that do not fit side by side (long captions, several buttons) are stacked.
        int needed = buttonRow->spacing() * static_cast<int>(buttons.size() - 1);
        for (QPushButton* button : buttons) {
            needed += button->sizeHint().width();
        }
        const QMargins margins = card->layout()->contentsMargins();
        // A 380 px card leaves 332 px: buttons of 150 and 160 with 8 between them need 318 and
        // stay in a row; 180 and 160 need 348 and are stacked.
        bool fits = needed <= card->width() - margins.left() - margins.right();
        buttonRow->setDirection(fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }
    QLayout* column = card->layout();
    const int room = this->height() - 2 * sideMargin;
    auto wantedHeight = [&] {
        // Drops the cached sizes, which may date from before the width or content height set just
        // now.
        column->invalidate();
        // Wrapped texts are as tall as the card's width makes them.
        return column->hasHeightForWidth() ? column->totalHeightForWidth(card->width())
                                           : column->sizeHint().height();
    };
    if (contentScroller != nullptr) {
        // The content at its full height, unless the card would then not fit: only then does
        // the content scroll, in what room is left.
        const QMargins margins = column->contentsMargins();
        int inner = card->width() - margins.left() - margins.right();
        int natural = contentWidget->heightForWidth(inner);
        if (natural < 0) {
            natural = contentWidget->sizeHint().height();
        }
        natural = std::max(natural, contentWidget->minimumSizeHint().height());
        // Given its full height first, so that wantedHeight() measures the whole card. With room
        // for 775, a content of 700 and 200 for the rest, excess is 125 and the content gets 575.
        contentScroller->setFixedHeight(natural);
        int excess = wantedHeight() - room;
        bool scrolls = excess > 0;
        contentScroller->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
        if (scrolls) {
            contentScroller->setFixedHeight(std::max(minContentHeight, natural - excess));
        }
    }
    int height = std::min(wantedHeight(), room);
    card->setFixedHeight(std::max(0, height));
    card->move((this->width() - card->width()) / 2, (this->height() - card->height()) / 2);
}

bool Dialog::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == parentWidget() && event->type() == QEvent::Resize) ||
        (watched == contentWidget && event->type() == QEvent::LayoutRequest && !placing)) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void Dialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            if (options.dismissible) {
                dismiss();
            }
            // Swallowed even when the dialog cannot be dismissed, so Escape does not reach the
            // screen below.
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (enterButton() >= 0) {
                clickButton(enterButton());
            }
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void Dialog::mousePressEvent(QMouseEvent* event) {
    if (!card->geometry().contains(event->position().toPoint()) && options.dismissible) {
        dismiss();
    }
    // Accepted in either case, so the click does not pass through to the screen below.
    event->accept();
}

void Dialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color(scrimColor));
}

bool Dialog::focusNextPrevChild(bool next) {
    // Keep Tab inside the dialog: the screen below is not reachable while it is open.
    QList<QWidget*> chain;
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the card.
    for (QWidget* w = card->nextInFocusChain(); w != card; w = w->nextInFocusChain()) {
        if (card->isAncestorOf(w) && w->isVisibleTo(card) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) != 0) {
            chain.append(w);
        }
    }
    if (chain.isEmpty()) {
        // Reporting success keeps Qt from looking for a target outside the dialog.
        return true;
    }
    qsizetype at = chain.indexOf(QApplication::focusWidget());
    qsizetype size = chain.size();
    // Among three controls, forward from the last gives (2 + 1) % 3 = 0 and back from the first
    // gives (0 + 2) % 3 = 2. When the focus is on none of them, both directions start at the
    // first.
    qsizetype target = at < 0 ? 0 : (at + (next ? 1 : size - 1)) % size;
    chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace velmoria::ui
