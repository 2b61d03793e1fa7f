#pragma once

// The information tab of the home screen: what the therapy is, why and how to keep the diary,
// charts and reports, privacy, the rules of use and the developer, as seven cards in a fixed
// order.
//
//   auto* info = new InfoScreen(parent);
//
// Object names for tests: "infoCard0" to "infoCard6" (the how-to card is "infoCard2"), each with
// "infoTitle" and, except the how-to card, "infoBody".

#include <QString>
#include <span>
#include <vector>

#include "app/ui/screen.h"

class QLabel;

namespace velmoria {

namespace info_detail {
class InfoCard;
}

struct InfoTopic {
    const char* titleKey;
    const char* bodyKey;  // nullptr for the how-to card, which has subheadings instead
    const char* symbol;   // icon name
    quint32 color;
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
    std::vector<info_detail::InfoCard*> cards;
};

}  // namespace velmoria
