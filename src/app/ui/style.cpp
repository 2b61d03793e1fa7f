/*
 * Turns sizes, colour values, catalogue keys and the interface language into the Qt values that
 * widgets take, and keeps the text of edit fields on the proper side. The plain functions keep no
 * state: those that depend on the language ask for it at each call, so a text fetched before a
 * change of language has to be fetched again. The field helpers work differently: each attaches an
 * object to the field that sets the alignment at once and again when the field's direction
 * changes, or, for a plain text field, its contents.
 */
#include "app/ui/style.h"

#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>
#include <QWidget>

#include "core/localization/app_language.h"
#include "core/localization/app_texts.h"

namespace velmoria::ui {

QString fontFamily() {
    return QStringLiteral("DejaVu Sans");
}

QFont font(qreal pixelSize, int weight) {
    QFont result(fontFamily());
    // Qt takes whole pixel sizes above zero only, so 15.5 becomes 16 and anything that rounds
    // below 1 becomes 1.
    result.setPixelSize(qMax(1, qRound(pixelSize)));
    result.setWeight(static_cast<QFont::Weight>(weight));
    result.setStyleStrategy(QFont::PreferAntialias);
    return result;
}

QFont spacedFont(qreal pixelSize, int weight, qreal letterSpacing) {
    QFont result = font(pixelSize, weight);
    result.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return result;
}

QColor color(quint32 argb) {
    // fromRgba keeps the alpha byte; the QColor constructor that takes the same number would make
    // the colour opaque.
    return QColor::fromRgba(argb);
}

// Labels, edit fields and buttons each draw their text from a different palette role, so all three
// are set and the caller need not know which one the widget uses.
void setTextColor(QWidget* widget, quint32 argb) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color(argb));
    palette.setColor(QPalette::Text, color(argb));
    palette.setColor(QPalette::ButtonText, color(argb));
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, quint32 argb) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color(argb));
    widget->setPalette(palette);
    // Without this a child widget does not fill itself with its Window colour, and the parent
    // would show through.
    widget->setAutoFillBackground(true);
}

QString qstr(std::string_view utf8) {
    // The size is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string stdstr(const QString& text) {
    return text.toStdString();
}

QString text(std::string_view key) {
    return qstr(AppTexts::get(key));
}

QString countedText(std::string_view key, long long count) {
    const QString form = qstr(AppTexts::plural(key, count));
    // arg() fills the lowest-numbered marker present, so a form that leaves out %1 but has %2
    // would get the count in the place of %2.
    return form.contains(QStringLiteral("%1")) ? form.arg(count) : form;
}

// Counts characters since the last space or inserted break: a word of 70 letters gets a break
// after the 32nd and the 64th, one of 32 letters gets none because nothing follows it.
QString breakableText(const QString& text) {
    QString result;
    result.reserve(text.size() + text.size() / breakableRun);
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        result += c;
        if (c.isSpace()) {
            // The test is >= and not ==, because a break that may not stand here waits for the
            // next character that allows it while the run goes on growing.
            run = 0;
        } else if (++run >= breakableRun && !c.isHighSurrogate() && i + 1 < text.size() &&
                   !text[i + 1].isMark() && !text[i + 1].isSpace()) {
            // Never inside a surrogate pair nor before a combining mark.
            result += QChar(0x200B);
            run = 0;
        }
    }
    return result;
}

// One long run decides for the whole text: 200 characters without a space still wrap at words, the
// 201st switches everything to WrapAnywhere.
QTextOption::WrapMode userTextWrapMode(const QString& text) {
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > unbrokenRunLimit) {
            return QTextOption::WrapAnywhere;
        }
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

QString ownLanguageName(AppLanguage language) {
    switch (language) {
        case AppLanguage::heb:
            return QStringLiteral("עברית");
        case AppLanguage::rus:
            return QStringLiteral("Русский");
        case AppLanguage::eng:
            break;
    }
    return QStringLiteral("English");
}

QString leftToRightRun(const QString& text) {
    if (!AppLanguageManager::isHebrew()) {
        return text;
    }
    // The isolate needs its closing mark; without it the left-to-right run would reach to the end
    // of the paragraph.
    return QChar(0x2066) + text + QChar(0x2069);
}

Qt::LayoutDirection direction() {
    return AppLanguageManager::isHebrew() ? Qt::RightToLeft : Qt::LeftToRight;
}

Qt::Alignment leadingEdge(Qt::LayoutDirection direction) {
    return Qt::AlignAbsolute | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

namespace {

// An empty paragraph has no letter to take a direction from: it takes the field's.
// Runs a subclass's apply() whenever the field it watches changes direction.
class FollowsDirection : public QObject {
  public:
    // The field is the parent and deletes this object with itself. apply() cannot be called here,
    // where it is still pure virtual, so each subclass calls its own at the end of its
    // constructor.
    explicit FollowsDirection(QWidget* field) : QObject(field), watched(field) {
        field->installEventFilter(this);
    }

  protected:
    virtual void apply() = 0;

    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == watched && event->type() == QEvent::LayoutDirectionChange) {
            apply();
        }
        // The event is passed on, so the field still handles its own change of direction.
        return QObject::eventFilter(object, event);
    }

  private:
    QWidget* watched;
};

class WritingDirection : public FollowsDirection {
  public:
    explicit WritingDirection(QPlainTextEdit* field) : FollowsDirection(field), field(field) {
        // This follows the document the field has now; a document set later would not be watched.
        connect(field->document(), &QTextDocument::contentsChanged, this, &WritingDirection::apply);
        WritingDirection::apply();
    }

  protected:
    // Direction and side are set apart: with text, each paragraph finds its own direction, while
    // the single alignment of the document comes from the first one. In a Hebrew field a note that
    // begins "Hello" stands left; once emptied, it returns to the right.
    void apply() override {
        QTextDocument* document = field->document();
        bool empty = document->isEmpty();
        Qt::LayoutDirection wanted = empty ? field->layoutDirection() : Qt::LayoutDirectionAuto;
        // A plain text field does not mirror its alignment by itself: it starts on the side of
        // the first paragraph's direction (of the field's while there is none).
        Qt::LayoutDirection shown = empty ? field->layoutDirection()
                                    : document->begin().text().isRightToLeft() ? Qt::RightToLeft
                                                                               : Qt::LeftToRight;
        QTextOption option = document->defaultTextOption();
        Qt::Alignment alignment = leadingEdge(shown);
        // The signal comes with every edit, and setting the option lays out the whole document
        // again, so it is set only when something differs.
        if (option.textDirection() != wanted || option.alignment() != alignment) {
            option.setTextDirection(wanted);
            option.setAlignment(alignment);
            document->setDefaultTextOption(option);
        }
    }

  private:
    QPlainTextEdit* field;
};

// Keeps a number field's text at the leading edge of the field's own direction, whatever it
// holds.
class NumberAlignment : public FollowsDirection {
  public:
    explicit NumberAlignment(QLineEdit* field) : FollowsDirection(field), field(field) {
        NumberAlignment::apply();
    }

  protected:
    void apply() override {
        // setAlignment() replaces both axes, so the vertical centring has to be given again with
        // the side.
        field->setAlignment(leadingEdge(field->layoutDirection()) | Qt::AlignVCenter);
    }

  private:
    QLineEdit* field;
};

}  // namespace

// The field owns the new object, so no pointer is kept. Call this once for a field, since each
// call adds another watcher.
void followWritingDirection(QPlainTextEdit* field) {
    new WritingDirection(field);
}

void keepNumberAlignment(QLineEdit* field) {
    new NumberAlignment(field);
}

}  // namespace velmoria::ui
