#pragma once

// Every colour of the program by name, each with its value in the three looks: light (the
// default), dark, and high contrast. A name is resolved when it is drawn, in the look being
// drawn, so a screen keeps its names and follows a change of look by repainting.
//
//   ui::setTextColor(label, ui::palette::ink);             // follows the look by itself
//   painter.setBrush(ui::color(ui::palette::chat::answerFill));   // at paint time
//   button->setStyleSheet(ui::styleSheet(QStringLiteral("QPushButton { color: @deepGreen; }")));
//   ui::palette::emotionColor("joy"), ui::palette::chartColor(Chart::quality)
//
// Keep a name, never its value: `constexpr ui::Colour accent = ui::palette::green;` is fine,
// a QColor made from it once and kept stays in the look it was made in.

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>
#include <string_view>

#include "core/charts/charts.h"

namespace velmoria::ui {

enum class Look { light, dark, highContrast };

// The look being drawn: the window's, or light on a thread inside a PaperLook.
Look currentLook();

// A named colour: 32-bit ARGB values in the light, dark and high-contrast looks.
struct Colour {
    quint32 light = 0;
    quint32 dark = 0;
    quint32 contrast = 0;

    constexpr quint32 in(Look look) const {
        switch (look) {
            case Look::dark:
                return dark;
            case Look::highContrast:
                return contrast;
            case Look::light:
                break;
        }
        return light;
    }
    // The value in the look being drawn.
    quint32 argb() const { return in(currentLook()); }
    constexpr bool operator==(const Colour&) const = default;
};

// The same value in every look (a scanned code, a tint that is the same everywhere).
constexpr Colour everywhere(quint32 argb) {
    return {argb, argb, argb};
}

// Paper: while one lives, its thread draws every name in the light look whatever the window
// shows (the PDF report, exported pictures). Scopes nest.
class PaperLook {
  public:
    PaperLook();
    ~PaperLook();
    PaperLook(const PaperLook&) = delete;
    PaperLook& operator=(const PaperLook&) = delete;
};

namespace palette {

// The green of buttons, marks and links, and its states. Light on dark surfaces in the dark
// look, where the text on it is the dark surface colour.
inline constexpr Colour green{0xFF7EA352, 0xFF8DBA62, 0xFF4C9A2A};
inline constexpr Colour greenHover{0xFF74994E, 0xFF9CC672, 0xFF54A232};
inline constexpr Colour greenPressed{0xFF668A43, 0xFFAED186, 0xFF469027};
// Outlined button text, focus rings and icons on white.
inline constexpr Colour deepGreen{0xFF567A43, 0xFFA5CF7E, 0xFF9CDB73};
// Marks and digits drawn on the pale selected fills.
inline constexpr Colour focusGreen{0xFF4F6F3A, 0xFFB7E08F, 0xFFB8EE92};
// The one keyboard focus ring of every control (ui/focus_ring.h): 5.7:1 on white, 5.0:1 on the
// page background and on the pale selected fill; white in high contrast, at least 3:1 against
// every surface, fill and filled button green of that look.
inline constexpr Colour focusRing{0xFF4F6F3A, 0xFFB7E08F, 0xFFFFFFFF};
// The pale fills of a pressed outline button and of a chosen cell or option.
inline constexpr Colour palePressed{0xFFE7F0DE, 0xFF2E3C27, 0xFF1F3A12};
inline constexpr Colour paleSelected{0xFFE9F2E2, 0xFF2B3A24, 0xFF24401A};
// Buttons that cannot be pressed.
inline constexpr Colour disabledFill{0xFFC9D6BE, 0xFF3A4236, 0xFF3A3A3A};
inline constexpr Colour disabledInk{0xFFA8B4A0, 0xFF6E776A, 0xFF9A9A9A};

// Text: titles, body, secondary lines, captions and hints.
inline constexpr Colour ink{0xFF303030, 0xFFE6E9E6, 0xFFFFFFFF};
inline constexpr Colour bodyInk{0xFF333333, 0xFFDCE0DC, 0xFFFFFFFF};
inline constexpr Colour secondaryInk{0xFF555555, 0xFFB7BDB8, 0xFFE6E6E6};
inline constexpr Colour captionInk{0xFF596158, 0xFFAFB8AE, 0xFFE6E6E6};
inline constexpr Colour hintInk{0xFF66755C, 0xFFA6B59B, 0xFFDDEBD2};
inline constexpr Colour greyInk{0xFF7A8078, 0xFF9DA49D, 0xFFD6D6D6};
inline constexpr Colour lightGreyInk{0xFF9E9E9E, 0xFF868D87, 0xFFCCCCCC};

// Surfaces: cards, fields and bubbles ("white"), and the page behind them. White is also the
// text on the filled greens, which are light in the dark look and mid green in high contrast.
inline constexpr Colour white{0xFFFFFFFF, 0xFF1D2320, 0xFF000000};
inline constexpr Colour pageBackground{0xFFF1F3F2, 0xFF131815, 0xFF000000};

// The icon colours of the link and information cards.
inline constexpr Colour lavender{0xFF9986CB, 0xFFB3A4E0, 0xFFC9B8FF};
inline constexpr Colour blue{0xFF7696C4, 0xFF92B0DC, 0xFF9EC0FF};
inline constexpr Colour teal{0xFF76A79B, 0xFF8EC2B5, 0xFF7FE0C8};

// The hover fill of outlined buttons, ticks and options.
inline constexpr Colour paleHover{0xFFF0F5EA, 0xFF253021, 0xFF17280F};
// Hover and pressed fills of the filled wide buttons, on which white text reads at 3.3:1.
inline constexpr Colour filledHover{0xFF6A8C46, 0xFFA8CF80, 0xFF5CAB38};
inline constexpr Colour filledPressed{0xFF5F8040, 0xFFB6D890, 0xFF469027};
// The soft shadow under cards and round buttons.
inline constexpr Colour shadow{0x33000000, 0x66000000, 0x00000000};

// The rating scale for ratings 1..5, the best in the buttons' green, and the grey of a missing
// rating; each keeps at least 3:1 against the cards of its look.
inline constexpr std::array<Colour, 5> ratingScale = {
    Colour{0xFFC98787, 0xFFD99A9A, 0xFFFF9C9C}, Colour{0xFFD9A477, 0xFFE3B088, 0xFFFFB470},
    Colour{0xFFD9BD70, 0xFFE3C883, 0xFFFFD966}, Colour{0xFF9FB989, 0xFFB2CC9C, 0xFFB8E08A},
    Colour{0xFF7EA352, 0xFF8DBA62, 0xFF66C23C}};
inline constexpr Colour missingRating{0xFFB6B9BC, 0xFF7D8285, 0xFF9A9A9A};
// A rating level's colour: the scale for 1..5, the missing grey otherwise.
Colour ratingColor(std::optional<int> level);

// A chart's own colour: its bars, line and columns.
Colour chartColor(Chart chart);
// The colour of the dot for `value` on a line chart: the rating scale for quality, a blue grey
// for alertness, otherwise the chart's own colour.
Colour chartDotColor(Chart chart, double value);

// The colour of an emotion id's family (ui/emotion chips and the notes of a record).
Colour emotionColor(std::string_view id);

// The shared toolkit (app/ui).
namespace toolkit {
inline constexpr Colour cardShadowTint{0x1F000000, 0x40000000, 0x00000000};
inline constexpr Colour cardBorder{0xFFE6E9E4, 0xFF2F3833, 0xFFA0A0A0};
// Ticks and fields that cannot be used.
inline constexpr Colour disabledOutline{0xFFDDE3D8, 0xFF39413B, 0xFF6A6A6A};
inline constexpr Colour disabledField{0xFFF4F6F2, 0xFF1A1F1C, 0xFF0A0A0A};
// The text of a filled wide button that cannot be pressed.
inline constexpr Colour disabledWideInk{0xFFF4F7F1, 0xFF7F8979, 0xFFB0B0B0};
inline constexpr Colour dialogScrim{0x66000000, 0x99000000, 0xCC000000};
inline constexpr Colour dialogText{0xFF444444, 0xFFCDD2CD, 0xFFFFFFFF};
inline constexpr Colour timeRowFill{0xFFF5F6F4, 0xFF232A26, 0xFF141414};
inline constexpr Colour timeDigits{0xFF424942, 0xFFD5DAD5, 0xFFFFFFFF};
inline constexpr Colour sliderGroove{0xFFE1E8DA, 0xFF36403A, 0xFF8A8A8A};
// The short message at the foot of the window: light text on a dark panel, and the other way
// round in the dark looks, so that it stands out from the page.
inline constexpr Colour toastFill{0xEB282C2A, 0xF0DDE2DE, 0xFFFFFFFF};
inline constexpr Colour toastInk{0xFFFFFFFF, 0xFF1D2320, 0xFF000000};
// The text of a dialog button that destroys data: 5.6:1 on white.
inline constexpr Colour destructiveInk{0xFFB3261E, 0xFFFF8A80, 0xFFFF9C9C};
}  // namespace toolkit

// The phone-sized frame around the window on a desktop.
namespace frame {
inline constexpr Colour windowFill{0xFFE6EBE7, 0xFF0C0F0D, 0xFF000000};
inline constexpr Colour bodyFill{0xFF202525, 0xFF050606, 0xFF000000};
inline constexpr Colour bodyBorder{0xFF454D4A, 0xFF3A423F, 0xFFFFFFFF};
inline constexpr Colour barFill{0xFF66706B, 0xFF55605A, 0xFFC0C0C0};
inline constexpr Colour shadow{0x44000000, 0x88000000, 0x00000000};
}  // namespace frame

// The home screen: record cards, the calendar, the bars and the hints.
namespace home {
inline constexpr Colour dateIcon{0xFF757575, 0xFF9EA39E, 0xFFD0D0D0};
inline constexpr Colour date{0xFF666666, 0xFFA9AEA9, 0xFFE0E0E0};
inline constexpr Colour weekdayLabel{0xFF757575, 0xFF9EA39E, 0xFFD6D6D6};
inline constexpr Colour friday{0xFFA8651A, 0xFFE0A35C, 0xFFFFB466};
inline constexpr Colour saturday{0xFFC95B5B, 0xFFEE8F8F, 0xFFFF9C9C};
inline constexpr Colour disabledDay{0xFFE0E0E0, 0xFF434945, 0xFF5A5A5A};
inline constexpr Colour monthArrow{0xFF5C6B55, 0xFFB3C2AB, 0xFFFFFFFF};
inline constexpr Colour paleBorder{0xFFCADDB8, 0xFF3F5034, 0xFF9CDB73};
inline constexpr Colour hintFill{0xFFE4E6E5, 0xFF262D29, 0xFF1A1A1A};
// The edge of a record card: none where the card stands out from the page by its fill.
inline constexpr Colour cardEdge{0x00000000, 0x00000000, 0xFFA0A0A0};
}  // namespace home

// The conversation: bubbles, the composer, the rating row and the emotion page.
namespace chat {
inline constexpr Colour answerFill{0xFFE4EFDC, 0xFF2A3A24, 0xFF1F3A12};
inline constexpr Colour answerBorder{0xFFD3E2C7, 0xFF3A4E30, 0xFF9CDB73};
inline constexpr Colour questionBorder{0xFFE3E6E2, 0xFF303833, 0xFFA0A0A0};
// The text of bubbles and of the fields.
inline constexpr Colour ink{0xFF2F332E, 0xFFE2E6E1, 0xFFFFFFFF};
inline constexpr Colour caption{0xFF777777, 0xFFA6ABA6, 0xFFE0E0E0};
inline constexpr Colour fieldBorder{0xFFD5DBD0, 0xFF434C44, 0xFFA0A0A0};
inline constexpr Colour selection{0xFFCFE0C0, 0xFF3D5530, 0xFF3D6A26};
inline constexpr Colour composerLine{0xFFE1E5DE, 0xFF2E3631, 0xFFA0A0A0};
inline constexpr Colour error{0xFFC62828, 0xFFFF8A80, 0xFFFF9C9C};
inline constexpr Colour ratingCellBorder{0xFFE2E5DF, 0xFF343C36, 0xFFA0A0A0};
inline constexpr Colour emotionPage{0xFFF7F8F6, 0xFF181D1A, 0xFF000000};
}  // namespace chat

// The charts screen and the chart picture.
namespace charts {
inline constexpr Colour headingGreen{0xFF3F5F2A, 0xFFB5D894, 0xFFB8EE92};
inline constexpr Colour grey{0xFF7D857D, 0xFFA2AAA2, 0xFFD6D6D6};
inline constexpr Colour cardBorder{0xFFE3E7E1, 0xFF2F3833, 0xFFA0A0A0};
inline constexpr Colour selectedFill{0xFFDCEAD2, 0xFF2E3D27, 0xFF1F3A12};
inline constexpr Colour choiceBorder{0xFFE4E7E2, 0xFF333B35, 0xFFA0A0A0};
inline constexpr Colour worseInk{0xFFA8553F, 0xFFF0A58F, 0xFFFFB199};
inline constexpr Colour grid{0xFFE8ECE7, 0xFF2C332E, 0xFF5A5A5A};
inline constexpr Colour gridLabel{0xFF6B736B, 0xFFA3ABA3, 0xFFE0E0E0};
inline constexpr Colour dateLabel{0xFF818981, 0xFF98A098, 0xFFD6D6D6};
inline constexpr Colour column{0x4485A8C8, 0x5585A8C8, 0x8085A8C8};
// The sleep pattern: the night in bed, its lighter ends, the window band, every other row.
inline constexpr Colour patternBar{0xFF36A78F, 0xFF4CC4AA, 0xFF4FE0BF};
inline constexpr Colour patternLight{0xFFA6D8CB, 0xFF2E6A5D, 0xFF2A7F6E};
inline constexpr Colour patternWindow{0x3D7A86B8, 0x507A86B8, 0x80A1ABDA};
inline constexpr Colour patternWindowEdge{0x997A86B8, 0xCCA1ABDA, 0xFFB0BEFF};
inline constexpr Colour patternStripe{0xFFF6F8F5, 0xFF202723, 0xFF111111};
inline constexpr Colour patternMidnight{0xFFC9D1C8, 0xFF4A544C, 0xFF8A8A8A};
}  // namespace charts

// The report screen and the PDF.
namespace report {
inline constexpr Colour titleInk{0xFF2F3A2C, 0xFFDDE5D9, 0xFFFFFFFF};
inline constexpr Colour muted{0xFF747A72, 0xFFA5ABA3, 0xFFD6D6D6};
inline constexpr Colour line{0xFFDFE6D9, 0xFF333C2F, 0xFF8A8A8A};
inline constexpr Colour dateBox{0xFFEDF3E7, 0xFF25301F, 0xFF1F3A12};
inline constexpr Colour chartTitle{0xFF344A38, 0xFFC8DCC9, 0xFFFFFFFF};
inline constexpr Colour average{0xFF637B5C, 0xFFA9C2A1, 0xFFC8E8B0};
}  // namespace report

// The profile, information, materials and therapists screens.
namespace profile {
inline constexpr Colour infoBody{0xFF474D46, 0xFFCBD1CA, 0xFFFFFFFF};
inline constexpr Colour infoNote{0xFF747A72, 0xFFA5ABA3, 0xFFD6D6D6};
inline constexpr Colour howIcon{0xFFCB9969, 0xFFE0B58A, 0xFFFFC58C};
inline constexpr Colour chartsIcon{0xFF9673D6, 0xFFB39AE6, 0xFFC9A8FF};
inline constexpr Colour rulesIcon{0xFFBD9376, 0xFFD6B49C, 0xFFF0C8A8};
inline constexpr Colour developerIcon{0xFFC59AAA, 0xFFDDB5C3, 0xFFFFB8D0};
inline constexpr Colour keysIcon{0xFF8C9A6E, 0xFFB0BE8F, 0xFFC8DC98};
inline constexpr Colour sleepWindowIcon{0xFF7A86B8, 0xFFA1ABDA, 0xFFB0BEFF};
inline constexpr Colour emptyInk{0xFF5F655E, 0xFFAEB4AD, 0xFFE0E0E0};
inline constexpr Colour mutedInk{0xFF626862, 0xFFA9AFA9, 0xFFD6D6D6};
inline constexpr Colour mutedFill{0xFFE8EBE7, 0xFF262C28, 0xFF1A1A1A};
inline constexpr Colour mutedPressed{0xFFDFE3DE, 0xFF2F3632, 0xFF2A2A2A};
inline constexpr Colour cardPressed{0xFFF1F5EC, 0xFF29321F, 0xFF1F3A12};
inline constexpr Colour cardHover{0xFFF9FBF7, 0xFF232A25, 0xFF141E10};
inline constexpr Colour chevron{0xFFA3A9A2, 0xFF7B827B, 0xFFC0C0C0};
inline constexpr Colour avatarFill{0xFFF0F0F0, 0xFF2A302C, 0xFF2A2A2A};
inline constexpr Colour messenger{0xFF25A769, 0xFF3CC985, 0xFF2FA86A};
inline constexpr Colour messengerHover{0xFF21975F, 0xFF50D293, 0xFF35B574};
inline constexpr Colour messengerPressed{0xFF1D8654, 0xFF66DA9F, 0xFF2A9960};
}  // namespace profile

// The sync screen and its code.
namespace sync {
inline constexpr Colour muted{0xFF6B6F73, 0xFFA7ABAF, 0xFFD6D6D6};
inline constexpr Colour error{0xFFD32F2F, 0xFFFF8A80, 0xFFFF9C9C};
// 4.6:1 on white.
inline constexpr Colour warning{0xFFB35F12, 0xFFF0A860, 0xFFFFB466};
// The code stays dark on white in every look, as cameras read it best.
inline constexpr Colour codeLight = everywhere(0xFFFFFFFF);
inline constexpr Colour codeDark = everywhere(0xFF000000);
}  // namespace sync

// The sleep window screen and its texts.
namespace sleepWindow {
inline constexpr Colour grey{0xFF6B716A, 0xFFA5ABA4, 0xFFD6D6D6};
inline constexpr Colour adherenceInk{0xFF6A7F96, 0xFFA3B5CA, 0xFFB8CCE6};
// The notice that reminders can only come in the window: 4.6:1 on white.
inline constexpr Colour notice{0xFFB35F12, 0xFFF0A860, 0xFFFFB466};
}  // namespace sleepWindow

}  // namespace palette

// A style sheet with each "@name" of a palette colour replaced by its "#RRGGBB" in the look
// being drawn; the name stays beside it, so that a change of look can resolve the sheet anew
// (ui/look.h):
//   ui::styleSheet(QStringLiteral("QPushButton { color: @deepGreen; }"))
QString styleSheet(QString sheet);
// A sheet made by styleSheet() resolved in the look being drawn; other sheets as they are.
QString restyledSheet(const QString& sheet);

}  // namespace velmoria::ui
