/*
 * Gives the painted chat controls their own Qt accessibility interfaces. Qt hands an object to
 * chatAccessible, which picks the interface by the object's class. The interfaces for faces and
 * chips read the rating, selection or intensity from the widget when asked and store no copy, so
 * what is spoken follows what is painted. A press from the screen reader ends in the widget's own
 * click(), the same path a tap takes.
 */
#include "app/chat/chat_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "app/chat/emotion_picker_page.h"
#include "app/chat/sleep_chat_bubbles.h"
#include "app/chat/sleep_chat_rating_row.h"
#include "app/ui/measure_text.h"
#include "app/ui/style.h"
#include "core/diary/diary_catalog.h"

namespace velmoria {

namespace {

// A painted button that a screen reader should hear as something else than a push button.
class ButtonAccessible : public QAccessibleWidget {
  public:
    ButtonAccessible(QAbstractButton* button, QAccessible::Role role)
        : QAccessibleWidget(button, role) {}

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }

    // Press and toggle both end in click(), so a reader that toggles a check box and one that
    // presses a button get the same result. A disabled button swallows the action; other names,
    // such as the focus action, go to the base class.
    void doAction(const QString& name) override {
        if (name == pressAction() || name == toggleAction()) {
            if (button()->isEnabled()) {
                button()->click();
            }
            return;
        }
        QAccessibleWidget::doAction(name);
    }

  protected:
    // The cast holds because the constructor accepts nothing but a QAbstractButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

class RatingFaceAccessible : public ButtonAccessible {
  public:
    explicit RatingFaceAccessible(RatingCell* face)
        : ButtonAccessible(face, QAccessible::RadioButton) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return spokenRating(face()->rating());
        }
        return ButtonAccessible::text(kind);
    }

    QAccessible::State state() const override {
        // Starts from the base state so that focus and disabled flags survive; only the checkable
        // and checked bits are set here.
        QAccessible::State state = ButtonAccessible::state();
        state.checkable = true;
        state.checked = face()->isSelected();
        return state;
    }

  private:
    RatingCell* face() const { return static_cast<RatingCell*>(widget()); }
};

class EmotionChipAccessible : public ButtonAccessible {
  public:
    explicit EmotionChipAccessible(EmotionChip* chip)
        : ButtonAccessible(chip, QAccessible::CheckBox) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return ui::qstr(DiaryCatalog::emotionLabel(chip()->id()));
            case QAccessible::Description:
                return spokenIntensity(chip()->intensity());
            default:
                return ButtonAccessible::text(kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = ButtonAccessible::state();
        state.checkable = true;
        // Tests that an intensity is present, not its size: a chip chosen at 0% still reads as
        // checked.
        state.checked = chip()->intensity().has_value();
        return state;
    }

  private:
    EmotionChip* chip() const { return static_cast<EmotionChip*>(widget()); }
};

QAccessibleInterface* chatAccessible(const QString&, QObject* object) {
    if (auto* face = qobject_cast<RatingCell*>(object)) {
        return new RatingFaceAccessible(face);
    }
    if (auto* faces = qobject_cast<RatingRow*>(object)) {
        return new QAccessibleWidget(faces, QAccessible::Grouping);
    }
    if (auto* chip = qobject_cast<EmotionChip*>(object)) {
        return new EmotionChipAccessible(chip);
    }
    if (auto* bubble = qobject_cast<ChatBubble*>(object)) {
        // The role is settled when the interface is made, and Qt caches interfaces, so a bubble
        // has to know by then whether it is announced.
        return new QAccessibleWidget(
            bubble, bubble->isAnnounced() ? QAccessible::AlertMessage : QAccessible::StaticText);
    }
    // Null lets Qt go on to its other factories for objects that are not chat controls.
    return nullptr;
}

}  // namespace

void installChatAccessibility() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(chatAccessible);
    }
}

QString spokenRating(int rating) {
    return ui::text("SPOKEN_RATING")
        .arg(RatingRow::ratingWord(rating), ui::leftToRightRun(QString::number(rating)));
}

// The missing value and 0 differ: the first gives an empty text, the second is spoken as 0%.
QString spokenIntensity(std::optional<int> intensity) {
    if (!intensity) {
        return {};
    }
    return ui::labeledText(ui::text("EMOTION_INTENSITY"),
                           ui::leftToRightRun(ui::percentText(QString::number(*intensity))));
}

}  // namespace velmoria
