/*
 * Decides which look is being drawn and turns palette colours into concrete values for painting
 * and for style sheets. The look comes from one process-wide setting, overridden on a thread while
 * its paper depth is above zero. The colour functions return three-look colours and never consult
 * the current look; it is read when a value is needed, as styleSheet() does. Resolved sheets carry
 * their colour names in comments, which lets restyledSheet() turn them back into names and run
 * styleSheet() again after the look has changed.
 */
#include "app/ui/palette.h"

#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "app/ui/look.h"
#include "core/charts/sleep_chart_series.h"
#include "core/diary/diary_catalog.h"

namespace velmoria::ui {

namespace {

// Shared by all threads. Relaxed access is enough because the value stands alone and no other data
// is published through it.
std::atomic<Look> windowLook{Look::light};
// A count rather than a flag, so that leaving an inner PaperLook does not end the outer one.
thread_local int paperDepth = 0;

}  // namespace

Look currentLook() {
    return paperDepth > 0 ? Look::light : windowLook.load(std::memory_order_relaxed);
}

void setCurrentLook(Look look) {
    windowLook.store(look, std::memory_order_relaxed);
}

// The depth belongs to the constructing thread, so the object must be destroyed on that same
// thread for the count to balance.
PaperLook::PaperLook() {
    ++paperDepth;
}

PaperLook::~PaperLook() {
    --paperDepth;
}

namespace palette {

namespace {

// Indexed by Chart.
constexpr std::array<Colour, chartCount> chartColors = {
    Colour{0xFF36A78F, 0xFF4CC4AA, 0xFF4FE0BF},  // duration
    Colour{0xFF2676D5, 0xFF5B9CF0, 0xFF6AAEFF},  // efficiency
    Colour{0xFFE5A13A, 0xFFF0B65A, 0xFFFFC95C},  // quality
    Colour{0xFF9673D6, 0xFFB19AF0, 0xFFC2A6FF},  // latency
    Colour{0xFF4E91D5, 0xFF6FB0F0, 0xFF7CC4FF},  // awakenings
    Colour{0xFF7961CE, 0xFFA08CF0, 0xFFB49CFF},  // wakefulness
    Colour{0xFF58B443, 0xFF74CC5E, 0xFF86E070},  // alertness
};
constexpr Colour alertnessDot{0xFF87A5C0, 0xFFA3BED6, 0xFFB0CCE6};

// Indexed by EmotionFamily, the fills behind a chip's text: pale in the light look, deep in the
// dark ones. The fearful family shares its grey with custom ids.
constexpr Colour emotionGrey{0xFF969696, 0xFF4A4A4A, 0xFF333333};
// The enum value is used directly as the index in emotionColor(), so the rows must keep the order
// of EmotionFamily.
constexpr std::array<Colour, 9> emotionColors = {
    Colour{0xFFF2D86B, 0xFF5A4E1E, 0xFF4A3F00},  // joy: yellow
    Colour{0xFFB6D49B, 0xFF34482A, 0xFF23401A},  // trust: light green
    Colour{0xFF77BDD0, 0xFF1E4A55, 0xFF0F3D4A},  // surprise: blue green
    Colour{0xFFE9BC92, 0xFF573F2A, 0xFF4A3018},  // pride: apricot
    emotionGrey,                                 // fear
    Colour{0xFFD65A78, 0xFF612838, 0xFF5A1020},  // anger: rose
    Colour{0xFFB89AC5, 0xFF48364F, 0xFF3A2448},  // sadness: lilac
    Colour{0xFF86A4E5, 0xFF2C3C60, 0xFF1A2A5A},  // shame: blue
    emotionGrey,                                 // other
};

}  // namespace

Colour ratingColor(std::optional<int> level) {
    // Levels are 1-based and the scale is 0-based: 1 reads entry 0 and 5 reads entry 4, while an
    // empty level, 0 or 6 gets the grey.
    if (!level || *level < 1 || *level > 5) {
        return missingRating;
    }
    return ratingScale[static_cast<size_t>(*level - 1)];
}

Colour chartColor(Chart chart) {
    return chartColors[SleepChartSeries::checkedIndex(chart)];
}

Colour chartDotColor(Chart chart, double value) {
    // The ratingDots flag is tested first, so a chart that has it takes its dot colour from the
    // value; for the others the value is ignored.
    if (chartInfo(chart).ratingDots) {
        return ratingColor(SleepChartGeometry::ratingLevel(value));
    }
    return chart == Chart::alertness ? alertnessDot : chartColor(chart);
}

Colour emotionColor(std::string_view id) {
    return emotionColors[static_cast<size_t>(DiaryCatalog::emotionFamily(id))];
}

}  // namespace palette

namespace {

// The names a style sheet may use, longer names first, so that no name is replaced inside a
// longer one.
const std::vector<std::pair<QString, Colour>>& sheetColours() {
    // Built once, on first use. It holds colours with all three values, not resolved ones, so it
    // stays valid when the look changes.
    static const std::vector<std::pair<QString, Colour>> colours = [] {
        std::vector<std::pair<QString, Colour>> names = {
            {QStringLiteral("@pageBackground"), palette::pageBackground},
            {QStringLiteral("@greenPressed"), palette::greenPressed},
            {QStringLiteral("@paleSelected"), palette::paleSelected},
            {QStringLiteral("@disabledFill"), palette::disabledFill},
            {QStringLiteral("@secondaryInk"), palette::secondaryInk},
            {QStringLiteral("@lightGreyInk"), palette::lightGreyInk},
            {QStringLiteral("@palePressed"), palette::palePressed},
            {QStringLiteral("@disabledInk"), palette::disabledInk},
            {QStringLiteral("@greenHover"), palette::greenHover},
            {QStringLiteral("@focusGreen"), palette::focusGreen},
            {QStringLiteral("@focusRing"), palette::focusRing},
            {QStringLiteral("@captionInk"), palette::captionInk},
            {QStringLiteral("@deepGreen"), palette::deepGreen},
            {QStringLiteral("@lavender"), palette::lavender},
            {QStringLiteral("@bodyInk"), palette::bodyInk},
            {QStringLiteral("@hintInk"), palette::hintInk},
            {QStringLiteral("@greyInk"), palette::greyInk},
            {QStringLiteral("@green"), palette::green},
            {QStringLiteral("@white"), palette::white},
            {QStringLiteral("@blue"), palette::blue},
            {QStringLiteral("@teal"), palette::teal},
            {QStringLiteral("@ink"), palette::ink},
            {QStringLiteral("@paleHover"), palette::paleHover},
            {QStringLiteral("@filledHover"), palette::filledHover},
            {QStringLiteral("@filledPressed"), palette::filledPressed},
            {QStringLiteral("@disabledWideInk"), palette::toolkit::disabledWideInk},
            {QStringLiteral("@sliderGroove"), palette::toolkit::sliderGroove},
            {QStringLiteral("@toastFill"), palette::toolkit::toastFill},
            {QStringLiteral("@destructiveInk"), palette::toolkit::destructiveInk},
            {QStringLiteral("@hintFill"), palette::home::hintFill},
            {QStringLiteral("@chatInk"), palette::chat::ink},
            {QStringLiteral("@chatFieldBorder"), palette::chat::fieldBorder},
            {QStringLiteral("@chatSelection"), palette::chat::selection},
            {QStringLiteral("@composerLine"), palette::chat::composerLine},
            {QStringLiteral("@messengerPressed"), palette::profile::messengerPressed},
            {QStringLiteral("@messengerHover"), palette::profile::messengerHover},
            {QStringLiteral("@messenger"), palette::profile::messenger},
        };
        std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
            return a.first.size() > b.first.size();
        });
        return names;
    }();
    return colours;
}

// A colour as a style sheet writes it: "#RRGGBB" when opaque, "rgba(r, g, b, a)" otherwise.
QString sheetValue(quint32 argb) {
    // The six padded, upper-case digits are the form that the pattern in restyledSheet()
    // recognises; lower-case ones would not be matched.
    if ((argb >> 24) == 0xFFu) {
        return QStringLiteral("#%1").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
    }
    // Alpha is written last, as 0 to 255: the light toastFill 0xEB282C2A gives "rgba(40, 44, 42,
    // 235)". The spacing after the commas must also agree with the pattern in restyledSheet().
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg((argb >> 16) & 0xFFu)
        .arg((argb >> 8) & 0xFFu)
        .arg(argb & 0xFFu)
        .arg(argb >> 24);
}

}  // namespace

QString styleSheet(QString sheet) {
    // Read once, so that one sheet cannot mix two looks if the setting changes meanwhile.
    const Look look = currentLook();
    for (const auto& [name, colour] : sheetColours()) {
        // The name stays in a comment after the value: "#567A43/*@deepGreen*/".
        QString marked =
            sheetValue(colour.in(look)) + QStringLiteral("/*") + name.mid(1) + QStringLiteral("*/");
        qsizetype at = 0;
        while ((at = sheet.indexOf(name, at)) >= 0) {
            sheet.replace(at, name.size(), marked);
            // Continues after the inserted text. The name in it has lost its "@", so no later,
            // shorter name can match there either. An "@name" that is not in the table is left as
            // it stands.
            at += marked.size();
        }
    }
    return sheet;
}

QString restyledSheet(const QString& sheet) {
    if (!sheet.contains(QStringLiteral("*/"))) {
        return sheet;
    }
    // Back to the names, then resolved anew.
    static const QRegularExpression marked(
        QStringLiteral(R"((?:#[0-9A-F]{6}|rgba\(\d+, \d+, \d+, \d+\))/\*(\w+)\*/)"));
    QString names = sheet;
    names.replace(marked, QStringLiteral("@\\1"));
    return styleSheet(names);
}

}  // namespace velmoria::ui
