/*
 * Builds a scrolling column with one card per entry of a fixed list and opens a chat address when
 * a card's button is clicked. The constructor creates the cards, connects each button to
 * openWhatsApp with its own phone number and ends with retranslate, because a fresh card has no
 * name, description or button text yet. A click goes through chatUrl, which reduces the displayed
 * number to its digits, and on to the opener; a failed opening comes back as a toast on this
 * screen.
 */
#include "app/profile/therapists_screen.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "app/ui/assets.h"
#include "app/ui/card_page.h"
#include "app/ui/focus_ring.h"
#include "app/ui/guard.h"
#include "app/ui/icons.h"
#include "app/ui/palette.h"
#include "app/ui/seams.h"
#include "app/ui/shadow_card.h"
#include "app/ui/style.h"
#include "app/ui/title_bar.h"
#include "app/ui/toast.h"

namespace velmoria {

namespace {

using ui::palette::ink;
constexpr ui::Colour grey = ui::palette::greyInk;
constexpr int pictureSize = 80;

// Placeholders in the Israeli format; a clinic puts its own numbers here.
constexpr std::array<Therapist, 2> therapistList = {{
    {"THERAPIST_TOVRE", "assets/images/TOVRE.png", "+972 50-000-0001"},
    {"THERAPIST_ELSU", "assets/images/ELSU.png", "+972 50-000-0002"},
}};

// The picture cut to a circle over light grey, sharp on dense screens.
QPixmap roundPicture(const QString& asset, qreal ratio) {
    // The bitmap is made in device pixels: at a ratio of 1.5 it is 120 pixels wide and still fills
    // the 80 logical pixels of its label.
    const int device = qRound(pictureSize * ratio);
    QPixmap result(device, device);
    // A new QPixmap starts with undefined contents, so without this the corners outside the circle
    // could show anything.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, device, device));
    // Painted before the picture, so the circle stays visible when the asset can't be loaded or
    // has transparent parts.
    painter.fillPath(circle, ui::color(ui::palette::profile::avatarFill));
    painter.setClipPath(circle);
    QPixmap picture(ui::assetPath(asset));
    if (!picture.isNull()) {
        // The whole source is scaled into the square target, so a picture that isn't square is
        // squeezed, not cropped.
        painter.drawPixmap(QRectF(0, 0, device, device), picture, QRectF(picture.rect()));
    }
    painter.end();
    // Set only after painting: with the ratio already in place the painter would count in logical
    // pixels, and the circle drawn at device size would run past the edges.
    result.setDevicePixelRatio(ratio);
    return result;
}

}  // namespace

namespace therapists_detail {

// One therapist's card. The constructor sets what is the same in every language, such as the
// picture and the phone number; the rest waits for retranslate, which has to run once before the
// card is shown. The widgets belong to the card through Qt's parent chain.
class TherapistCard : public ui::ShadowCard {
  public:
    TherapistCard(int index, const Therapist& therapist, QWidget* parent)
        : ui::ShadowCard(parent), therapist(therapist) {
        setObjectName(QStringLiteral("therapistCard%1").arg(index));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(18, 18, 18, 18);
        column->setSpacing(14);

        auto* top = new QHBoxLayout;
        top->setSpacing(16);
        picture = new QLabel(this);
        picture->setFixedSize(pictureSize, pictureSize);
        picture->setPixmap(
            roundPicture(QString::fromLatin1(therapist.picture), devicePixelRatioF()));
        // Pinned to the top, so that a description taller than the picture grows downwards beside
        // it; the stretches around the words centre them when they are shorter.
        top->addWidget(picture, 0, Qt::AlignTop);
        auto* words = new QVBoxLayout;
        words->setSpacing(4);
        name = new QLabel(this);
        name->setFont(ui::font(19, 700));
        ui::setTextColor(name, ink);
        name->setWordWrap(true);
        name->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        description = new QLabel(this);
        description->setFont(ui::font(14));
        ui::setTextColor(description, grey);
        description->setWordWrap(true);
        description->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        words->addStretch(1);
        words->addWidget(name);
        words->addWidget(description);
        words->addStretch(1);
        top->addLayout(words, 1);
        column->addLayout(top);

        // A phone number reads left to right in every language.
        phone =
            new QLabel(QChar(0x2066) + QString::fromUtf8(therapist.phone) + QChar(0x2069), this);
        phone->setObjectName(QStringLiteral("therapistPhone%1").arg(index));
        // The isolate characters around the number keep its groups in order inside right to left
        // text; this sets the direction of the label itself.
        phone->setLayoutDirection(Qt::LeftToRight);
        phone->setFont(ui::font(17, 600));
        ui::setTextColor(phone, ink);
        phone->setAlignment(Qt::AlignCenter);
        phone->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(phone);

        whatsApp = new QPushButton(this);
        whatsApp->setObjectName(QStringLiteral("therapistWhatsApp%1").arg(index));
        whatsApp->setFont(ui::font(16, 600));
        whatsApp->setCursor(Qt::PointingHandCursor);
        whatsApp->setMinimumHeight(48);
        ui::Icons::setIcon(whatsApp, QStringLiteral("chat"), 22, ui::palette::white);
        whatsApp->setIconSize(QSize(22, 22));
        whatsApp->setStyleSheet(
            ui::styleSheet(
                QStringLiteral("QPushButton { background: @messenger; color: @white; border: none; "
                               "border-radius: 14px;"
                               " padding: 0 16px; min-height: 48px; text-align: center; }"
                               "QPushButton:hover { background: @messengerHover; }"
                               "QPushButton:pressed { background: @messengerPressed; }")) +
            ui::focusRingRule(QStringLiteral("QPushButton")));
        column->addWidget(whatsApp);
    }

    void retranslate() {
        // The name comes first because the button's accessible description below is put together
        // from the label's current text.
        name->setText(ui::text(therapist.nameKey));
        description->setText(ui::text("THERAPIST_DESCRIPTION"));
        whatsApp->setText(ui::text("CONTACT_WHATSAPP"));
        // Both cards have the same button: the reader hears whom it writes to.
        whatsApp->setAccessibleDescription(name->text() + QStringLiteral(", ") + phone->text());
    }

    QPushButton* button() const { return whatsApp; }

  private:
    // A copy of the list entry; its pointers refer to string literals, which last as long as the
    // program.
    Therapist therapist;
    QLabel* picture;
    QLabel* name;
    QLabel* description;
    QLabel* phone;
    QPushButton* whatsApp;
};

}  // namespace therapists_detail

using therapists_detail::TherapistCard;

TherapistsScreen::TherapistsScreen(QWidget* parent)
    : ui::Screen(parent), titleBar(new ui::TitleBar(this)) {
    setObjectName(QStringLiteral("therapistsScreen"));
    connect(titleBar, &ui::TitleBar::backRequested, this, [this] { finish(); });
    ui::CardColumn page = ui::cardColumn(this);
    int index = 0;
    for (const Therapist& therapist : therapists()) {
        auto* card = new TherapistCard(index++, therapist, page.content);
        // The number is captured as a QString of its own, so the click needs neither the card nor
        // the loop variable.
        connect(card->button(), &QPushButton::clicked, this,
                [this, phone = QString::fromUtf8(therapist.phone)] { openWhatsApp(phone); });
        // Kept only to reach the cards again in retranslate; the page content owns them as their
        // parent.
        cards.push_back(card);
        page.column->addWidget(card);
    }
    // Takes up the spare height, so a short list stays at the top with its cards unstretched.
    page.column->addStretch(1);
    ui::stackBelowTitleBar(this, titleBar, page.scroller);
    retranslate();
}

// The span points into a constant with static storage, so it stays valid for the whole run.
std::span<const Therapist> TherapistsScreen::therapists() {
    return therapistList;
}

QUrl TherapistsScreen::chatUrl(const QString& phone) {
    QString digits;
    for (QChar c : phone) {
        // Compared with ASCII digits on purpose of the address: digits of other scripts are
        // dropped as well, where QChar::isDigit would let them through.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        }
    }
    return QUrl(QStringLiteral("https://wa.me/") + digits);
}

void TherapistsScreen::openWhatsApp(const QString& phone) {
    // The outcome arrives in the callback; a successful opening shows nothing here.
    ui::UrlOpener::open(this, chatUrl(phone), ui::guard(this, [this](bool opened) {
                            if (!opened) {
                                ui::Toast::show(this, ui::text("CONTACT_ERROR"));
                            }
                        }));
}

void TherapistsScreen::retranslate() {
    titleBar->setTitle(ui::text("PROFILE_CONTACT"));
    for (TherapistCard* card : cards) {
        card->retranslate();
    }
}

}  // namespace velmoria
