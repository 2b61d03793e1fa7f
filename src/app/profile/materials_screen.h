#pragma once

// The materials page opened from the profile: so far it only says that materials come later.
//
//   navigator()->push(new MaterialsScreen);

#include "app/ui/screen.h"

class QLabel;

namespace velmoria {

namespace ui {
class TitleBar;
}

class MaterialsScreen : public ui::Screen {
    Q_OBJECT

  public:
    explicit MaterialsScreen(QWidget* parent = nullptr);

  protected:
    void retranslate() override;

  private:
    ui::TitleBar* titleBar;
    QLabel* empty;
};

}  // namespace velmoria
