/*
 * Shows a column of cards that lead to other pages or to the download address, with a language
 * drop-down below them. LinkCard draws itself and behaves as one button; the screen connects its
 * clicks, and open hands each new page to the navigator found among the parents. Two pieces of
 * state last between events: the tap count with the time of the last tap, which opens the backup
 * page, and busy, which turns away a language choice while an earlier one is being stored. Texts
 * are set in retranslate, the last step of construction.
 */
#include "app/profile/profile_screen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QtGlobal>

#include "app/backup/sleep_backup_screen.h"
#include "app/profile/materials_screen.h"
#include "app/profile/therapists_screen.h"
#include "app/sleep_window/sleep_window_screen.h"
#include "app/sync/lan_sync_screen.h"
#include "app/ui/busy_indicator.h"
#include "app/ui/card_page.h"
#include "app/ui/focus_ring.h"
#include "app/ui/form_controls.h"
#include "app/ui/guard.h"
#include "app/ui/icons.h"
#include "app/ui/input_guard.h"
#include "app/ui/navigator.h"
#include "app/ui/palette.h"
#include "app/ui/seams.h"
#include "app/ui/shadow_card.h"
#include "app/ui/style.h"
#include "app/ui/toast.h"
#include "core/storage/app_settings.h"

namespace velmoria {

namespace {

using ui::palette::green;
using ui::palette::ink;
// Quieter than the other cards, and still 4.7:1 on its grey.
constexpr quint32 mutedInk = ui::palette::profile::mutedInk;
constexpr quint32 mutedFill = ui::palette::profile::mutedFill;

// Three taps open the backup screen when each comes at most this long after the one before.
constexpr auto tapGap = std::chrono::microseconds(2'000'000);

}  // namespace

namespace profile_detail {

// A card that is one button: a tinted icon, a title of at most two lines and, unless muted, a
// chevron at the end. The muted card is flat and grey.
class LinkCard : public QAbstractButton {
  public:
    LinkCard(const char* name, const QString& iconName, quint32 tint, bool muted, QWidget* parent)
        : QAbstractButton(parent), muted(muted) {
        setObjectName(QString::fromLatin1(name));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(this);
        // Measures on a sample of 100 by 100 how far the painted panel is inset from the widget's
        // edges, so that the contents are padded from the panel and not from the edge. If the
        // panel ran from 6 to 94 across, the left margin would be 6 + 14 = 20 and the right one
        // 100 - 94 + 14 = 20.
        QRectF panel = ui::CardPainter::panel(QSize(100, 100));
        row->setContentsMargins(qRound(panel.left()) + 14, qRound(panel.top()) + 12,
                                qRound(100 - panel.right()) + 14,
                                qRound(100 - panel.bottom()) + 12);
        row->setSpacing(14);
        QLabel* tile = ui::tintedTile(iconName, tint, this);
        if (muted) {
            // Drops the style sheet the tile came with, so the symbol stands directly on the
            // card's grey.
            tile->setStyleSheet(QString());
        }
        row->addWidget(tile);
        title = new QLabel(this);
        title->setFont(ui::font(16, muted ? 400 : 600));
        ui::setTextColor(title, muted ? mutedInk : ink);
        title->setWordWrap(true);
        title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        // Room for two lines and 2 pixels more: with a line spacing of 20 that makes 42. Further
        // lines of a longer title are not shown.
        title->setMaximumHeight(2 * title->fontMetrics().lineSpacing() + 2);
        row->addWidget(title, 1);
        if (!muted) {
            chevron = new QLabel(this);
            chevron->setFixedSize(24, 24);
            row->addWidget(chevron);
            pointChevron();
        }
        // Lets the mouse through the labels, so that a press on the symbol or the title reaches
        // the button. This has to follow the making of all the children, since findChildren only
        // returns those that exist already.
        for (QWidget* child : findChildren<QWidget*>()) {
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }

    // The label shows the title. The button's own text is never drawn, as paintEvent leaves it
    // out, but it is kept equal to the title along with the accessible name.
    void setTitle(const QString& text) {
        title->setText(text);
        setText(text);
        setAccessibleName(text);
    }

    // The vertical size policy is fixed, so this height is the one the card gets. It follows the
    // contents but has a floor: a layout that needs 64 gives 78 for an ordinary card and 70 for
    // the muted one.
    QSize sizeHint() const override {
        return {300, qMax(layout()->sizeHint().height(), muted ? 70 : 78)};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QRectF panel = ui::CardPainter::panel(size());
        if (muted) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ui::color(isDown() ? ui::palette::profile::mutedPressed : mutedFill));
            painter.drawRoundedRect(panel, ui::CardPainter::radius, ui::CardPainter::radius);
        } else {
            // Pressed is asked before hovered, because a card held down with the mouse is also
            // under it and would otherwise keep the hover colour.
            card.paint(painter, panel,
                       isDown()       ? ui::palette::profile::cardPressed
                       : underMouse() ? ui::palette::profile::cardHover
                                      : ui::palette::white);
        }
        // Drawn last, so that the fill does not cover it.
        if (ui::showsFocusRing(this)) {
            ui::drawFocusRing(painter, panel, ui::CardPainter::radius);
        }
    }
    void changeEvent(QEvent* event) override {
        QAbstractButton::changeEvent(event);
        // The layout mirrors its items by itself, but the chevron is a picture and has to be
        // exchanged. The muted card has none.
        if (event->type() == QEvent::LayoutDirectionChange && chevron != nullptr) {
            pointChevron();
        }
    }
    void enterEvent(QEnterEvent* event) override {
        // The fill depends on underMouse, so the card is repainted when the pointer comes and
        // again when it goes.
        update();
        QAbstractButton::enterEvent(event);
    }
    // Space clicks every button; Enter and Return click a card too, as its look promises.
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        update();
        QAbstractButton::leaveEvent(event);
    }

  private:
    // The chevron points along the reading direction, towards the page it opens.
    void pointChevron() {
        bool rtl = layoutDirection() == Qt::RightToLeft;
        chevron->setPixmap(ui::Icons::pixmap(
            rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 24,
            ui::color(ui::palette::profile::chevron)));
    }

    bool muted;
    QLabel* title;
    // Null in the muted card. pointChevron does not test for that, so its callers must.
    QLabel* chevron = nullptr;
    ui::CardPainter card;
};

}  // namespace profile_detail

using profile_detail::LinkCard;

ProfileScreen::ProfileScreen(const AppModels& models, QWidget* parent)
    : ui::Screen(parent), models(models) {
    setObjectName(QStringLiteral("profileScreen"));
    ui::CardColumn page = ui::cardColumn(this);
    QWidget* content = page.content;
    QVBoxLayout* column = page.column;
    header = ui::pageHeading(page, QStringLiteral("person_outline"));

    materials = new LinkCard("profileMaterials", QStringLiteral("menu_book"), ui::palette::lavender,
                             false, content);
    contact = new LinkCard("profileContact", QStringLiteral("psychology"), ui::palette::blue, false,
                           content);
    // Made in the order they are shown: Tab follows the order widgets are made in.
    sleepWindow = new LinkCard("profileWindow", QStringLiteral("bedtime"),
                               ui::palette::profile::sleepWindowIcon, false, content);
    sync = new LinkCard("profileSync", QStringLiteral("sync"), green, false, content);
    download =
        new LinkCard("profileDownload", QStringLiteral("shop"), ui::palette::teal, false, content);
    backup =
        new LinkCard("profileBackup", QStringLiteral("import_export"), mutedInk, true, content);
    // The order on the page. Keep it the same as the order of creation above, or Tab would jump
    // between the cards.
    for (LinkCard* card : {materials, contact, sleepWindow, sync, download, backup}) {
        column->addWidget(card);
    }
    // Each click makes a new page without a parent, and open takes charge of it.
    connect(materials, &QAbstractButton::clicked, this, [this] { open(new MaterialsScreen); });
    connect(contact, &QAbstractButton::clicked, this, [this] { open(new TherapistsScreen); });
    // The lambda captures only this, so the member has to be named in full: plain models would
    // mean the constructor's parameter.
    connect(sync, &QAbstractButton::clicked, this,
            [this] { open(new LanSyncScreen(this->models.diary)); });
    connect(sleepWindow, &QAbstractButton::clicked, this, [this] {
        // A changed window judges the nights anew: the model's announcement redraws everything
        // that shows records.
        open(new SleepWindowScreen(this->models.sleepWindow, &this->models.diary));
    });
    connect(download, &QAbstractButton::clicked, this, &ProfileScreen::openDownloadPage);
    connect(backup, &QAbstractButton::clicked, this, &ProfileScreen::openBackupOnTripleTap);

    auto* languageCard = new ui::ShadowCard(content);
    auto* languageColumn = new QVBoxLayout(languageCard);
    languageColumn->setContentsMargins(16, 14, 16, 16);
    languageColumn->setSpacing(10);
    languageTitle = new QLabel(languageCard);
    languageTitle->setFont(ui::font(16, 600));
    ui::setTextColor(languageTitle, ink);
    languageTitle->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    languageColumn->addWidget(languageTitle);
    languageChoice = new ui::ChoiceBox(languageCard);
    languageChoice->setObjectName(QStringLiteral("profileLanguage"));
    // Items are added in the order of languages, so an item's index is also its index in that
    // table. The handler below and showCurrentLanguage both count on it.
    for (AppLanguage language : languages) {
        languageChoice->addItem(ui::ownLanguageName(language));
    }
    // activated is emitted only when the user chooses. With currentIndexChanged, the
    // setCurrentIndex call in showCurrentLanguage would store the language again.
    connect(languageChoice, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(std::size(languages))) {
            language(languages[index]);
        }
    });
    languageColumn->addWidget(languageChoice);
    column->addSpacing(8);
    column->addWidget(languageCard);

    progress = new ui::BusyIndicator(content);
    progress->setObjectName(QStringLiteral("profileBusy"));
    progress->setRunning(false);
    column->addSpacing(8);
    column->addWidget(progress, 0, Qt::AlignHCenter);
    column->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page.scroller);

    // Comes after everything it fills has been made: the header, the cards and the language box.
    retranslate();
}

QUrl ProfileScreen::downloadPageUrl() {
    return QUrl(QStringLiteral("https://play.google.com/store/apps/details?id=quilora.sleepdiary"));
}

void ProfileScreen::openBackupOnTripleTap() {
    const Clock::TimePoint now = Clock::now();
    // The gap is measured from the previous tap, not from the first. Taps at 0, 1.5 and 3 seconds
    // count 1, 2, 3 and open the page; with taps at 0, 1 and 3.5 seconds the last gap is 2.5, so
    // the count starts over and the third tap counts as 1.
    if (!lastTap || now - *lastTap > tapGap) {
        tapCount = 0;
    }
    lastTap = now;
    ++tapCount;
    if (tapCount == 1) {
        // A single click must not look like a card that does nothing.
        ui::Toast::showWhileShown(this, ui::text("BACKUP_TRIPLE_HINT"));
    }
    if (tapCount >= 3) {
        // The series is cleared before the page opens, so a fourth quick click counts as the first
        // of a new series and does not open a second page.
        tapCount = 0;
        lastTap.reset();
        open(new SleepBackupScreen(this->models.diary));
    }
}

void ProfileScreen::openDownloadPage() {
    // Only a failure is reported here; after a successful opening this screen shows nothing more.
    ui::UrlOpener::open(this, downloadPageUrl(), ui::guard(this, [this](bool opened) {
                            if (!opened) {
                                message("LINK_ERROR");
                            }
                        }));
}

// Stores the choice in a later turn of the event loop. busy holds from here until that turn is
// done, and a choice arriving in between is dropped, so two changes never overlap.
void ProfileScreen::language(AppLanguage chosen) {
    if (busy) {
        return;
    }
    setBusy(true);
    // The indicator is drawn before the store is asked.
    QTimer::singleShot(0, this, ui::guard(this, [this, chosen] {
                           // A std::exception from the store becomes a message, so the steps after
                           // it run after a failure too and the box does not stay disabled.
                           try {
                               AppSettings::setLanguage(chosen);
                           } catch (const std::exception&) {
                               message("SAVE_ERROR");
                           }
                           setBusy(false);
                           // Sets the box to the language in force, which may differ from the item
                           // just picked if storing failed.
                           showCurrentLanguage();
                       }));
}

void ProfileScreen::open(ui::Screen* page) {
    // The profile is shown inside the home screen; pages go on the navigator that holds it.
    for (QObject* above = parent(); above != nullptr; above = above->parent()) {
        // The search goes upwards and stops at the nearest navigator.
        if (auto* navigator = qobject_cast<ui::Navigator*>(above)) {
            navigator->push(page);
            return;
        }
    }
    // There is no navigator to take the page, and the page has no parent that would delete it.
    delete page;
}

void ProfileScreen::message(const char* key) {
    ui::Toast::show(this, ui::text(key));
}

// The flag, the box and the indicator change together here; setting busy alone would leave the box
// usable during a change.
void ProfileScreen::setBusy(bool on) {
    busy = on;
    languageChoice->setEnabled(!on);
    progress->setRunning(on);
}

void ProfileScreen::showCurrentLanguage() {
    const AppLanguage current = AppLanguageManager::currentLanguage();
    for (int i = 0; i < static_cast<int>(std::size(languages)); ++i) {
        if (languages[i] == current) {
            // Selecting from code does not emit activated, so this stores nothing. If the current
            // language is not in the table, the selection stays as it was.
            languageChoice->setCurrentIndex(i);
        }
    }
}

void ProfileScreen::hideEvent(QHideEvent* event) {
    // Leaving the tab ends the tap series.
    tapCount = 0;
    lastTap.reset();
    ui::Screen::hideEvent(event);
}

void ProfileScreen::retranslate() {
    header->setText(ui::text("PROFILE"));
    // setTitle renews the accessible name along with the visible title, so the cards need no
    // separate call for it.
    materials->setTitle(ui::text("PROFILE_MATERIALS"));
    contact->setTitle(ui::text("PROFILE_CONTACT"));
    sleepWindow->setTitle(ui::text("WINDOW_TITLE"));
    sync->setTitle(ui::text("SYNC_TITLE"));
    download->setTitle(ui::text("PROFILE_ANDROID_DOWNLOAD"));
    backup->setTitle(ui::text("SLEEP_BACKUP_TITLE"));
    // What the single click's message says, for a reader who hears the card before clicking.
    backup->setAccessibleDescription(ui::text("BACKUP_TRIPLE_HINT"));
    languageTitle->setText(ui::text("PROFILE_LANGUAGE"));
    // Readers on Linux name a drop-down by its current item; what it chooses is said as well.
    languageChoice->setAccessibleName(ui::text("PROFILE_LANGUAGE"));
    languageChoice->setAccessibleDescription(ui::text("PROFILE_LANGUAGE"));
    // The items carry each language's own name and are not renewed; only the selection is brought
    // up to date.
    showCurrentLanguage();
}

}  // namespace velmoria
