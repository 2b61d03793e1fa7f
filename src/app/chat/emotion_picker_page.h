#pragma once

// The page on which the daytime emotions are chosen and each rated from 0 to 100 %. It works on
// a copy of the emotions it is given and hands the copy back only on "Continue".
//
//   navigator()->push(new EmotionPickerPage(emotions), ui::guard(this, [this](const QVariant& r) {
//       if (auto chosen = EmotionPickerPage::resultOf(r)) use(*chosen);
//   }));

#include <QAbstractButton>
#include <QMetaType>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/screen.h"
#include "core/diary/diary_entry.h"

Q_DECLARE_METATYPE(velmoria::EmotionMap)

class QPushButton;
class QScrollArea;

namespace velmoria {

namespace ui {
class TitleBar;
}

// A pill with the emotion's label (and its intensity when chosen), outlined in its colour. It
// keeps one width whether chosen or not, so that choosing one never moves the others.
//
// The keyboard meets the chips as one group: Tab reaches one chip (the last one focused), the
// arrows walk them in reading order (Home and End go to the ends), Space chooses a chip (its
// intensity is asked) or takes a chosen one back, and Enter opens the intensity of either.
class EmotionChip : public QAbstractButton {
    Q_OBJECT

  public:
    EmotionChip(std::string id, QWidget* parent = nullptr);
    const std::string& id() const { return emotionId; }
    void setIntensity(std::optional<int> intensity);
    std::optional<int> intensity() const { return chosenIntensity; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // An arrow asked for the chip `by` places on (negative: back), or Home / End for an end.
    void moveRequested(int by);
    // Space on a chosen chip.
    void removeRequested();
    void focused();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    std::string emotionId;
    std::optional<int> chosenIntensity;
};

class EmotionPickerPage : public ui::Screen {
    Q_OBJECT

  public:
    static constexpr int maxNameLength = 70;

    explicit EmotionPickerPage(EmotionMap initialEmotions, QWidget* parent = nullptr);

    const EmotionMap& chosen() const { return working; }
    // The chosen emotions and, while its dialog is open, the custom one whose name is typed
    // there and not saved yet: typed text is work the user would lose.
    EmotionMap chosenWithTyped() const;
    // The intensity the dialog starts at: the chosen value (50 when none), within 0..100, to
    // the nearest multiple of 5.
    static int startingIntensity(std::optional<int> chosenValue);
    // The page's result: the chosen emotions, or nothing when the page was left without them.
    static std::optional<EmotionMap> resultOf(const QVariant& result);

  protected:
    void retranslate() override;
    void appeared() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    EmotionChip* chip(const std::string& id) const;
    // Focuses the chip of `id` (or the one that adds a custom emotion when it is gone).
    void focusChip(const std::string& id);
    void openIntensity(const std::string& id);
    void setIntensity(const std::string& id, int intensity);
    void removeEmotion(const std::string& id);
    std::optional<int> intensityOf(const std::string& id) const;
    // Shows what `working` holds: the chips are made again only when a custom one comes or
    // goes, else each chip shows its own intensity in place.
    void renderChips();
    void showChosen();
    // The chip Tab reaches; the others are reached with the arrows.
    void setTabChip(EmotionChip* chip);
    void moveFocus(EmotionChip* from, int by);
    QList<EmotionChip*> chips() const;

    EmotionMap working;
    // The name and intensity in the open custom emotion dialog, if one is open.
    std::shared_ptr<QString> typedName;
    std::shared_ptr<int> typedLevel;
    ui::TitleBar* titleBar;
    QScrollArea* scroller;
    QWidget* chipArea;
    QPushButton* continueButton;
    std::vector<std::string> shownIds;
    std::string tabChipId;
};

}  // namespace velmoria
