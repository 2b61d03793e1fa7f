/*
 * Builds a scrolling column of explanatory cards and fills in their texts separately from their
 * construction. topicList drives the construction: each entry becomes an InfoCard, and the entry
 * without a body key gets the two-part how-to layout and is followed by the KeysCard. The
 * constructors only make empty labels; InfoScreen::retranslate then goes through the heading and
 * the cards and sets every text, so it has to run once at the end of construction and can run
 * again whenever the texts change.
 */
#include "app/profile/info_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <numbers>

#include "app/ui/card_page.h"
#include "app/ui/palette.h"
#include "app/ui/shadow_card.h"
#include "app/ui/style.h"

namespace velmoria {

namespace {

using ui::palette::ink;
constexpr ui::Colour bodyInk = ui::palette::profile::infoBody;
constexpr ui::Colour howColor = ui::palette::profile::howIcon;
constexpr ui::Colour noteInk = ui::palette::profile::infoNote;

// The order here is the order on the page. One entry has to lack a body key: InfoScreen makes the
// keys card at that entry, and its retranslate uses the keys card without a null test.
constexpr std::array<InfoTopic, 7> topicList = {{
    {"INFO_CBT_TITLE", "INFO_CBT_BODY", "psychology", ui::palette::blue},
    {"INFO_PURPOSE_TITLE", "INFO_PURPOSE_BODY", "nights_stay", ui::palette::green},
    {"INFO_HOW_TITLE", nullptr, "edit_note", howColor},
    {"INFO_CHARTS_TITLE", "INFO_CHARTS_BODY", "show_chart", ui::palette::profile::chartsIcon},
    {"INFO_PRIVACY_TITLE", "INFO_PRIVACY_BODY", "shield", ui::palette::teal},
    {"INFO_RULES_TITLE", "INFO_RULES_BODY", "fact_check", ui::palette::profile::rulesIcon},
    {"INFO_DEV_TITLE", "INFO_DEV_BODY", "favorite_border", ui::palette::profile::developerIcon},
}};

// The keys of the whole window, each with what it does. Key names are the keyboard's own, but
// for the space bar, which the catalogue names in each language (%1).
struct KeyRow {
    const char* keys;
    const char* actionKey;
};

// KeysCard makes one pair of labels for each row and later finds the texts again by index. The
// arrows are not Latin-1, so the key names are read as UTF-8.
constexpr std::array<KeyRow, 6> keyRows = {{
    {"Tab / Shift+Tab", "INFO_KEYS_TAB_ACTION"},
    {"← → ↑ ↓", "INFO_KEYS_ARROWS_ACTION"},
    {"Enter / %1", "INFO_KEYS_PRESS_ACTION"},
    {"Esc", "INFO_KEYS_ESCAPE_ACTION"},
    {"Ctrl+N", "INFO_KEYS_NEW_ACTION"},
    {"Ctrl+Q", "INFO_KEYS_QUIT_ACTION"},
}};

constexpr ui::Colour keysColor = ui::palette::profile::keysIcon;

QLabel* textLabel(QWidget* parent, qreal size, int weight, ui::Colour argb) {
    auto* label = new QLabel(parent);
    label->setFont(ui::font(size, weight));
    ui::setTextColor(label, argb);
    label->setWordWrap(true);
    // The catalogue's line breaks are kept as they are.
    label->setTextFormat(Qt::PlainText);
    // Leading alignment is mirrored with the layout direction, so a right-to-left text starts at
    // the right edge.
    label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    return label;
}

// The column of an information card, headed by its tinted symbol and its title (left for the
// caller to fill).
QVBoxLayout* headedColumn(QWidget* card, const QString& symbol, ui::Colour tint, QLabel*& title) {
    // Giving the card as parent installs the layout on it, so what callers add to the returned
    // column is laid out inside the card.
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 18);
    column->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(ui::tintedTile(symbol, tint, card), 0, Qt::AlignTop);
    title = textLabel(card, 17, 700, ink);
    title->setObjectName(QStringLiteral("infoTitle"));
    // Replaces the top alignment from textLabel. A title of one line is centred in the 42 pixels
    // set below, while a longer one grows downwards and the symbol stays at the top.
    title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    title->setMinimumHeight(42);
    top->addWidget(title, 1);
    column->addLayout(top);
    return column;
}

// A sun half risen over the horizon, with rays: drawn in outline for the morning and filled for
// the evening.
class HorizonSun : public QWidget {
  public:
    HorizonSun(bool filled, QWidget* parent) : QWidget(parent), filled(filled) {
        // The coordinates in paintEvent are written for this fixed box and do not scale.
        setFixedSize(24, 24);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Hides the palette's text ink inside this method: outline, filling and rays all take the
        // colour of the how-to symbol.
        const QColor ink = ui::color(howColor);
        QPen pen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        // With radius 5.5 the half disc reaches from x 6.5 to 17.5, its flat base lies at y 16 and
        // its top at y 10.5.
        const QPointF centre(12, 16);
        const qreal radius = 5.5;
        QPainterPath half;
        half.moveTo(centre.x() - radius, centre.y());
        // Qt counts arc angles counter-clockwise from three o'clock. Starting at 180 continues
        // from the point moved to above, and the sweep of -180 runs over the top to the right end;
        // closing the path then adds the flat base.
        half.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 180,
                   -180);
        half.closeSubpath();
        painter.setBrush(filled ? QBrush(ink) : QBrush(Qt::NoBrush));
        painter.drawPath(half);
        for (int ray = 0; ray < 5; ++ray) {
            // Gives 30, 60, 90, 120 and 150 degrees, leaving out the two directions along the
            // base. The sine is negated because y grows downwards: ray 2 points straight up and
            // runs from (12, 8) to (12, 5.5).
            const qreal angle = std::numbers::pi * (ray + 1) / 6;
            const QPointF direction(std::cos(angle), -std::sin(angle));
            painter.drawLine(centre + direction * (radius + 2.5),
                             centre + direction * (radius + 5));
        }
        // The horizon lies 3.5 below the base of the half disc, so the two lines stay apart.
        painter.drawLine(QPointF(2, 19.5), QPointF(22, 19.5));
    }

  private:
    bool filled;
};

}  // namespace

namespace info_detail {

// A white card with a tinted tile holding the topic's symbol, the title beside it and the
// content below.
class InfoCard : public ui::ShadowCard {
  public:
    InfoCard(int index, const InfoTopic& topic, QWidget* parent)
        : ui::ShadowCard(parent), topic(topic) {
        setObjectName(QStringLiteral("infoCard%1").arg(index));
        column = headedColumn(this, QString::fromLatin1(topic.symbol), topic.color, title);
        // The missing key, not the index, selects the how-to layout. body stays null in that case,
        // and retranslate tells the two kinds of card apart by it.
        if (topic.bodyKey != nullptr) {
            body = textLabel(this, 15, 400, bodyInk);
            body->setObjectName(QStringLiteral("infoBody"));
            column->addWidget(body);
        } else {
            addHowTo();
        }
    }

    // The early return matters: in a card with a body the five how-to labels are null and must not
    // be reached.
    void retranslate() {
        title->setText(ui::text(topic.titleKey));
        if (body != nullptr) {
            body->setText(ui::text(topic.bodyKey));
            return;
        }
        morningTitle->setText(ui::text("INFO_MORNING_TITLE"));
        morningBody->setText(ui::text("INFO_MORNING_BODY"));
        eveningTitle->setText(ui::text("INFO_EVENING_TITLE"));
        eveningBody->setText(ui::text("INFO_EVENING_BODY"));
        note->setText(ui::text("INFO_HOW_NOTE"));
    }

  private:
    // Two subheadings with their texts, then the note.
    void addHowTo() {
        // Makes one heading row and the text under it, and hands both labels back through the
        // pointer references, so the morning and evening parts cannot drift apart in style. Only
        // the heading gets an object name.
        auto subheading = [this](bool filled, QLabel*& heading, QLabel*& text, const char* name) {
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            row->addWidget(new HorizonSun(filled, this), 0, Qt::AlignVCenter);
            heading = textLabel(this, 15, 700, ink);
            heading->setObjectName(QString::fromLatin1(name));
            heading->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
            row->addWidget(heading, 1);
            column->addLayout(row);
            text = textLabel(this, 15, 400, bodyInk);
            column->addWidget(text);
        };
        subheading(false, morningTitle, morningBody, "infoMorning");
        column->addSpacing(2);
        subheading(true, eveningTitle, eveningBody, "infoEvening");
        note = textLabel(this, 13, 400, noteInk);
        note->setObjectName(QStringLiteral("infoNote"));
        column->addSpacing(2);
        column->addWidget(note);
    }

    // A copy of the entry, whose pointers still lead to string literals and so stay valid for the
    // whole run.
    InfoTopic topic;
    // Set in the constructor before addHowTo, which appends to it.
    QVBoxLayout* column;
    QLabel* title;
    // Null only in the how-to card; the five labels below are null in the other cards.
    QLabel* body = nullptr;
    QLabel* morningTitle = nullptr;
    QLabel* morningBody = nullptr;
    QLabel* eveningTitle = nullptr;
    QLabel* eveningBody = nullptr;
    QLabel* note = nullptr;
};

// The keyboard: a short line, then each key beside what it does.
class KeysCard : public ui::ShadowCard {
  public:
    explicit KeysCard(QWidget* parent) : ui::ShadowCard(parent) {
        setObjectName(QStringLiteral("infoKeys"));
        QVBoxLayout* column = headedColumn(this, QStringLiteral("keyboard"), keysColor, title);
        intro = textLabel(this, 15, 400, bodyInk);
        intro->setObjectName(QStringLiteral("infoBody"));
        column->addWidget(intro);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(14);
        grid->setVerticalSpacing(10);
        // Spare width goes to the actions, so the key column stays as narrow as its longest entry.
        grid->setColumnStretch(1, 1);
        for (int row = 0; row < static_cast<int>(keyRows.size()); ++row) {
            QLabel* keys = textLabel(this, 15, 700, ink);
            keys->setObjectName(QStringLiteral("infoKeys%1").arg(row));
            // A key combination is kept on one line, unlike the other texts made by textLabel.
            keys->setWordWrap(false);
            QLabel* action = textLabel(this, 15, 400, bodyInk);
            action->setObjectName(QStringLiteral("infoKeysAction%1").arg(row));
            grid->addWidget(keys, row, 0, Qt::AlignLeading | Qt::AlignTop);
            grid->addWidget(action, row, 1);
            // Added in the order of keyRows, since retranslate matches labels to texts by index
            // alone.
            rows.emplace_back(keys, action);
        }
        column->addLayout(grid);
    }

    void retranslate() {
        title->setText(ui::text("INFO_KEYS_TITLE"));
        intro->setText(ui::text("INFO_KEYS_BODY"));
        for (size_t i = 0; i < rows.size(); ++i) {
            // Key names and arrows keep their order in a right-to-left line.
            QString keys = QString::fromUtf8(keyRows[i].keys);
            // QString::arg prints a warning when there is no place marker, so only a row that has
            // one is filled in. If the catalogue names the bar "Space", "Enter / %1" becomes
            // "Enter / Space".
            if (keys.contains(QLatin1String("%1"))) {
                keys = keys.arg(ui::text("INFO_KEYS_SPACE"));
            }
            rows[i].first->setText(ui::leftToRightRun(keys));
            rows[i].second->setText(ui::text(keyRows[i].actionKey));
        }
    }

  private:
    QLabel* title;
    QLabel* intro;
    std::vector<std::pair<QLabel*, QLabel*>> rows;
};

}  // namespace info_detail

using info_detail::InfoCard;
using info_detail::KeysCard;

InfoScreen::InfoScreen(QWidget* parent) : ui::Screen(parent) {
    setObjectName(QStringLiteral("infoScreen"));
    ui::CardColumn page = ui::cardColumn(this);
    page.scroller->setObjectName(QStringLiteral("infoScroll"));
    ui::readByKeyboard(page);
    scroller = page.scroller;
    heading = ui::pageHeading(page, QStringLiteral("info_outline"));
    int index = 0;
    for (const InfoTopic& topic : topics()) {
        // Numbered from 0 in the order of topicList. The page content is the Qt parent and deletes
        // the card, so the vector holds plain pointers.
        auto* card = new InfoCard(index++, topic, page.content);
        cards.push_back(card);
        page.column->addWidget(card);
        if (topic.bodyKey == nullptr) {
            // How to use the window without a mouse follows how to fill in the diary.
            keys = new KeysCard(page.content);
            page.column->addWidget(keys);
        }
    }
    // Takes up the height left over, so a tall window does not stretch the cards apart.
    page.column->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page.scroller);
    // Has to come last, as it uses the heading, the scroller, the cards and the keys card, all
    // made above.
    retranslate();
}

std::span<const InfoTopic> InfoScreen::topics() {
    return topicList;
}

void InfoScreen::retranslate() {
    heading->setText(ui::text("INFO_TITLE"));
    // Reads the heading back, so the heading's text must be set before this.
    scroller->setAccessibleName(heading->text());
    for (InfoCard* card : cards) {
        card->retranslate();
    }
    keys->retranslate();
}

}  // namespace velmoria
