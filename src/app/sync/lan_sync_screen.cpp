#include "app/sync/lan_sync_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/models/diary_model.h"
#include "app/sync/lan_sync_service.h"
#include "app/sync/qr_code_view.h"
#include "app/ui/busy_indicator.h"
#include "app/ui/focus_ring.h"
#include "app/ui/icons.h"
#include "app/ui/measure_text.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "app/ui/title_bar.h"
#include "app/ui/wide_button.h"

namespace velmoria {

namespace {

using ui::palette::ink;
constexpr ui::Colour muted = ui::palette::sync::muted;
using ui::palette::green;
constexpr ui::Colour red = ui::palette::sync::error;
constexpr ui::Colour orange = ui::palette::sync::warning;

QLabel* paragraph(QWidget* parent, qreal size, int weight, ui::Colour argb, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setFont(ui::font(size, weight));
    ui::setTextColor(label, argb);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

// A page that scrolls when the window is too short for it, with its column centred.
QScrollArea* scrollingPage(QWidget* content) {
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    // Tab reaches the page's button and the title bar; the page itself is no stop.
    scroller->setFocusPolicy(Qt::NoFocus);
    ui::setBackground(content, ui::palette::white);
    scroller->setWidget(content);
    return scroller;
}

bool startsHeld = false;

}  // namespace

LanSyncScreen::LanSyncScreen(DiaryModel& diary, QWidget* parent)
    : ui::Screen(parent),
      diary(diary),
      titleBar(new ui::TitleBar(this)),
      pages(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("lanSyncScreen"));
    ui::setBackground(this, ui::palette::white);
    connect(titleBar, &ui::TitleBar::backRequested, this, &LanSyncScreen::leave);

    auto* waiting = new QWidget;
    intro = paragraph(waiting, 16, 400, ink, "syncIntro");
    busy = new ui::BusyIndicator(waiting, 44);
    busy->setObjectName(QStringLiteral("syncBusy"));
    qrCode = new QrCodeView(waiting);
    qrCode->setObjectName(QStringLiteral("syncQrCode"));
    instruction = paragraph(waiting, 16, 600, ink, "syncInstruction");
    keepOpen = paragraph(waiting, 13, 400, muted, "syncKeepOpen");
    error = paragraph(waiting, 15, 400, red, "syncError");
    // The user may need to copy the reason into a search or a message to support.
    error->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    error->setCursor(Qt::IBeamCursor);
    ui::ringOverChildren(error, 6);
    auto* column = new QVBoxLayout(waiting);
    column->setContentsMargins(22, 20, 22, 24);
    column->setSpacing(18);
    column->addStretch(1);
    column->addWidget(intro);
    column->addWidget(busy, 0, Qt::AlignHCenter);
    column->addWidget(qrCode, 0, Qt::AlignHCenter);
    column->addWidget(instruction);
    column->addWidget(keepOpen);
    column->addWidget(error);
    column->addStretch(1);
    pages->addWidget(scrollingPage(waiting));

    auto* done = new QWidget;
    QLabel* check = ui::Icons::label(QStringLiteral("check_circle"), 96, green, done);
    check->setObjectName(QStringLiteral("syncDoneIcon"));
    doneTitle = paragraph(done, 22, 600, ink, "syncDoneTitle");
    computerAdded = paragraph(done, 17, 400, ink, "syncComputerAdded");
    phoneAdded = paragraph(done, 17, 400, ink, "syncPhoneAdded");
    conflicts = paragraph(done, 17, 600, orange, "syncConflicts");
    conflictsNote = paragraph(done, 14, 400, muted, "syncConflictsNote");
    closeButton = ui::wideButton(QString(), true, done);
    closeButton->setObjectName(QStringLiteral("syncCloseButton"));
    connect(closeButton, &QPushButton::clicked, this, &LanSyncScreen::leave);
    auto* result = new QVBoxLayout(done);
    result->setContentsMargins(32, 24, 32, 32);
    result->setSpacing(12);
    result->addStretch(1);
    result->addWidget(check, 0, Qt::AlignHCenter);
    result->addSpacing(6);
    result->addWidget(doneTitle);
    result->addSpacing(8);
    result->addWidget(computerAdded);
    result->addWidget(phoneAdded);
    result->addWidget(conflicts);
    result->addWidget(conflictsNote);
    result->addSpacing(22);
    result->addWidget(closeButton);
    result->addStretch(1);
    pages->addWidget(scrollingPage(done));

    ui::stackBelowTitleBar(this, titleBar, pages);

    retranslate();
    // The start runs once the screen is on its way in, so "starting" is drawn first; if the
    // screen is gone by then, nothing starts at all.
    if (!startsHeld) {
        QTimer::singleShot(0, this, &LanSyncScreen::startService);
    }
}

void LanSyncScreen::holdStartsForTests(bool hold) {
    startsHeld = hold;
}

LanSyncScreen::~LanSyncScreen() = default;

LanSyncScreen::State LanSyncScreen::state() const {
    if (result) {
        return State::done;
    }
    if (failure) {
        return State::failed;
    }
    return payloadText ? State::waiting : State::starting;
}

QString LanSyncScreen::payload() const {
    return payloadText.value_or(QString());
}

QString LanSyncScreen::errorText() const {
    return failure ? error->text() : QString();
}

void LanSyncScreen::startService() {
    try {
        // The key lives only in this screen's service and dies with it.
        service = new LanSyncService(
            SyncKey::generate(),
            [this](const SleepSyncResult& acknowledged) { finishWith(acknowledged); },
            diary.storeForWriters(), LanSyncLimits(), this);
        connect(service, &LanSyncService::recordsAdded, &diary, &DiaryModel::storeChanged);
        payloadText = service->start();
    } catch (const std::exception& failed) {
        failure = QString::fromUtf8(failed.what());
        delete service;
        service = nullptr;
    }
    showState();
}

void LanSyncScreen::finishWith(const SleepSyncResult& acknowledged) {
    if (result) {
        return;
    }
    result = acknowledged;
    payloadText.reset();
    failure.reset();
    showState();
}

void LanSyncScreen::leave() {
    if (service != nullptr) {
        // Records a phone sent without acknowledging reached the diary with their "/sync".
        service->stop();
    }
    finish();
}

void LanSyncScreen::retranslate() {
    titleBar->setTitle(ui::text("SYNC_WITH_PHONE"));
    intro->setText(ui::text("SYNC_SAME_NETWORK"));
    instruction->setText(ui::text("SYNC_SCAN_HINT"));
    qrCode->setAccessibleName(ui::text("SYNC_QR_NAME"));
    qrCode->setAccessibleDescription(ui::text("SYNC_SCAN_HINT"));
#ifdef Q_OS_WIN
    keepOpen->setText(ui::text("SYNC_KEEP_OPEN"));
#else
    keepOpen->setText(ui::text("SYNC_FIREWALL_HINT"));
#endif
    doneTitle->setText(ui::text("SYNC_DONE"));
    closeButton->setText(ui::text("CLOSE"));
    showState();
}

void LanSyncScreen::showState() {
    const State now = state();
    pages->setCurrentIndex(now == State::done ? 1 : 0);
    busy->setRunning(now == State::starting);
    busy->setVisible(now == State::starting);
    qrCode->setVisible(now == State::waiting);
    qrCode->setText(payloadText.value_or(QString()).toUtf8());
    error->setVisible(now == State::failed);
    error->setText(failure ? ui::labeledText(ui::text("SYNC_START_ERROR"), *failure) : QString());
    if (!result) {
        return;
    }
    computerAdded->setText(ui::countText(ui::text("SYNC_ADDED_COMPUTER"), result->computerAdded));
    phoneAdded->setText(ui::countText(ui::text("SYNC_ADDED_PHONE"), result->phoneAdded));
    const long long clashes =
        static_cast<long long>(result->computerConflicts) + result->phoneConflicts;
    conflicts->setVisible(clashes > 0);
    conflictsNote->setVisible(clashes > 0);
    conflicts->setText(ui::countText(ui::text("SYNC_CONFLICTS"), clashes));
    conflictsNote->setText(ui::text("SYNC_CONFLICTS_NOTE"));
    if (isVisible() && !closeButton->hasFocus()) {
        closeButton->setFocus();
    }
}

}  // namespace velmoria
