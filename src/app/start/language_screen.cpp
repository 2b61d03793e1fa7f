/*
 * Shows the page where the interface language is chosen and leads on to the home screen.
 * LanguageScreen puts one content widget in a scroll area and sizes it by hand; the content paints
 * logo and texts and places the buttons, both at fractions of its own height. A click runs the
 * button's callback into selectLanguage(), which stores the choice first and changes screens only
 * if that succeeded.
 */
#include "app/start/language_screen.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <array>

#include "app/home/home_screen.h"
#include "app/ui/accessibility.h"
#include "app/ui/assets.h"
#include "app/ui/focus_ring.h"
#include "app/ui/input_guard.h"
#include "app/ui/navigator.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "app/ui/toast.h"
#include "core/storage/app_settings.h"

namespace velmoria {

namespace {

using ui::palette::green;
using ui::palette::ink;
// Also the width of the blank opposite the flag, which keeps the label centred.
constexpr int flagSize = 52;

// The organisation behind the program, one entry per centred line.
constexpr std::array<const char*, 3> organisationLines = {"QUILORA", "Centre for Cognitive",
                                                          "Behavioural Therapy"};

// The laid-out content: logo and texts are painted; the buttons are children placed here.
class LanguageContent : public QWidget {
  public:
    explicit LanguageContent(QWidget* parent)
        : QWidget(parent), logo(ui::assetPath(QStringLiteral("assets/images/logo.png"))) {
        ui::setBackground(this, ui::palette::white);
        // What is painted, for a reader: the page is the group of the three buttons, named by
        // the request it shows and described by the organisation's lines.
        ui::setAccessibleRole(this, QAccessible::Grouping);
        // The same words are painted in paintEvent(); the two have to change together.
        setAccessibleName(QStringLiteral("Choose your language"));
        QStringList lines;
        for (const char* line : organisationLines) {
            lines << QString::fromUtf8(line);
        }
        setAccessibleDescription(lines.join(QLatin1Char(' ')));
    }

    // The content becomes the button's parent and so owns it; the list only keeps the order from
    // top to bottom. Buttons are placed in resizeEvent(), so they have to be added before the size
    // is set.
    void addButton(LanguageButton* button) {
        button->setParent(this);
        buttons.push_back(button);
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        int width = event->size().width();
        // At a height of 800 the first button starts at 500, below the painted request at 444;
        // each further one follows after a gap of 13.
        int top = qRound(0.625 * event->size().height());
        for (LanguageButton* button : buttons) {
            // A margin of 32 on both sides: a width of 360 leaves 296. Below 64 the width stops at
            // zero instead of going negative.
            button->setGeometry(32, top, std::max(0, width - 64), LanguageButton::buttonHeight);
            top += LanguageButton::buttonHeight + 13;
        }
        QWidget::resizeEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        qreal w = width();
        qreal h = height();
        // Sizes follow the width through this factor, while vertical positions follow the height.
        qreal s = LanguageScreen::scaleFor(w);
        // A logo that did not load is left out, which also avoids dividing by its zero width
        // below.
        if (!logo.isNull()) {
            qreal logoWidth = 222 * s;
            QRectF box((w - logoWidth) / 2, 0.105 * h, logoWidth,
                       logoWidth * logo.height() / logo.width());
            painter.drawPixmap(box, logo, QRectF(logo.rect()));
        }
        painter.setPen(ui::color(ink));
        painter.setFont(ui::font(23 * s, 600));
        // At scale 1 a line is 31.28 high and the three take about 94; at a height of 800 they run
        // from 292 to about 386.
        qreal lineHeight = 23 * s * 1.36;
        qreal top = 0.365 * h;
        for (const char* line : organisationLines) {
            painter.drawText(QRectF(22, top, w - 44, lineHeight), Qt::AlignCenter,
                             QString::fromUtf8(line));
            top += lineHeight;
        }
        // The same English words in every language: nobody has chosen one yet.
        painter.setPen(ui::color(ui::palette::secondaryInk));
        painter.setFont(ui::font(22 * s, 400));
        painter.drawText(QRectF(0, 0.555 * h, w, 22 * s * 1.5), Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("Choose your language"));
    }

  private:
    QPixmap logo;
    std::vector<LanguageButton*> buttons;
};

}  // namespace

// Mouse, keyboard and accessibility presses arrive alike as clicked, so the action needs only this
// one connection.
LanguageButton::LanguageButton(const QString& imageAsset, const QString& label,
                               std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), flag(ui::assetPath(imageAsset)) {
    setText(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the pointer enters or leaves, which the underMouse() test in
    // paintEvent() depends on.
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

QSize LanguageButton::sizeHint() const {
    return {296, buttonHeight};
}

void LanguageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Inset by half the pen's 1.3, so the whole stroke stays inside the widget and is not clipped.
    QRectF outline = QRectF(rect()).adjusted(0.65, 0.65, -0.65, -0.65);
    painter.setPen(QPen(ui::color(green), 1.3));
    painter.setBrush(ui::color(ui::palette::white));
    painter.drawRoundedRect(outline, 19, 19);
    const bool ring = ui::showsFocusRing(this);
    if (isDown() || underMouse() || ring) {
        QColor wash = ui::color(green);
        // Pressed outweighs hover and focus. The wash is painted before flag and label, so it does
        // not tint them.
        wash.setAlphaF(isDown() ? 0.16 : 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(outline, 19, 19);
    }
    if (ring) {
        ui::drawFocusRing(painter, rect(), 19);
    }
    // Row: flag, label centred in what remains, a blank as wide as the flag. It mirrors in
    // right-to-left layouts, like every row of the interface.
    QRectF inner = QRectF(rect()).adjusted(15, 4, -15, -4);
    qreal flagTop = inner.top() + (inner.height() - flagSize) / 2;
    bool rtl = layoutDirection() == Qt::RightToLeft;
    QRectF flagBox(rtl ? inner.right() - flagSize : inner.left(), flagTop, flagSize, flagSize);
    if (!flag.isNull()) {
        painter.drawPixmap(flagBox, flag, QRectF(flag.rect()));
    }
    // At a width of 296 the inner row runs from 15 to 281 and the label from 67 to 229, whose
    // centre, 148, is the button's own.
    QRectF labelBox = inner.adjusted(flagSize, 0, -flagSize, 0);
    painter.setPen(ui::color(ink));
    painter.setFont(ui::spacedFont(23, 600, 1.1));
    painter.drawText(labelBox, Qt::AlignCenter, text());
}

LanguageScreen::LanguageScreen(const AppModels& models, QWidget* parent)
    : ui::Screen(parent), models(models), scroller(new QScrollArea(this)), content(nullptr) {
    setObjectName(QStringLiteral("languageScreen"));
    ui::setBackground(this, ui::palette::white);
    // Has no parent until setWidget() below hands it to the scroll area, which then owns it.
    auto* laidOut = new LanguageContent(nullptr);
    content = laidOut;
    struct Choice {
        const char* name;
        const char* image;
        const char* label;
        AppLanguage language;
    };
    const std::array<Choice, 3> choices = {{
        {"languageHeb", "assets/images/heb.png", "HEB", AppLanguage::heb},
        {"languageEng", "assets/images/eng.png", "ENG", AppLanguage::eng},
        {"languageRus", "assets/images/rus.png", "RUS", AppLanguage::rus},
    }};
    for (const Choice& choice : choices) {
        // A local copy for the callback, which outlives both the loop and the table of choices.
        AppLanguage language = choice.language;
        auto* button =
            new LanguageButton(QString::fromUtf8(choice.image), QString::fromUtf8(choice.label),
                               [this, language] { selectLanguage(language); });
        button->setObjectName(QString::fromUtf8(choice.name));
        // Nobody has chosen a language yet: each button says its language in that language.
        button->setAccessibleName(ui::ownLanguageName(language));
        laidOut->addButton(button);
    }
    scroller->setObjectName(QStringLiteral("languageScroller"));
    // Tab goes from button to button and the page scrolls to each; the page is no stop itself.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // resizeEvent() decides the content's size, so the scroll area must not.
    scroller->setWidgetResizable(false);
    scroller->setWidget(content);
    // Found by the object name given in the loop above, so this has to come after the buttons are
    // added and has to match that name.
    setFocusProxy(content->findChild<LanguageButton*>(QStringLiteral("languageHeb")));
}

// 360 wide is scale 1 and 400 about 1.11; the limits take hold below about 310 and above about
// 425.
qreal LanguageScreen::scaleFor(qreal width) {
    return std::clamp(width / 360.0, 0.86, 1.18);
}

void LanguageScreen::resizeEvent(QResizeEvent* event) {
    scroller->setGeometry(rect());
    int height = event->size().height();
    int width = event->size().width();
    if (height < minLayoutHeight) {
        // A page lower than the minimum will scroll, so the bar's width is taken off beforehand;
        // otherwise the bar would cover part of the content, and there is no horizontal scrolling
        // to reach it.
        width -= scroller->verticalScrollBar()->sizeHint().width();
    }
    content->setFixedSize(std::max(0, width), std::max(height, minLayoutHeight));
    ui::Screen::resizeEvent(event);
}

// Stores the choice before leaving the page: if that throws, the page stays and the user can try
// again.
void LanguageScreen::selectLanguage(AppLanguage language) {
    try {
        AppSettings::setLanguage(language);
    } catch (const std::exception&) {
        if (isCurrent()) {
            ui::Toast::show(this, ui::text("SAVE_ERROR"));
        }
        return;
    }
    // Only the screen on show may navigate, so a late click on a page already left does not
    // replace another screen.
    if (isCurrent()) {
        navigator()->replace(new HomeScreen(models));
    }
}

}  // namespace velmoria
