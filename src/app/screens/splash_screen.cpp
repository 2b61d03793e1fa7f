/*
 * Paints a centred logo until a single-shot timer runs out, then replaces itself with the home
 * screen if a language has been chosen, or with the language choice if not. The wait starts in
 * appeared(), not in the constructor, and the settings are read only when it ends.
 */
#include "screens/splash_screen.h"

#include <QPainter>

#include "screens/home_screen.h"
#include "screens/language_screen.h"
#include "services/app_settings.h"
#include "ui/assets.h"
#include "ui/navigator.h"
#include "ui/style.h"

namespace velmoria {

namespace {
constexpr qreal logoWidth = 280;
}

SplashScreen::SplashScreen(QWidget* parent)
    : ui::Screen(parent), logo(ui::assetPath(QStringLiteral("assets/images/logo.png"))) {
    setObjectName(QStringLiteral("splashScreen"));
    ui::setBackground(this, 0xFFFFFFFF);
    timer.setSingleShot(true);
    timer.setInterval(showMilliseconds);
    connect(&timer, &QTimer::timeout, this, &SplashScreen::moveOn);
}

void SplashScreen::appeared() {
    // A repeated call during the wait leaves the running timer alone, so it can't prolong the
    // wait.
    if (!timer.isActive()) {
        timer.start();
    }
}

void SplashScreen::moveOn() {
    // The timer can fire after this screen has stopped being current; navigation is then left
    // alone.
    if (!isCurrent()) {
        return;
    }
    if (AppSettings::languageChosen()) {
        navigator()->replace(new HomeScreen);
    } else {
        navigator()->replace(new LanguageScreen);
    }
}

void SplashScreen::paintEvent(QPaintEvent* event) {
    ui::Screen::paintEvent(event);
    if (logo.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    qreal width = std::min(logoWidth, static_cast<qreal>(this->width()));
    qreal height = width * logo.height() / logo.width();
    QRectF box(0, 0, width, height);
    box.moveCenter(QRectF(rect()).center());
    painter.drawPixmap(box, logo, QRectF(logo.rect()));
}

}  // namespace velmoria
