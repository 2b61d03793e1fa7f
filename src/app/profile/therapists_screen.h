#pragma once

// The therapist page opened from the profile: one card per therapist with a round picture, the
// name, a description, the phone number and a button that opens a WhatsApp chat.
//
//   navigator()->push(new TherapistsScreen);
//
// A clinic changes the therapists in `therapistList` (therapists_screen.cpp): the catalogue key of
// each name, the picture's asset path and the phone number in display form.
// Object names for tests: "therapistCard0", "therapistPhone0", "therapistWhatsApp0", ...

#include <QString>
#include <QUrl>
#include <span>
#include <vector>

#include "app/ui/screen.h"

namespace velmoria {

namespace ui {
class TitleBar;
}

namespace therapists_detail {
class TherapistCard;
}

struct Therapist {
    const char* nameKey;  // catalogue key of the name
    const char* picture;  // asset path
    const char* phone;    // international form with the country code, blanks and hyphens
};

class TherapistsScreen : public ui::Screen {
    Q_OBJECT

  public:
    explicit TherapistsScreen(QWidget* parent = nullptr);

    static std::span<const Therapist> therapists();
    // The chat address of a phone number: https://wa.me/ and its digits, country code first.
    static QUrl chatUrl(const QString& phone);

  protected:
    void retranslate() override;

  private:
    void openWhatsApp(const QString& phone);

    ui::TitleBar* titleBar;
    std::vector<therapists_detail::TherapistCard*> cards;
};

}  // namespace velmoria
