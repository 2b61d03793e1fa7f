/*
 * Lays out a page with a title bar at the top and, centred in the space below, a book symbol over
 * a single text. The texts are set in retranslate, which the constructor calls once both labels
 * exist.
 */
#include "app/profile/materials_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/icons.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "app/ui/title_bar.h"

namespace velmoria {

MaterialsScreen::MaterialsScreen(QWidget* parent)
    : ui::Screen(parent), titleBar(new ui::TitleBar(this)), empty(new QLabel(this)) {
    setObjectName(QStringLiteral("materialsScreen"));
    ui::setBackground(this, ui::palette::pageBackground);
    // The bar only reports the press; leaving the page is done here.
    connect(titleBar, &ui::TitleBar::backRequested, this, [this] { finish(); });
    QLabel* book = ui::Icons::label(QStringLiteral("menu_book"), 96, ui::palette::lavender, this);
    empty->setObjectName(QStringLiteral("materialsEmpty"));
    empty->setFont(ui::font(17));
    ui::setTextColor(empty, ui::palette::profile::emptyInk);
    empty->setWordWrap(true);
    empty->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    auto* middle = new QVBoxLayout;
    middle->setContentsMargins(32, 0, 32, 40);
    middle->setSpacing(18);
    // Equal stretches above and below centre the symbol and text, and the bottom margin of 40
    // lifts them 20 pixels above the true middle.
    middle->addStretch(1);
    middle->addWidget(book, 0, Qt::AlignHCenter);
    middle->addWidget(empty);
    middle->addStretch(1);
    layout->addLayout(middle, 1);
    retranslate();
}

void MaterialsScreen::retranslate() {
    titleBar->setTitle(ui::text("PROFILE_MATERIALS"));
    empty->setText(ui::text("MATERIALS_EMPTY"));
}

}  // namespace velmoria
