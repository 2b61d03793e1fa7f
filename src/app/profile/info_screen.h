#pragma once

// The information tab of the home screen: what the therapy is, why and how to keep the diary,
// the keys of the window, charts and reports, privacy, the rules of use and the developer, as
// cards in a fixed order.
//
//   auto* info = new InfoScreen(parent);
//
// Object names for tests: "infoCard0" to "infoCard6" (the how-to card is "infoCard2"), each with
// "infoTitle" and, except the how-to card, "infoBody". The keys card after the how-to card is
// "infoKeys", its rows "infoKeys0".. with "infoKeysAction0"...

#include <QString>
#include <span>
#include <vector>

#include "app/ui/palette.h"
#include "app/ui/screen.h"

class QLabel;
class QScrollArea;

namespace velmoria {

namespace info_detail {
class InfoCard;
class KeysCard;
}  // namespace info_detail

struct InfoTopic {
    const char* titleKey;
    const char* bodyKey;  // nullptr for the how-to card, which has subheadings instead
    const char* symbol;   // icon name
    ui::Colour color;
};

class InfoScreen : public ui::Screen {
    Q_OBJECT

  public:
    explicit InfoScreen(QWidget* parent = nullptr);

    static std::span<const InfoTopic> topics();

  protected:
    void retranslate() override;

  private:
    QLabel* heading;
    QScrollArea* scroller;
    std::vector<info_detail::InfoCard*> cards;
    info_detail::KeysCard* keys = nullptr;
};

}  // namespace velmoria
