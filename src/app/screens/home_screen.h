#pragma once

#include "ui/screen.h"

class QLabel;

namespace velmoria {

// The main screen. For now it only names itself; the feed, calendar and bottom bar come next.
class HomeScreen : public ui::Screen {
    Q_OBJECT

  public:
    explicit HomeScreen(QWidget* parent = nullptr);

  protected:
    void retranslate() override;

  private:
    QLabel* title;
};

}  // namespace velmoria
