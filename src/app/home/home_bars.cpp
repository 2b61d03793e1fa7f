/*
 * Draws and drives the home screen's navigation: two top tabs, a bottom bar of five entries and a
 * round button with a shadow. A click on a tab or entry does not select it; the bar emits the
 * number, and the choice changes when setView or setTab is called. Those go through select(),
 * which starts a SelectionFade and tells a screen reader about a real change. The fade repaints
 * its widget as its value moves between 0 and 1, and paintEvent mixes the colours from that value.
 * The filled tabs and the round button carry the focus ring's room inside their own geometry, so
 * layout and hit testing have to subtract it.
 */
#include "app/home/home_bars.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <utility>

#include "app/home/home_accessibility.h"
#include "app/ui/focus_ring.h"
#include "app/ui/icons.h"
#include "app/ui/input_guard.h"
#include "app/ui/painted_accessible.h"
#include "app/ui/palette.h"
#include "app/ui/soft_shadow.h"
#include "app/ui/style.h"

namespace velmoria {

namespace {

constexpr quint32 accent = ui::palette::greenHover;
// The label of the tab not chosen: 4.9:1 on its pale fill.
constexpr quint32 paleInk = ui::palette::focusGreen;
constexpr quint32 pale = ui::palette::palePressed;
constexpr quint32 paleBorder = ui::palette::home::paleBorder;
constexpr int fadeMilliseconds = 180;

constexpr int tabHeight = 54;
constexpr qreal tabRadius = 18;
// Room around a filled control for the focus ring, a gap away from its green, so that the ring
// stands against the page rather than against the fill.
constexpr int ringRoom = 4;

constexpr int entryIcon = 27;
constexpr int entryGap = 4;
constexpr qreal entryText = 11.5;
constexpr int entryMargin = 7;
constexpr int entryPadX = 2;
constexpr int entryPadTop = 9;
constexpr int entryPadBottom = 4;
constexpr qreal entryRadius = 14;

constexpr quint32 roundShadow = ui::palette::shadow;
constexpr qreal roundShadowBlur = 12;
constexpr qreal roundShadowDrop = 5;

QColor blend(quint32 from, quint32 to, qreal amount) {
    QColor a = ui::color(from);
    QColor b = ui::color(to);
    auto mix = [amount](float x, float y) { return x + (y - x) * static_cast<float>(amount); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()),
                            mix(a.blueF(), b.blueF()), mix(a.alphaF(), b.alphaF()));
}

// One line of text shrunk until it fits `width`, as a label that scales down to fit.
QFont fitted(QFont font, const QString& text, qreal width) {
    qreal natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural > width && natural > 0) {
        // A font set in points reports a pixel size of -1, so the unit in use decides which size
        // is scaled. A 20 px font whose text is 150 wide in a width of 100 becomes 13 px, the
        // fraction being cut off. The floor of 1 keeps the size valid when the width is close to
        // nothing.
        if (font.pixelSize() > 0) {
            font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * width / natural)));
        } else {
            font.setPointSizeF(std::max(1.0, font.pointSizeF() * width / natural));
        }
    }
    return font;
}

// Tells a screen reader when a tab becomes chosen or stops being chosen.
void select(SelectionFade& fade, QAbstractButton* button, bool selected) {
    // Read before setSelected changes it; setting the same choice again must not be announced.
    bool was = fade.selected();
    fade.setSelected(selected);
    if (was != selected) {
        announceChoiceChanged(button, QAccessible::PageTab);
    }
}

}  // namespace

SelectionFade::SelectionFade(QWidget* target) : QObject(target), target(target) {
    animation.setDuration(fadeMilliseconds);
    animation.setEasingCurve(QEasingCurve::OutCubic);
    // Each step of the animation stores the value that paintEvent will read and asks for a
    // repaint; nothing is drawn from here.
    connect(&animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        current = value.toReal();
        this->target->update();
    });
}

void SelectionFade::setSelected(bool selected) {
    // Nothing to animate when the state is already the wanted one and at rest; the value is set to
    // its end all the same.
    if (selected == wanted && animation.state() != QAbstractAnimation::Running) {
        current = selected ? 1 : 0;
        return;
    }
    wanted = selected;
    // Stopped before the hidden case returns too, otherwise a running fade would go on and
    // overwrite the final value set there.
    animation.stop();
    // A widget not on screen takes the end value at once, so it appears in its final colours
    // instead of fading in when shown.
    if (!target->isVisible()) {
        current = selected ? 1 : 0;
        target->update();
        return;
    }
    animation.setStartValue(current);
    animation.setEndValue(selected ? 1.0 : 0.0);
    animation.start();
}

HomeTopTab::HomeTopTab(QWidget* parent) : QAbstractButton(parent), fade(this) {
    installHomeAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // 54 for the tab and 4 of ring room above and below make 62; paintEvent takes the same room
    // off again.
    setFixedHeight(tabHeight + 2 * ringRoom);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void HomeTopTab::setSelected(bool selected) {
    select(fade, this, selected);
}

void HomeTopTab::keyPressEvent(QKeyEvent* event) {
    // The base class still gets the keys not handled here, which keeps Space working as a press.
    if (!pressOnEnter(this, event)) {
        QAbstractButton::keyPressEvent(event);
    }
}

QSize HomeTopTab::sizeHint() const {
    return {120 + 2 * ringRoom, tabHeight + 2 * ringRoom};
}

void HomeTopTab::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    qreal on = fade.value();
    QRectF tab = QRectF(rect()).adjusted(ringRoom, ringRoom, -ringRoom, -ringRoom);
    // Half a pixel inwards, so that the 1 px border covers whole pixels instead of being smeared
    // over two.
    QRectF box = tab.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(blend(paleBorder, accent, on), 1));
    painter.setBrush(blend(pale, accent, on));
    painter.drawRoundedRect(box, tabRadius, tabRadius);
    if (ui::showsFocusRing(this)) {
        // The ring's radius grows by the room between it and the tab, 18 + 4, to keep its corners
        // parallel to the tab's.
        ui::drawFocusRing(painter, QRectF(rect()), tabRadius + ringRoom);
    }
    QRectF label = box.adjusted(12, 0, -12, 0);
    painter.setFont(fitted(ui::font(20, 500), text(), label.width()));
    painter.setPen(blend(paleInk, ui::palette::white, on));
    painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, text());
}

HomeTopTabs::HomeTopTabs(QWidget* parent)
    : QWidget(parent), tabs{new HomeTopTab(this), new HomeTopTab(this)} {
    tabs[0]->setObjectName(QStringLiteral("feedTab"));
    tabs[1]->setObjectName(QStringLiteral("calendarTab"));
    auto* row = new QHBoxLayout(this);
    // The tabs stand 16 from the sides, 28 below the top and 10 apart; the ring's room is in them.
    row->setContentsMargins(16 - ringRoom, 28 - ringRoom, 16 - ringRoom, 18 - ringRoom);
    // Neighbouring tabs each bring 4 of ring room to the gap, so a spacing of 2 shows as 10
    // between the fills.
    row->setSpacing(10 - 2 * ringRoom);
    // The index is the view number that viewChosen emits and setView expects: 0 for the feed, 1
    // for the calendar.
    for (int view = 0; view < 2; ++view) {
        row->addWidget(tabs[static_cast<size_t>(view)], 1);
        connect(tabs[static_cast<size_t>(view)], &QAbstractButton::clicked, this,
                [this, view] { emit viewChosen(view); });
    }
    retranslate();
}

// Any number other than 0 and 1 leaves both tabs unselected.
void HomeTopTabs::setView(int view) {
    tabs[0]->setSelected(view == 0);
    tabs[1]->setSelected(view == 1);
}

void HomeTopTabs::retranslate() {
    tabs[0]->setText(ui::text("FEED"));
    tabs[1]->setText(ui::text("CALENDAR"));
}

BottomBarEntry::BottomBarEntry(QString iconName, QWidget* parent)
    : QAbstractButton(parent), iconName(std::move(iconName)), fade(this) {
    installHomeAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BottomBarEntry::setSelected(bool selected) {
    select(fade, this, selected);
}

void BottomBarEntry::keyPressEvent(QKeyEvent* event) {
    if (!pressOnEnter(this, event)) {
        QAbstractButton::keyPressEvent(event);
    }
}

QSize BottomBarEntry::sizeHint() const {
    return {80, HomeBottomBar::barHeight};
}

void BottomBarEntry::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // 11.5 px: pixel sizes are whole numbers, so it is set as the matching point size.
    QFont labelFont = ui::font(entryText);
    // At 96 dpi this is 11.5 * 72 / 96 = 8.625 points. The font now has a point size, so fitted()
    // shrinks it through its point branch.
    labelFont.setPointSizeF(entryText * 72.0 / logicalDpiY());
    qreal line = QFontMetricsF(labelFont).height();
    // The box follows the font's line height: the fixed parts add up to 44, so a line of 14 makes
    // it 58 high.
    qreal boxHeight = entryPadTop + entryIcon + entryGap + line + entryPadBottom;
    // Centred in the bar, but not nearer than 7 to its top edge when the text is tall.
    qreal top = std::max<qreal>(entryMargin, (height() - boxHeight) / 2);
    QRectF box(0, top, width(), boxHeight);

    qreal on = fade.value();
    if (on > 0) {
        QColor fill = ui::color(pale);
        // The fill fades by its opacity over the bar's white, so at 0 there is nothing to draw and
        // the block is skipped.
        fill.setAlphaF(static_cast<float>(on));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, entryRadius, entryRadius);
    }
    if (ui::showsFocusRing(this)) {
        ui::drawFocusRing(painter, box, entryRadius);
    }
    QRectF icon(box.center().x() - entryIcon / 2.0, box.top() + entryPadTop, entryIcon, entryIcon);
    // Without an icon name the entry paints the sleeping person, at its own design size and
    // centred on the icon's square rather than stretched to it.
    if (iconName.isEmpty()) {
        QSizeF size = SleepingPersonIconPainter::designSize;
        QRectF drawing(QPointF(0, 0), size);
        drawing.moveCenter(icon.center());
        person.paint(painter, drawing, SleepingPersonIconPainter{ui::color(accent)});
    } else {
        ui::Icons::draw(painter, icon, iconName, ui::color(accent));
    }
    QRectF label(box.left() + entryPadX, icon.bottom() + entryGap, box.width() - 2 * entryPadX,
                 line);
    painter.setFont(fitted(labelFont, text(), label.width()));
    // On the chosen entry's pale fill the label darkens with the fill, to stay readable.
    painter.setPen(blend(accent, paleInk, on));
    painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, text());
}

HomeBottomBar::HomeBottomBar(QWidget* parent)
    : QWidget(parent),
      entries{new BottomBarEntry(QString(), this),
              new BottomBarEntry(QStringLiteral("picture_as_pdf"), this),
              new BottomBarEntry(QStringLiteral("bar_chart"), this),
              new BottomBarEntry(QStringLiteral("person_outline"), this), nullptr},
      middle(new QWidget(this)) {
    setObjectName(QStringLiteral("bottomBar"));
    setFixedHeight(barHeight);
    // Created here and not in the initialiser list with the others, because its parent is
    // `middle`, which has to exist first.
    entries[info] = new BottomBarEntry(QStringLiteral("info_outline"), middle);
    static constexpr std::array<const char*, 5> names = {"bottomDiary", "bottomPdf", "bottomCharts",
                                                         "bottomProfile", "bottomInfo"};
    // The index is the tab number that tabChosen emits. The names and the entries' initialisers
    // must therefore keep the order of the tab constants used as indexes here.
    for (int tab = 0; tab < 5; ++tab) {
        entries[static_cast<size_t>(tab)]->setObjectName(
            QString::fromLatin1(names[static_cast<size_t>(tab)]));
        connect(entries[static_cast<size_t>(tab)], &QAbstractButton::clicked, this,
                [this, tab] { emit tabChosen(tab); });
    }
    auto* inMiddle = new QHBoxLayout(middle);
    inMiddle->setContentsMargins(0, 0, 0, 0);
    inMiddle->addWidget(entries[info]);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(0);
    // The order on screen differs from the tab numbers: the info entry is the last by number but
    // stands in the third of five equal slots.
    for (QWidget* slot : std::array<QWidget*, 5>{entries[diary], entries[pdf], middle,
                                                 entries[charts], entries[profile]}) {
        row->addWidget(slot, 1);
    }
    retranslate();
    // Chosen before the bar is shown, so the first tab appears selected without a fade and the
    // info entry starts hidden.
    setTab(diary);
}

void HomeBottomBar::setTab(int tab) {
    for (int each = 0; each < 5; ++each) {
        entries[static_cast<size_t>(each)]->setSelected(each == tab);
    }
    // The entry is hidden, not its slot: `middle` stays in the row with its stretch, and the other
    // four entries keep their places. A number outside 0 to 4 selects nothing but shows this
    // entry.
    entries[info]->setVisible(tab != diary);
}

void HomeBottomBar::retranslate() {
    entries[diary]->setText(ui::text("DIARY"));
    entries[pdf]->setText(QStringLiteral("PDF"));
    entries[charts]->setText(ui::text("CHARTS"));
    entries[profile]->setText(ui::text("PROFILE"));
    entries[info]->setText(QStringLiteral("Info"));
}

void HomeBottomBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ui::color(ui::palette::white));
}

namespace {

// The round button's shadow, behind it; clicks pass through to whatever lies below.
class RoundButtonHalo : public QWidget {
  public:
    explicit RoundButtonHalo(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    // The circle's box in this widget's coordinates.
    QRectF circle;

  protected:
    void paintEvent(QPaintEvent*) override {
        // The circle is empty until place() has set it.
        if (circle.isEmpty()) {
            return;
        }
        qreal ratio = devicePixelRatioF();
        // The shadow image is kept between repaints and made anew when the circle's size or the
        // screen's pixel ratio changes, as on a move to another monitor.
        if (shadow.image.isNull() || madeFor != circle.size() || madeAt != ratio) {
            shadow = ui::SoftShadow::make(circle.size(), circle.width() / 2, roundShadowBlur,
                                          ui::color(roundShadow), ratio);
            madeFor = circle.size();
            madeAt = ratio;
        }
        QPainter painter(this);
        // The image reaches beyond the circle by its offset, so its origin is moved back by that
        // much, and then 5 down for the drop.
        painter.drawImage(circle.topLeft() + QPointF(0, roundShadowDrop) - shadow.offset(),
                          shadow.image);
    }

  private:
    ui::SoftShadow shadow;
    QSizeF madeFor;
    qreal madeAt = 0;
};

}  // namespace

// The halo is a sibling of the button, a child of the same parent. As a child of the button it
// would be painted over it and clipped to its box. Being a sibling, it does not follow the button
// by itself: place() and setVisible() have to move, show and hide it.
HomeRoundButton::HomeRoundButton(QWidget* parent)
    : QAbstractButton(parent), halo(new RoundButtonHalo(parent)) {
    setObjectName(QStringLiteral("roundButton"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    retranslate();
}

// Takes the centre in the parent's coordinates and the diameter of the green disc without the
// ring's room. A diameter of 60 around (100, 100) puts the disc at 70 to 130 and the widget at 66,
// 66 with a size of 68.
void HomeRoundButton::place(QPointF centre, qreal diameter) {
    QRectF circle(0, 0, diameter, diameter);
    circle.moveCenter(centre);
    setGeometry(circle.toAlignedRect().adjusted(-ringRoom, -ringRoom, ringRoom, ringRoom));
    // Room for the shadow on each side, since a widget cannot paint outside its box: (12 * 0.57735
    // + 0.5) * 3 + 5 is about 27.3, rounded up to 28.
    int pad = static_cast<int>(std::ceil((roundShadowBlur * 0.57735 + 0.5) * 3 + roundShadowDrop));
    QRect around = circle.toAlignedRect().adjusted(-pad, -pad, pad, pad);
    auto* shadow = static_cast<RoundButtonHalo*>(halo);
    shadow->setGeometry(around);
    // From the parent's coordinates to the halo's own, which its paintEvent uses.
    shadow->circle = circle.translated(-QPointF(around.topLeft()));
    // Works between siblings only, and keeps the shadow from covering the button.
    halo->stackUnder(this);
    halo->update();
}

void HomeRoundButton::setEditing(bool edit, const QString& day) {
    // Setting the same state again changes no accessible text and causes no repaint.
    if (editing != edit || dayText != day) {
        editing = edit;
        dayText = day;
        retranslate();
        update();
    }
}

void HomeRoundButton::retranslate() {
    setToolTip(editing ? ui::text("EDIT_ENTRY") : ui::text("ADD_ENTRY"));
    setAccessibleName(toolTip());
    // Set, not left to the tool tip: a reader is told when it changes, and never keeps the
    // other name as the description.
    setAccessibleDescription(dayText);
}

// Qt's show() and hide() come through this virtual method as well, so the shadow never stays
// behind without its button.
void HomeRoundButton::setVisible(bool visible) {
    QAbstractButton::setVisible(visible);
    halo->setVisible(visible);
}

void HomeRoundButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF circle = QRectF(rect()).adjusted(ringRoom, ringRoom, -ringRoom, -ringRoom);
    painter.setPen(Qt::NoPen);
    // Pressing repaints the button through the base class, so the darker green needs no handling
    // of its own.
    painter.setBrush(ui::color(isDown() ? ui::palette::greenPressed : accent));
    painter.drawEllipse(circle);
    if (ui::showsFocusRing(this)) {
        ui::drawFocusRingEllipse(painter, QRectF(rect()));
    }
    int glyph = editing ? 36 : 42;
    QRectF box(0, 0, glyph, glyph);
    box.moveCenter(circle.center());
    ui::Icons::draw(painter, box, editing ? QStringLiteral("edit") : QStringLiteral("add"),
                    ui::color(ui::palette::white));
}

void HomeRoundButton::keyPressEvent(QKeyEvent* event) {
    if (!pressOnEnter(this, event)) {
        QAbstractButton::keyPressEvent(event);
    }
}

// Limits mouse presses to the disc, leaving out the box's corners and the ring's room. At a width
// of 68 the radius is 30: a point 29 left of and 29 above the centre gives 1682, more than 900,
// and misses. Comparing squares avoids a root.
bool HomeRoundButton::hitButton(const QPoint& pos) const {
    QPointF offset = QPointF(pos) - QRectF(rect()).center();
    qreal radius = width() / 2.0 - ringRoom;
    return offset.x() * offset.x() + offset.y() * offset.y() <= radius * radius;
}

}  // namespace velmoria
