/*
 * Builds the input panel for one question. The question number gives a kind, and the kind decides
 * which control is made: a time wheel, a number field, a notes field, a row of faces, or a note
 * above a button. Controls that were not made stay null, and most later methods test those
 * pointers to learn what they have to serve. Sending leaves as the signal sendRequested, whether
 * it came from a button or a key; typed text is then read with text(), while wheel and face
 * changes are signalled as they happen. fitHeight keeps the panel within a height limit and
 * scrolls the input when it is too tall.
 */
#include "app/chat/sleep_chat_composer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include "app/chat/sleep_chat_rating_row.h"
#include "app/ui/compact_time_picker.h"
#include "app/ui/focus_ring.h"
#include "app/ui/icons.h"
#include "app/ui/input_guard.h"
#include "app/ui/palette.h"
#include "app/ui/screen.h"
#include "app/ui/style.h"
#include "app/ui/toast.h"
#include "app/ui/wide_button.h"
#include "core/diary/questions.h"
#include "core/localization/question_texts.h"

namespace velmoria {

namespace {

using ui::palette::green;
constexpr int notesMaxLines = 3;

// The type is the Qt class name used as the selector. It also matches subclasses, so
// "QPlainTextEdit" styles a NotesField.
QString fieldStyle(const QString& type) {
    return type +
           ui::styleSheet(QStringLiteral(
               " { background: @white; border: 1px solid @chatFieldBorder; border-radius: 12px;"
               " padding: 8px 10px; color: @chatInk; selection-background-color: @chatSelection;"
               " selection-color: @chatInk; }")) +
           ui::focusRingRule(type);
}

}  // namespace

SendButton::SendButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("sendButton"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void SendButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The disc is inset by a pixel while the focus ring below is given the full rectangle.
    QRectF disc = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    // A press wins over hovering, as the pointer is usually over the button while it is held down.
    painter.setBrush(ui::color(isDown() ? ui::palette::greenPressed
                                        : (underMouse() ? ui::palette::greenHover : green)));
    painter.drawEllipse(disc);
    if (ui::showsFocusRing(this)) {
        ui::drawFocusRingEllipse(painter, rect());
    }
    QRectF glyph(0, 0, 26, 26);
    glyph.moveCenter(disc.center());
    ui::Icons::draw(painter, glyph, QStringLiteral("arrow_upward"), ui::color(ui::palette::white));
}

void SendButton::keyPressEvent(QKeyEvent* event) {
    // Enter sends, as Space does.
    if (ui::isEnterKey(event)) {
        // Returning without the base class leaves the event accepted, so it does not travel on to
        // ChatComposer::keyPressEvent, which would send a clock answer a second time.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

NotesField::NotesField(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("answerField"));
    // Tab moves on to the send button instead of typing a tab character.
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setInputMethodHints(Qt::ImhMultiLine);
    ui::followWritingDirection(this);
    growWithLines(this, notesMaxLines);
}

void NotesField::keyPressEvent(QKeyEvent* event) {
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter alone sends; with Shift it makes a new line.
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
        emit sendRequested();
        return;
    }
    if (enter) {
        // The base class would insert a line separator for Shift+Enter, which stays inside the
        // paragraph. A real line feed starts a new block, which lineCount then visits as a block
        // of its own.
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

namespace {

// Counts the field's lines at its current width itself: the field lays its text out lazily,
// so its own line counts may still be those of an earlier width.
class LineFit : public QObject {
  public:
    LineFit(QPlainTextEdit* field, int maxLines)
        : QObject(field), field(field), maxLines(maxLines) {
        // The field is both the parent and the watched object, so the helper lives as long as the
        // field and nobody has to keep a pointer to it.
        field->installEventFilter(this);
        connect(field->document(), &QTextDocument::contentsChanged, this, &LineFit::fit);
        fit();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A new width moves the line breaks, and polishing or a font change alters the line
        // height. The event itself is passed on. fit() may resize the field and so cause another
        // Resize, but a repeat that finds the same height changes nothing and the chain ends.
        if (watched == field &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Polish ||
             event->type() == QEvent::FontChange)) {
            fit();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    int lineCount() const {
        const qreal margin = field->document()->documentMargin();
        // The text has the viewport less the document margin on both sides: 300 wide with a margin
        // of 4 leaves 292. The floor of 1 covers a field that has no width yet.
        const qreal width = std::max<qreal>(1, field->viewport()->width() - 2 * margin);
        QTextOption option = field->document()->defaultTextOption();
        // The trial layout must wrap by the field's own rules, or its count would differ from the
        // lines shown.
        option.setWrapMode(field->wordWrapMode());
        int lines = 0;
        for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next()) {
            QTextLayout layout(block.text(), field->font());
            layout.setTextOption(option);
            layout.beginLayout();
            int inBlock = 0;
            // Counting stops at maxLines, so a very long text costs no more than a short one here.
            // With a limit of 3 and paragraphs of 2 and 5 lines, the first gives 2, the second is
            // left after one more line, and the outer loop ends at 3.
            for (QTextLine line = layout.createLine(); line.isValid() && lines + inBlock < maxLines;
                 line = layout.createLine()) {
                line.setLineWidth(width);
                ++inBlock;
            }
            layout.endLayout();
            // An empty paragraph still takes up a line.
            lines += std::max(1, inBlock);
            if (lines >= maxLines) {
                break;
            }
        }
        return std::clamp(lines, 1, maxLines);
    }

    void fit() {
        // A long unbroken run wraps anywhere: word wrapping it would stall the window.
        const QTextOption::WrapMode mode = ui::userTextWrapMode(field->toPlainText());
        // The mode is settled before the height, because lineCount reads it back from the field.
        // It is set only when it differs, as a new mode makes the field lay its text out again.
        if (field->wordWrapMode() != mode) {
            field->setWordWrapMode(mode);
        }
        const QMargins margins = field->contentsMargins();
        // Two lines with a spacing of 24, no contents margins and a document margin of 4 give 48 +
        // 8 + 18 = 74. Past maxLines the height stays put and the field scrolls.
        field->setFixedHeight(lineCount() * field->fontMetrics().lineSpacing() + margins.top() +
                              margins.bottom() + qRound(field->document()->documentMargin() * 2) +
                              18);
    }

    QPlainTextEdit* field;
    int maxLines;
};

}  // namespace

void growWithLines(QPlainTextEdit* field, int maxLines) {
    // The field owns the helper through the parent set in its constructor. Call this once for a
    // field, since each call adds another helper with its own limit.
    new LineFit(field, maxLines);
}

int ChatComposer::firstHour(int question) {
    return question == questionNumber(Question::bedtime) ? 20 : 5;
}

ChatComposer::Kind ChatComposer::kindOf(int question) {
    // A question without an answer kind is treated as minutes and so gets the number field.
    switch (answerKindOf(question).value_or(AnswerKind::minutes)) {
        case AnswerKind::clock:
            return Kind::clock;
        case AnswerKind::rating:
            return Kind::rating;
        case AnswerKind::emotions:
            return Kind::emotions;
        case AnswerKind::notes:
            return Kind::notes;
        // These are named rather than left to a default label, so that a compiler can warn when
        // AnswerKind gains a value that is not handled here.
        case AnswerKind::minutes:
        case AnswerKind::count:
            break;
    }
    return Kind::number;
}

// The order of the steps matters. addButton looks at which control addInput made, layOut places
// both, retranslate puts in the texts that decide their sizes, and setRowHeight comes last because
// it ends in fitHeight, which measures the finished layout.
ChatComposer::ChatComposer(const Inputs& inputs, QWidget* parent)
    : QWidget(parent), asked(inputs.question), inputKind(kindOf(inputs.question)) {
    setObjectName(QStringLiteral("composer"));
    // A refused answer's message must leave the value to correct in view.
    ui::Toast::keepClear(this);
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(ui::styleSheet(
        QStringLiteral("#composer { background: @white; border-top-left-radius: 22px;"
                       " border-top-right-radius: 22px; border-top: 1px solid @composerLine; }")));
    // It has no parent until layOut hands it to the scroll area, which then owns it.
    inputPart = new QWidget;
    inputPart->setObjectName(QStringLiteral("composerInput"));
    auto* inputColumn = new QVBoxLayout(inputPart);
    inputColumn->setContentsMargins(0, 0, 0, 0);
    addInput(inputs, inputColumn);
    QWidget* lineEnd = addButton();
    layOut(lineEnd);
    retranslate();
    setRowHeight(inputs.rowHeight);
    // The widgets joined the focus chain in the order they found their window; Tab goes from
    // the answer to the button that sends it.
    const QList<QWidget*> order = tabStops();
    // Each stop is linked to the one before it, so the loop starts at the second.
    for (qsizetype at = 1; at < order.size(); ++at) {
        setTabOrder(order[at - 1], order[at]);
    }
}

// Makes the one control of this kind. The wheel and the two text fields go into an answerBox with
// a title; the faces and the note go straight into the column, which leaves boxTitle null for
// them. Titles, placeholders and the note's words are left to retranslate.
void ChatComposer::addInput(const Inputs& inputs, QVBoxLayout* inputColumn) {
    switch (inputKind) {
        case Kind::clock: {
            CompactTimePicker::Inputs wheelInputs;
            wheelInputs.initialHour = inputs.pickerHour;
            wheelInputs.initialMinute = inputs.pickerMinute;
            wheelInputs.firstHour = firstHour(inputs.question);
            wheelInputs.rowHeight = inputs.rowHeight;
            // Created without a parent, like the text fields below; answerBox puts it into its
            // box.
            wheel = new CompactTimePicker(wheelInputs);
            wheel->setObjectName(QStringLiteral("time-%1").arg(inputs.question));
            connect(wheel, &CompactTimePicker::hourChanged, this, &ChatComposer::hourChanged);
            connect(wheel, &CompactTimePicker::minuteChanged, this, &ChatComposer::minuteChanged);
            inputColumn->addWidget(answerBox(wheel, inputPart));
            break;
        }
        case Kind::number:
            numberField = new QLineEdit(inputs.text);
            numberField->setObjectName(QStringLiteral("answerField"));
            numberField->setInputMethodHints(Qt::ImhPreferNumbers);
            numberField->setFont(ui::font(18));
            numberField->setStyleSheet(fieldStyle(QStringLiteral("QLineEdit")));
            numberField->setMinimumHeight(44);
            ui::keepNumberAlignment(numberField);
            // QLineEdit reports Return here and still lets the key travel to its parent, where
            // keyPressEvent stops it.
            connect(numberField, &QLineEdit::returnPressed, this, &ChatComposer::sendRequested);
            inputColumn->addWidget(answerBox(numberField, inputPart));
            break;
        case Kind::notes:
            notesField = new NotesField;
            notesField->setFont(ui::font(18));
            notesField->setStyleSheet(fieldStyle(QStringLiteral("QPlainTextEdit")));
            // The starting text goes in before the connection below is made: fitHeight needs the
            // scroller and the outer layout, and neither exists yet.
            notesField->setPlainText(inputs.text);
            connect(notesField, &NotesField::sendRequested, this, &ChatComposer::sendRequested);
            // A field that grew by a line needs a taller input part.
            connect(notesField->document(), &QTextDocument::contentsChanged, this,
                    [this] { fitHeight(heightLimit); });
            inputColumn->addWidget(answerBox(notesField, inputPart));
            break;
        case Kind::rating:
            faces = new RatingRow(inputs.selectedRating, inputPart);
            connect(faces, &RatingRow::faceTapped, this, &ChatComposer::faceTapped);
            inputColumn->addWidget(faces);
            break;
        case Kind::emotions:
            // Emotions are not entered in the panel itself: the note only explains, and the button
            // below it asks for the selection.
            note = new QLabel(inputPart);
            note->setObjectName(QStringLiteral("emotionNote"));
            note->setFont(ui::font(15));
            note->setWordWrap(true);
            note->setAlignment(Qt::AlignCenter);
            ui::setTextColor(note, ui::palette::captionInk);
            inputColumn->addWidget(note);
            break;
    }
}

// Returns the round button that stands at the end of the input's line, or null when a wide button
// goes under the input. Just one of send and action is set, and the other methods rely on that.
QWidget* ChatComposer::addButton() {
    if (wheel != nullptr || numberField != nullptr || notesField != nullptr) {
        send = new SendButton(this);
        connect(send, &QAbstractButton::clicked, this, &ChatComposer::sendRequested);
        return send;
    }
    bool rating = inputKind == Kind::rating;
    // The empty caption is filled in by retranslate.
    action = ui::wideButton(QString(), true, this, rating ? QString() : QStringLiteral("mood"));
    action->setObjectName(rating ? QStringLiteral("continueButton")
                                 : QStringLiteral("selectEmotionsButton"));
    // The wide button sends a rating, but for emotions it only asks for them to be chosen.
    connect(action, &QPushButton::clicked, this,
            rating ? &ChatComposer::sendRequested : &ChatComposer::emotionsRequested);
    return nullptr;
}

void ChatComposer::layOut(QWidget* lineEnd) {
    inputScroller = new QScrollArea(this);
    inputScroller->setObjectName(QStringLiteral("composerScroller"));
    // Only the answer controls inside take the focus; the scroller would be a stop without a ring.
    inputScroller->setFocusPolicy(Qt::NoFocus);
    inputScroller->setFrameShape(QFrame::NoFrame);
    inputScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The input part follows the scroller's width, so with the horizontal bar off its content
    // wraps instead of running out of view.
    inputScroller->setWidgetResizable(true);
    inputScroller->setWidget(inputPart);
    // QScrollArea::setWidget turns on background filling for its widget, so it is turned off after
    // that call. Otherwise the fill would cover the composer's own white.
    inputScroller->viewport()->setAutoFillBackground(false);
    inputPart->setAutoFillBackground(false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(12);
    if (lineEnd != nullptr) {
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        line->addWidget(inputScroller, 1);
        // Beside the wheel the button is centred. Beside a text field it stays at the bottom,
        // level with the last line as the notes grow.
        line->addWidget(lineEnd, 0, wheel != nullptr ? Qt::AlignVCenter : Qt::AlignBottom);
        column->addLayout(line);
    } else {
        column->addWidget(inputScroller);
        column->addWidget(action);
    }
}

// Lists the focusable controls in the order Tab should take, the button last. The faces are asked
// for by rating, 1 to 5, not by a zero-based index.
QList<QWidget*> ChatComposer::tabStops() const {
    QList<QWidget*> stops;
    if (wheel != nullptr) {
        stops << wheel->hourColumn() << wheel->minuteColumn();
    }
    if (numberField != nullptr) {
        stops << numberField;
    }
    if (notesField != nullptr) {
        stops << notesField;
    }
    if (faces != nullptr) {
        for (int rating = 1; rating <= 5; ++rating) {
            stops << faces->cell(rating);
        }
    }
    if (send != nullptr) {
        stops << send;
    }
    if (action != nullptr) {
        stops << action;
    }
    return stops;
}

// Puts the title above the input and both into a new box. It overwrites boxTitle, so it serves one
// input for each composer, which holds because addInput makes a single control.
QWidget* ChatComposer::answerBox(QWidget* input, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("answerBox"));
    boxTitle = new QLabel(box);
    boxTitle->setObjectName(QStringLiteral("answerBoxTitle"));
    boxTitle->setFont(ui::font(14, 600));
    ui::setTextColor(boxTitle, ui::palette::captionInk);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(boxTitle);
    column->addWidget(input);
    input->setParent(box);
    return box;
}

// Gives the typed text as it stands, neither trimmed nor checked. The wheel, the faces and the
// emotions have no text and give an empty string.
QString ChatComposer::text() const {
    if (numberField != nullptr) {
        return numberField->text();
    }
    if (notesField != nullptr) {
        return notesField->toPlainText();
    }
    return {};
}

void ChatComposer::setRowHeight(qreal rowHeight) {
    if (wheel != nullptr) {
        wheel->setRowHeight(rowHeight);
    }
    // Taller wheel rows change the natural height, so the last limit is applied again.
    fitHeight(heightLimit);
}

void ChatComposer::setSelectedRating(std::optional<int> rating) {
    if (faces != nullptr) {
        faces->setSelected(rating);
        // Without a rating there is nothing to send, so the button goes dead. It exists whenever
        // the faces do.
        action->setEnabled(rating.has_value());
    }
}

void ChatComposer::keyPressEvent(QKeyEvent* event) {
    // Enter and Space on the wheel send the time it shows; the wheel itself only scrolls. Enter
    // from the number field has sent already: it stops here, before it reaches the next
    // question's control.
    const bool enter = ui::isEnterKey(event);
    // Space counts only without modifiers, while the test for Enter is left to isEnterKey.
    const bool space = event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier;
    if (inputKind == Kind::clock && (enter || space)) {
        // A held key repeats; the repeats are swallowed, so one press sends one time.
        if (!event->isAutoRepeat()) {
            emit sendRequested();
        }
        return;
    }
    if (enter) {
        return;
    }
    QWidget::keyPressEvent(event);
}

// Focuses the first thing the user can answer with; for the wheel that is the hour. The emotions
// have no control in the panel, so the search falls through to their button.
void ChatComposer::focusAnswer() {
    if (wheel != nullptr) {
        wheel->hourColumn()->setFocus(Qt::OtherFocusReason);
    } else if (numberField != nullptr) {
        numberField->setFocus(Qt::OtherFocusReason);
    } else if (notesField != nullptr) {
        notesField->setFocus(Qt::OtherFocusReason);
    } else if (faces != nullptr) {
        faces->focusFace();
    } else if (action != nullptr) {
        action->setFocus(Qt::OtherFocusReason);
    }
}

// Sets each translated text afresh and leaves what was typed or picked alone, so it can run again
// at any time after construction.
void ChatComposer::retranslate() {
    // The answer control carries the question, so that a screen reader reads it with the
    // control as soon as the focus lands there.
    const QString question = ui::qstr(questionText(asked));
    if (boxTitle != nullptr) {
        boxTitle->setText(ui::text("YOUR_ANSWER"));
    }
    if (send != nullptr) {
        send->setToolTip(ui::text("SUBMIT_ANSWER"));
        send->setAccessibleName(ui::text("SUBMIT_ANSWER"));
    }
    for (QWidget* field : {static_cast<QWidget*>(numberField), static_cast<QWidget*>(notesField)}) {
        if (field != nullptr) {
            field->setAccessibleName(ui::text("YOUR_ANSWER"));
            field->setAccessibleDescription(question);
        }
    }
    if (wheel != nullptr) {
        wheel->hourColumn()->setAccessibleDescription(question);
        wheel->minuteColumn()->setAccessibleDescription(question);
    }
    if (faces != nullptr) {
        faces->setAccessibleName(question);
    }
    // The note is there only for emotions, where the focus lands on the button; so the button
    // carries the question.
    if (note != nullptr) {
        action->setAccessibleDescription(question);
    }
    if (numberField != nullptr) {
        numberField->setPlaceholderText(ui::text("ENTER_A_NUMBER"));
    }
    if (notesField != nullptr) {
        notesField->setPlaceholderText(ui::text("NOTES_PLACEHOLDER"));
    }
    if (wheel != nullptr) {
        wheel->setLabels(ui::text("HOURS"), ui::text("MINUTES"));
    }
    if (faces != nullptr) {
        faces->retranslate();
        action->setText(ui::text("CONTINUE"));
        // The state comes from the faces themselves, so a composer opened without a rating starts
        // with the button disabled.
        action->setEnabled(faces->selected().has_value());
    }
    if (note != nullptr) {
        note->setText(ui::text("EMOTIONS_HINT"));
        action->setText(ui::text("EMOTION_SELECT"));
    }
}

// Shares out the height: margins and a wide button come first, and the input gets what is left.
// With margins of 14 + 14, a spacing of 12 and a button 48 high, 88 is taken; a limit of 300
// leaves room for 212. An input of 150 is shown whole, one of 240 is cut to 212 and scrolls.
void ChatComposer::fitHeight(int maxHeight) {
    // Kept so that setRowHeight and a change in the notes can fit the panel again without asking
    // for the limit.
    heightLimit = maxHeight;
    const QMargins margins = layout()->contentsMargins();
    int chrome = margins.top() + margins.bottom();
    // Only the wide button is stacked under the input. The round one stands beside it and takes no
    // height of its own here.
    if (action != nullptr) {
        chrome += layout()->spacing() + action->sizeHint().height();
    }
    // A new row height or another line of notes must count now, not after the next layout pass;
    // the fields' style sheets (padding, border) must count too, before the first showing.
    inputPart->ensurePolished();
    inputPart->layout()->invalidate();
    inputPart->layout()->activate();
    int natural = inputPart->sizeHint().height();
    // A limit smaller than the fixed parts leaves no room rather than a negative height.
    int room = std::max(0, maxHeight - chrome);
    inputScroller->setVerticalScrollBarPolicy(natural <= room ? Qt::ScrollBarAlwaysOff
                                                              : Qt::ScrollBarAsNeeded);
    inputScroller->setFixedHeight(std::min(natural, room));
    setMaximumHeight(std::max(0, maxHeight));
}

}  // namespace velmoria
