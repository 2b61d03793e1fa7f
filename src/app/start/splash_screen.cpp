#include "app/start/splash_screen.h"

#include <QPainter>

#include "app/home/home_screen.h"
#include "app/start/language_screen.h"
#include "app/ui/assets.h"
#include "app/ui/navigator.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "core/storage/app_settings.h"

namespace velmoria {

namespace {
constexpr qreal logoWidth = 280;
}

SplashScreen::SplashScreen(const AppModels& models, QWidget* parent)
    : ui::Screen(parent),
      models(models),
      logo(ui::assetPath(QStringLiteral("assets/images/logo.png"))) {
    setObjectName(QStringLiteral("splashScreen"));
    ui::setBackground(this, ui::palette::white);
    timer.setSingleShot(true);
    timer.setInterval(showMilliseconds);
    connect(&timer, &QTimer::timeout, this, &SplashScreen::moveOn);
}

void SplashScreen::appeared() {
    if (!timer.isActive()) {
        timer.start();
    }
}

void SplashScreen::moveOn() {
    if (!isCurrent()) {
        return;
    }
    if (AppSettings::languageChosen()) {
        navigator()->replace(new HomeScreen(models));
    } else {
        navigator()->replace(new LanguageScreen(models));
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
