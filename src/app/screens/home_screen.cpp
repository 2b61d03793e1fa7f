/*
 * Shows the application name centred on a plain background. The constructor sets the looks once
 * and leaves the wording to retranslate(), so the title can be renewed without rebuilding the
 * screen.
 */
#include "screens/home_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/style.h"

namespace velmoria {

HomeScreen::HomeScreen(QWidget* parent) : ui::Screen(parent), title(new QLabel(this)) {
    setObjectName(QStringLiteral("homeScreen"));
    ui::setBackground(this, 0xFFF1F3F2);
    title->setObjectName(QStringLiteral("homeTitle"));
    title->setFont(ui::font(22, 600));
    title->setAlignment(Qt::AlignCenter);
    ui::setTextColor(title, 0xFF303030);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    retranslate();
}

void HomeScreen::retranslate() {
    title->setText(ui::text("APP_NAME"));
}

}  // namespace velmoria
