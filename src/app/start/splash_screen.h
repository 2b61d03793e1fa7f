#pragma once

#include <QTimer>

#include "app/models/app_models.h"
#include "app/ui/screen.h"

namespace velmoria {

// The first screen: the logo on white for two seconds, then the language choice on a first
// run or the home screen once a language has been chosen.
class SplashScreen : public ui::Screen {
    Q_OBJECT

  public:
    static constexpr int showMilliseconds = 2000;

    // Hands `models` on to the screen that follows.
    explicit SplashScreen(const AppModels& models, QWidget* parent = nullptr);

  protected:
    void appeared() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void moveOn();

    AppModels models;
    QTimer timer;
    QPixmap logo;
};

}  // namespace velmoria
