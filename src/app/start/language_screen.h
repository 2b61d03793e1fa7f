#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <functional>

#include "app/models/app_models.h"
#include "app/ui/screen.h"
#include "core/localization/app_language.h"

class QScrollArea;

namespace velmoria {

// One large language button: a flag, a centred label, and a blank as wide as the flag that
// keeps the label in the middle.
class LanguageButton : public QAbstractButton {
    Q_OBJECT

  public:
    static constexpr int buttonHeight = 68;

    LanguageButton(const QString& imageAsset, const QString& label, std::function<void()> action,
                   QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap flag;
};

// The language choice of a first run: logo, the organisation's name, and the three languages.
// A stored choice switches the interface and leads to the home screen; a refused one keeps the
// user here with a message.
class LanguageScreen : public ui::Screen {
    Q_OBJECT

  public:
    // Below this height the content scrolls instead of squeezing.
    static constexpr int minLayoutHeight = 690;

    // Hands `models` on to the home that follows.
    explicit LanguageScreen(const AppModels& models, QWidget* parent = nullptr);

    // The scale of texts and logo for an available width: width / 360 within 0.86 to 1.18.
    static qreal scaleFor(qreal width);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void selectLanguage(AppLanguage language);

    AppModels models;
    QScrollArea* scroller;
    QWidget* content;
};

}  // namespace velmoria
