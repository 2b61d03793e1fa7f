/*
 * Shows emotions as a flow of chips and lets the user give each an intensity from 0 to 100. A
 * click on a chip opens a dialog through openIntensity; its outcome goes to setIntensity or
 * removeEmotion, which change `working` and then call renderChips, so the chips are always redrawn
 * from that one list. Chips report keys and focus by signals, and the page decides which of them
 * is the Tab stop. Continue finishes with `working`; going back finishes with an empty QVariant,
 * which resultOf turns into no result.
 */
#include "app/chat/emotion_picker_page.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/chat/chat_accessibility.h"
#include "app/chat/sleep_chat_composer.h"
#include "app/ui/dialog.h"
#include "app/ui/flow_layout.h"
#include "app/ui/focus_ring.h"
#include "app/ui/guard.h"
#include "app/ui/input_guard.h"
#include "app/ui/measure_text.h"
#include "app/ui/palette.h"
#include "app/ui/screen.h"
#include "app/ui/slider.h"
#include "app/ui/style.h"
#include "app/ui/title_bar.h"
#include "app/ui/wide_button.h"
#include "core/diary/diary_catalog.h"

namespace velmoria {

namespace {

using ui::palette::green;
constexpr int chipPaddingX = 14;
constexpr int chipPaddingY = 12;
constexpr int intensityStep = 5;

// The prefix is the only mark of an emotion the user named; what follows it is the typed name, as
// openIntensity puts it together.
bool isCustom(const std::string& id) {
    return id.starts_with(DiaryCatalog::customPrefix);
}

// Rounds to the nearest multiple of 5: 72 / 5 = 14.4 gives 14 and so 70, while 73 / 5 = 14.6 gives
// 15 and so 75. The parameter is a double so that the division keeps its fraction.
int nearestStep(double value) {
    return static_cast<int>(std::lround(value / intensityStep)) * intensityStep;
}

// The intensity slider, with "N%" shown above its thumb while the thumb is dragged.
class IntensitySlider : public QWidget {
  public:
    explicit IntensitySlider(QWidget* parent)
        : QWidget(parent), slider(new ui::Slider(this)), bubble(new QLabel(this)) {
        slider->setObjectName(QStringLiteral("intensitySlider"));
        slider->setAccessibleName(ui::text("EMOTION_INTENSITY"));
        slider->setValueText(
            [](int value) { return ui::leftToRightRun(ui::percentText(QString::number(value))); });
        // The range allows every whole number, so a drag can stop at 73. The key steps are
        // multiples of 5, and openIntensity snaps the values in between.
        slider->setRange(0, 100);
        slider->setSingleStep(intensityStep);
        slider->setPageStep(intensityStep * 2);
        bubble->setFont(ui::font(12, 600));
        bubble->setAlignment(Qt::AlignCenter);
        bubble->setStyleSheet(ui::styleSheet(QStringLiteral(
            "background: @green; color: @white; border-radius: 9px; padding: 1px 6px;")));
        bubble->hide();
        setFixedHeight(bubbleSpace + 28);
        // A press shows the bubble before the value has changed; valueChanged then moves it along
        // with the thumb, and the release hides it.
        connect(slider, &QSlider::sliderPressed, this, &IntensitySlider::placeBubble);
        connect(slider, &QSlider::valueChanged, this, &IntensitySlider::placeBubble);
        connect(slider, &QSlider::sliderReleased, bubble, &QLabel::hide);
    }

    QSlider* control() const { return slider; }

  protected:
    // The slider starts at x = 0 below the bubble's strip, so the thumb's x within the slider is
    // also its x within this widget. placeBubble relies on that.
    void resizeEvent(QResizeEvent*) override { slider->setGeometry(0, bubbleSpace, width(), 28); }

  private:
    static constexpr int bubbleSpace = 22;

    void placeBubble() {
        // Changes made by keys or by setValue arrive here too, but show no bubble because the
        // thumb is not held.
        if (!slider->isSliderDown()) {
            return;
        }
        // The style is asked where the thumb is, since its width and margins depend on the style.
        // The option has to mirror the slider's state, including the reversed direction in a
        // right-to-left layout, or the bubble would sit at the wrong end.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = Qt::Horizontal;
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        option.upsideDown = slider->layoutDirection() == Qt::RightToLeft;
        QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                       QStyle::SC_SliderHandle, slider);
        bubble->setText(ui::percentText(QString::number(slider->value())));
        // The width must fit the new text before it is used for centring below.
        bubble->adjustSize();
        // Centres the bubble over the thumb but keeps it inside the widget: with the thumb's
        // centre at 10 and a bubble 40 wide, 10 - 20 = -10 becomes 0. The inner max keeps the
        // upper bound from falling below the lower one, which std::clamp does not allow, when the
        // widget is narrower than the bubble.
        int x = std::clamp(handle.center().x() - bubble->width() / 2, 0,
                           std::max(0, width() - bubble->width()));
        bubble->move(x, 0);
        bubble->show();
        bubble->raise();
    }

    ui::Slider* slider;
    QLabel* bubble;
};

// The custom emotion's name field under its caption, added to the intensity dialog's column.
QLineEdit* addNameField(QVBoxLayout* column) {
    QWidget* content = column->parentWidget();
    auto* nameField = new QLineEdit(content);
    nameField->setObjectName(QStringLiteral("emotionNameField"));
    nameField->setMaxLength(EmotionPickerPage::maxNameLength);
    nameField->setPlaceholderText(ui::text("EMOTION_NAME"));
    nameField->setAccessibleName(ui::text("EMOTION_NAME"));
    nameField->setFont(ui::font(16));
    nameField->setMinimumHeight(40);
    nameField->setStyleSheet(
        ui::styleSheet(QStringLiteral(
            "QLineEdit { background: @white; border: 1px solid @chatFieldBorder; "
            "border-radius: 10px;"
            " padding: 6px 8px; color: @chatInk; } QLineEdit:focus { border: 1.5px solid "
            "@green; }")) +
        ui::focusRingRule(QStringLiteral("QLineEdit")));
    auto* caption = new QLabel(ui::text("EMOTION_NAME"), content);
    caption->setFont(ui::font(13, 600));
    ui::setTextColor(caption, ui::palette::captionInk);
    column->addWidget(caption);
    column->addWidget(nameField);
    return nameField;
}

// Where the intensity dialog's buttons are; only an emotion already chosen can be removed.
struct IntensityButtons {
    int remove = -1;
    int cancel = 0;
    int save = 1;
};

// Appends the buttons and returns their places, which the dialog's answer is compared with.
// `options.buttons` must be empty on entry. For a chosen emotion the places are remove 0, cancel
// 1, save 2; otherwise cancel 0, save 1, and remove stays -1.
IntensityButtons addIntensityButtons(ui::DialogOptions& options, bool chosen) {
    IntensityButtons buttons;
    if (chosen) {
        options.buttons.append(ui::text("REMOVE_EMOTION"));
        buttons.remove = 0;
    }
    buttons.cancel = static_cast<int>(options.buttons.size());
    options.buttons.append(ui::text("CANCEL"));
    buttons.save = buttons.cancel + 1;
    options.buttons.append(ui::text("SAVE"));
    options.highlighted = buttons.save;
    return buttons;
}

void nameIntensityButtons(ui::Dialog* dialog, const IntensityButtons& buttons) {
    dialog->button(buttons.save)->setObjectName(QStringLiteral("intensitySaveButton"));
    if (buttons.remove >= 0) {
        dialog->button(buttons.remove)->setObjectName(QStringLiteral("intensityRemoveButton"));
    }
    dialog->button(buttons.cancel)->setObjectName(QStringLiteral("intensityCancelButton"));
}

}  // namespace

EmotionChip::EmotionChip(std::string id, QWidget* parent)
    : QAbstractButton(parent), emotionId(std::move(id)) {
    // Registers the accessibility factory before a screen reader can ask about this chip; repeated
    // calls do nothing.
    installChatAccessibility();
    setObjectName(QStringLiteral("chip_") + ui::qstr(emotionId));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(ui::font(15));
    // Gives the chip its first text. No accessibility event is sent, because the chip goes from
    // not chosen to not chosen.
    setIntensity(std::nullopt);
}

namespace {

QString chipText(const std::string& id, std::optional<int> intensity) {
    QString label = ui::qstr(DiaryCatalog::emotionLabel(id));
    if (intensity) {
        label = ui::text("EMOTION_CHIP_INTENSITY")
                    .arg(label, ui::percentText(QString::number(*intensity)));
    }
    return label;
}

}  // namespace

// Changes only what the chip shows; the page's `working` list has to be changed separately. A move
// from 50 to 70 repaints without a state event, since the chip was checked before and still is.
void EmotionChip::setIntensity(std::optional<int> intensity) {
    const bool wasChosen = chosenIntensity.has_value();
    chosenIntensity = intensity;
    setText(chipText(emotionId, intensity));
    updateGeometry();
    update();
    if (wasChosen != intensity.has_value()) {
        // A screen reader says "checked" or "not checked" as the chip is chosen or taken back.
        QAccessible::State changed;
        // In this event the set bits name what has changed, not the new values; the reader fetches
        // the new value from the chip's accessible state. That is why `checked` is true here even
        // when the chip is taken back, and why chosenIntensity is stored first.
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

// Reserving the room for 100% keeps the flow from shifting its neighbours when an intensity is
// chosen, changed or removed.
QSize EmotionChip::sizeHint() const {
    // As wide as the label with the widest intensity, chosen or not.
    QFontMetrics metrics(font());
    const int widest = std::max(metrics.horizontalAdvance(chipText(emotionId, std::nullopt)),
                                metrics.horizontalAdvance(chipText(emotionId, 100)));
    return {widest + 2 * chipPaddingX + 2, metrics.height() + 2 * chipPaddingY};
}

QSize EmotionChip::minimumSizeHint() const {
    return sizeHint();
}

void EmotionChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor family = ui::color(ui::palette::emotionColor(emotionId));
    bool chosen = chosenIntensity.has_value();
    qreal pen = chosen ? 2.8 : 1.7;
    // A pen draws half its width on either side of the line, so the outline is moved in by that
    // half: 1.4 for a chosen chip, 0.85 for the others. Without it the widget's edge would cut the
    // stroke.
    QRectF pill = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    QColor fill = family;
    fill.setAlphaF(0.18);
    painter.setPen(QPen(family, pen));
    painter.setBrush(chosen ? fill : ui::color(ui::palette::white));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    if (isDown()) {
        QColor wash = ui::color(ui::palette::bodyInk);
        wash.setAlphaF(0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    }
    if (ui::showsFocusRing(this)) {
        ui::drawFocusRing(painter, rect(), height() / 2.0);
    }
    painter.setPen(ui::color(ui::palette::bodyInk));
    painter.setFont(font());
    painter.drawText(QRectF(rect()).adjusted(chipPaddingX, 0, -chipPaddingX, 0),
                     Qt::AlignCenter | Qt::TextSingleLine, text());
}

void EmotionChip::keyPressEvent(QKeyEvent* event) {
    // Shortcuts with Ctrl, Alt or Shift stay with the base class. The keypad modifier is let
    // through because arrow keys can carry it.
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    // The next chip lies further along the reading direction: to the left in Hebrew.
    const int forward = layoutDirection() == Qt::RightToLeft ? Qt::Key_Left : Qt::Key_Right;
    const int backward = forward == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
    const int key = event->key();
    if (key == forward || key == Qt::Key_Down) {
        emit moveRequested(1);
    } else if (key == backward || key == Qt::Key_Up) {
        emit moveRequested(-1);
    } else if (key == Qt::Key_Home) {
        // The two extremes of int stand for the first and the last chip, as a chip does not know
        // its place in the list; moveFocus tells them apart from a step of 1 or -1.
        emit moveRequested(std::numeric_limits<int>::min());
    } else if (key == Qt::Key_End) {
        // Space on a chosen chip takes it back on the press. The button is never set down, so the
        // release causes no click and opens no dialog. On a chip not chosen, Space falls through
        // to the base class and clicks. Auto-repeat is excluded, so a held key does not ask for
        // removal again.
        emit moveRequested(std::numeric_limits<int>::max());
    } else if (key == Qt::Key_Space && chosenIntensity && !event->isAutoRepeat()) {
        emit removeRequested();
    } else {
        QAbstractButton::keyPressEvent(event);
    }
}

void EmotionChip::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    emit focused();
}

// The order matters at the end: renderChips places chips before continueButton in the focus chain
// and enables or disables it, so the layout and the button must exist by then. chipArea starts
// without a parent and belongs to the scroller from setWidget on.
EmotionPickerPage::EmotionPickerPage(EmotionMap initialEmotions, QWidget* parent)
    : ui::Screen(parent),
      working(std::move(initialEmotions)),
      titleBar(new ui::TitleBar(this)),
      scroller(new QScrollArea(this)),
      chipArea(new QWidget),
      continueButton(ui::wideButton(QString(), true, this)) {
    setObjectName(QStringLiteral("emotionPickerPage"));
    ui::setBackground(this, ui::palette::chat::emotionPage);
    // An empty QVariant drops the changes made on this page; only Continue hands over `working`.
    connect(titleBar, &ui::TitleBar::backRequested, this, [this] { finish(QVariant()); });
    chipArea->setObjectName(QStringLiteral("emotionChips"));
    new ui::FlowLayout(chipArea, 8, 10, Qt::AlignHCenter);
    chipArea->layout()->setContentsMargins(16, 16, 16, 16);
    scroller->setObjectName(QStringLiteral("emotionScroller"));
    // The chips take the focus; the list around them shows no ring and needs no stop.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    scroller->setWidget(chipArea);
    scroller->viewport()->setAutoFillBackground(false);
    chipArea->setAutoFillBackground(false);
    continueButton->setObjectName(QStringLiteral("emotionContinueButton"));
    continueButton->setFixedHeight(48);
    connect(continueButton, &QPushButton::clicked, this,
            [this] { finish(QVariant::fromValue(working)); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addWidget(scroller, 1);
    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(16, 8, 16, 16);
    footer->addWidget(continueButton);
    column->addLayout(footer);
    renderChips();
    retranslate();
}

// Where the slider starts: 50 for an emotion not chosen yet, otherwise the stored value on the
// 5-step grid, so 72 starts at 70. Clamping comes first, so 130 becomes 100 and the result stays
// within the slider's range.
int EmotionPickerPage::startingIntensity(std::optional<int> chosenValue) {
    return nearestStep(std::clamp(chosenValue.value_or(50), 0, 100));
}

// Tells leaving from answering: the empty QVariant of a cancelled page cannot be converted and
// gives nullopt.
std::optional<EmotionMap> EmotionPickerPage::resultOf(const QVariant& result) {
    if (!result.canConvert<EmotionMap>()) {
        return std::nullopt;
    }
    return result.value<EmotionMap>();
}

std::optional<int> EmotionPickerPage::intensityOf(const std::string& id) const {
    auto found = std::find_if(working.begin(), working.end(),
                              [&id](const auto& entry) { return entry.first == id; });
    return found == working.end() ? std::nullopt : std::optional<int>(found->second);
}

// Brings the chips in line with `working`: the catalogue's emotions in their fixed order, then the
// custom ones in the order they were added. Chips are made again only when this list of ids
// changes.
void EmotionPickerPage::renderChips() {
    std::vector<std::string> ids(DiaryCatalog::emotionIds.begin(), DiaryCatalog::emotionIds.end());
    for (const auto& [id, intensity] : working) {
        if (isCustom(id)) {
            ids.push_back(id);
        }
    }
    // With the same ids the widgets stay and just take new intensities, so changing or removing a
    // catalogue emotion keeps the focus and the scroll position.
    if (ids == shownIds) {
        showChosen();
        return;
    }
    shownIds = ids;
    auto* flow = chipArea->layout();
    // takeAt gives up the layout item, which must be deleted here, but the widget still belongs to
    // chipArea. The chip is deleted later because this can run inside its own removeRequested
    // signal; deleting it at once would destroy the sender and the captured id still in use.
    while (QLayoutItem* item = flow->takeAt(0)) {
        if (QWidget* chip = item->widget()) {
            chip->hide();
            chip->deleteLater();
        }
        delete item;
    }
    QWidget* previous = nullptr;
    for (const std::string& id : ids) {
        auto* chip = new EmotionChip(id, chipArea);
        // The id is captured by value, so the handler does not depend on the local `ids`, which
        // ends with this call.
        connect(chip, &QAbstractButton::clicked, this, [this, id] { openIntensity(id); });
        connect(chip, &EmotionChip::removeRequested, this, [this, id] { removeEmotion(id); });
        connect(chip, &EmotionChip::focused, this, [this, chip] { setTabChip(chip); });
        connect(chip, &EmotionChip::moveRequested, this,
                [this, chip](int by) { moveFocus(chip, by); });
        flow->addWidget(chip);
        chip->show();
        // New chips join the end of the focus chain, after "Continue": put them back before it.
        if (previous != nullptr) {
            setTabOrder(previous, chip);
        }
        previous = chip;
    }
    // Closes the chain, so that Tab goes from the chips to Continue.
    if (previous != nullptr) {
        setTabOrder(previous, continueButton);
    }
    showChosen();
}

// Copies the intensities from `working` to the chips and restores the Tab stop by its remembered
// id. If that chip has gone, as after removing a custom emotion, the first chip takes over, so the
// keyboard can still reach the list. Continue is enabled only while at least one emotion is
// chosen.
void EmotionPickerPage::showChosen() {
    const QList<EmotionChip*> shown = chips();
    EmotionChip* tabChip = nullptr;
    for (EmotionChip* chip : shown) {
        chip->setIntensity(intensityOf(chip->id()));
        if (chip->id() == tabChipId) {
            tabChip = chip;
        }
    }
    if (tabChip == nullptr && !shown.isEmpty()) {
        tabChip = shown.front();
    }
    setTabChip(tabChip);
    continueButton->setEnabled(!working.empty());
}

QList<EmotionChip*> EmotionPickerPage::chips() const {
    // In the flow's order; the chips of an earlier drawing are hidden until they are deleted.
    QList<EmotionChip*> shown;
    QLayout* flow = chipArea->layout();
    for (int at = 0; at < flow->count(); ++at) {
        if (auto* chip = qobject_cast<EmotionChip*>(flow->itemAt(at)->widget())) {
            shown.append(chip);
        }
    }
    return shown;
}

// Makes the whole list one stop for Tab: the given chip accepts Tab and clicks, the others clicks
// alone, and the arrow keys move between them. The id is kept instead of the pointer because
// renderChips may replace the widgets. A null chip changes nothing.
void EmotionPickerPage::setTabChip(EmotionChip* chip) {
    if (chip == nullptr) {
        return;
    }
    tabChipId = chip->id();
    for (EmotionChip* each : chips()) {
        each->setFocusPolicy(each == chip ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void EmotionPickerPage::moveFocus(EmotionChip* from, int by) {
    const QList<EmotionChip*> shown = chips();
    const qsizetype at = shown.indexOf(from);
    // A chip from an earlier drawing is no longer in the layout and has no neighbours to move to.
    if (at < 0) {
        return;
    }
    const qsizetype last = shown.size() - 1;
    qsizetype target = at;
    if (by == std::numeric_limits<int>::min()) {
        target = 0;
    } else if (by == std::numeric_limits<int>::max()) {
        target = last;
    } else {
        // Stops at the ends instead of wrapping: -1 from the first chip stays at 0.
        target = std::clamp<qsizetype>(at + by, 0, last);
    }
    setTabChip(shown[target]);
    shown[target]->setFocus(Qt::TabFocusReason);
}

EmotionChip* EmotionPickerPage::chip(const std::string& id) const {
    for (EmotionChip* shown : chips()) {
        if (shown->id() == id) {
            return shown;
        }
    }
    return nullptr;
}

// Looks the chip up by id at the time of the call, since the widget that had the focus before the
// dialog may have been replaced.
void EmotionPickerPage::focusChip(const std::string& id) {
    EmotionChip* target = chip(id);
    if (target == nullptr) {
        // A custom emotion removed: its place is taken by the chip that adds one.
        target = chip("other");
    }
    if (target != nullptr && !target->hasFocus()) {
        setTabChip(target);
        target->setFocus(Qt::OtherFocusReason);
    }
}

void EmotionPickerPage::appeared() {
    // Gives the first catalogue emotion the focus only if no child of the page has it yet, so a
    // chip used earlier keeps its place.
    if (QWidget* focused = focusWidget(); focused == nullptr || focused == this) {
        focusChip(std::string(DiaryCatalog::emotionIds.front()));
    }
}

// Opens the dialog for one emotion and returns at once; the choice arrives later in the callback.
// The id "other" stands for adding a new emotion: it gets a name field, is never treated as chosen
// and is not stored itself.
void EmotionPickerPage::openIntensity(const std::string& id) {
    bool custom = id == "other";
    bool chosen = !custom && intensityOf(id).has_value();
    // Shared pointers, because the slider's and name field's handlers and the dialog's callback
    // use these values after this function has returned.
    auto level = std::make_shared<int>(startingIntensity(intensityOf(id)));
    auto name = std::make_shared<QString>();

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("intensityContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QLineEdit* nameField = custom ? addNameField(column) : nullptr;
    auto* line = new QLabel(content);
    line->setObjectName(QStringLiteral("intensityLabel"));
    line->setFont(ui::font(16, 600));
    ui::setTextColor(line, ui::palette::bodyInk);
    auto* sliderBox = new IntensitySlider(content);
    QSlider* slider = sliderBox->control();
    slider->setValue(*level);
    auto showLevel = [line, level] {
        line->setText(ui::labeledText(ui::text("EMOTION_INTENSITY"),
                                      ui::percentText(QString::number(*level))));
    };
    // The first value was set before the handler below was connected, so the line has to be
    // written once by hand.
    showLevel();
    column->addWidget(line);
    column->addWidget(sliderBox);
    ui::DialogOptions options;
    options.title = custom ? ui::text("EMOTION_CUSTOM") : ui::qstr(DiaryCatalog::emotionLabel(id));
    options.content = content;
    const IntensityButtons buttons = addIntensityButtons(options, chosen);
    ui::Dialog* dialog = ui::Dialog::open(
        this, options,
        ui::guard(this, [this, id, custom, level, name, removeButton = buttons.remove,
                         saveButton = buttons.save](std::optional<int> choice) {
            // The dialog is over, so its draft must no longer count in chosenWithTyped, whatever
            // the choice was.
            typedName.reset();
            typedLevel.reset();
            std::string shown = id;
            // An empty choice matches neither button and only returns the focus. The second test
            // keeps the -1 of a missing remove button from ever matching.
            if (choice == removeButton && removeButton >= 0) {
                removeEmotion(id);
            } else if (choice == saveButton) {
                if (custom) {
                    // From here on the focus belongs to the new emotion's chip, not to "other",
                    // which opened the dialog.
                    shown = std::string(DiaryCatalog::customPrefix) + ui::stdstr(*name);
                }
                setIntensity(shown, *level);
            }
            // The chips were made again: the focus goes back to the one that opened the dialog.
            focusChip(shown);
        }));
    nameIntensityButtons(dialog, buttons);
    if (custom) {
        // Shares the live values with the page, so chosenWithTyped sees each keystroke and slider
        // move while the dialog is open.
        typedName = name;
        typedLevel = level;
    }
    QPushButton* save = dialog->button(buttons.save);
    connect(slider, &QSlider::valueChanged, line, [slider, level, showLevel](int value) {
        int stepped = nearestStep(value);
        *level = stepped;
        showLevel();
        if (stepped != value) {
            // Moves the thumb onto the grid: 73 becomes 75, which calls this handler once more
            // with 75. That value is already a multiple of 5, so the recursion ends there.
            slider->setValue(stepped);
        }
    });
    if (nameField != nullptr) {
        // No name, no Save: the button starts disabled and follows what trimAnswer leaves of the
        // text, so input that it reduces to nothing cannot be saved.
        save->setEnabled(false);
        connect(nameField, &QLineEdit::textChanged, save, [save, name](const QString& typed) {
            *name = ui::qstr(trimAnswer(ui::stdstr(typed)));
            save->setEnabled(!name->isEmpty());
        });
        nameField->setFocus(Qt::PopupFocusReason);
    } else {
        slider->setFocus(Qt::PopupFocusReason);
    }
}

// The chosen emotions plus a custom one still being typed in an open dialog, without changing
// `working`. An empty name adds nothing, and a name already in the list keeps its stored intensity
// instead of appearing twice.
EmotionMap EmotionPickerPage::chosenWithTyped() const {
    EmotionMap all = working;
    if (typedName && typedLevel && !typedName->isEmpty()) {
        const std::string id = std::string(DiaryCatalog::customPrefix) + ui::stdstr(*typedName);
        if (std::none_of(all.begin(), all.end(), [&id](const auto& e) { return e.first == id; })) {
            all.emplace_back(id, *typedLevel);
        }
    }
    return all;
}

// Adds the emotion or overwrites its value, so an id occurs once here; saving a custom name that
// already exists just changes its intensity.
void EmotionPickerPage::setIntensity(const std::string& id, int intensity) {
    auto found = std::find_if(working.begin(), working.end(),
                              [&id](const auto& entry) { return entry.first == id; });
    // Remembered before emplace_back, which can invalidate `found`.
    bool added = found == working.end();
    if (added) {
        working.emplace_back(id, intensity);
    } else {
        found->second = intensity;
    }
    renderChips();
    if (added && isCustom(id)) {
        // A new custom emotion's chip comes last, usually below the visible part: show it once
        // the flow has placed it.
        QTimer::singleShot(0, this, [this, name = QStringLiteral("chip_") + ui::qstr(id)] {
            // Searched by name when the timer fires instead of keeping a pointer, because the
            // chips may have been made again or the emotion removed in between.
            if (auto* chip = chipArea->findChild<EmotionChip*>(name)) {
                scroller->ensureWidgetVisible(chip, 0, 16);
            }
        });
    }
}

// Serves both Space on a chip and the dialog's remove button. A catalogue emotion's chip stays and
// turns unchecked; a custom one's chip disappears, because renderChips takes custom ids from
// `working` alone. An id that is not chosen changes nothing.
void EmotionPickerPage::removeEmotion(const std::string& id) {
    std::erase_if(working, [&id](const auto& entry) { return entry.first == id; });
    renderChips();
}

void EmotionPickerPage::retranslate() {
    titleBar->setTitle(ui::text("EMOTION_SELECT"));
    continueButton->setText(ui::text("CONTINUE"));
    for (auto* chip : chipArea->findChildren<EmotionChip*>()) {
        // Setting the same intensity again rebuilds the label in the current language; no state
        // event follows, as the chip stays chosen or not chosen.
        chip->setIntensity(chip->intensity());
    }
}

void EmotionPickerPage::keyPressEvent(QKeyEvent* event) {
    // Both keys leave as the title bar's back button does, without a result.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        finish(QVariant());
        return;
    }
    ui::Screen::keyPressEvent(event);
}

}  // namespace velmoria
