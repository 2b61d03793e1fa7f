/*
 * Builds the bar at the top of a screen as one row: a back button, the title and the buttons that
 * the screen adds. A click on the back button leaves the bar only as backRequested(), so moving to
 * another screen is up to whoever listens. The row mirrors itself in a right-to-left layout but
 * the arrow's picture does not, so followDirection() swaps it.
 */
#include "app/ui/title_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/icons.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria::ui {

namespace {
using ui::palette::ink;
}

TitleBar::TitleBar(QWidget* parent)
    : QWidget(parent),
      back(new IconButton(QStringLiteral("arrow_back"), 24, ink, this)),
      label(new QLabel(this)),
      actions(new QHBoxLayout) {
    setObjectName(QStringLiteral("titleBar"));
    setFixedHeight(barHeight);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedSize(40, 40);
    back->setToolTip(text("BACK"));
    connect(back, &QAbstractButton::clicked, this, &TitleBar::backRequested);
    label->setObjectName(QStringLiteral("titleText"));
    label->setFont(ui::font(20, 600));
    setTextColor(label, ink);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    actions->setSpacing(2);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(6);
    row->addWidget(back);
    // The stretch gives the title all spare width and so pushes the actions to the far end.
    row->addWidget(label, 1);
    // The actions row was made without a parent; this hands it over to the bar's layout.
    row->addLayout(actions);
    // A bar made when the layout is already right to left gets no change event for it, so the
    // arrow is set here too.
    followDirection();
}

void TitleBar::setTitle(const QString& title) {
    label->setText(title);
}

QString TitleBar::title() const {
    return label->text();
}

// The bar owns the button and the caller connects it. The hint is stored as given: changeEvent()
// renews only the back button's.
IconButton* TitleBar::addAction(const QString& iconName, const QString& hint) {
    auto* button = new IconButton(iconName, 22, ui::palette::deepGreen, this);
    button->setFixedSize(40, 40);
    button->setToolTip(hint);
    actions->addWidget(button);
    return button;
}

void TitleBar::changeEvent(QEvent* event) {
    // Both events count: going from English to Russian keeps the direction but changes the
    // tooltip's words.
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::LanguageChange) {
        followDirection();
    }
    QWidget::changeEvent(event);
}

void TitleBar::followDirection() {
    back->setIconName(layoutDirection() == Qt::RightToLeft ? QStringLiteral("arrow_forward")
                                                           : QStringLiteral("arrow_back"));
    back->setToolTip(text("BACK"));
}

// The screen must not have a layout yet, as this one installs itself on it. The body takes all the
// height that the bar leaves.
QVBoxLayout* stackBelowTitleBar(QWidget* screen, TitleBar* titleBar, QWidget* body) {
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    layout->addWidget(body, 1);
    return layout;
}

}  // namespace velmoria::ui
