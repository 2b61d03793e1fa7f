#include "app/ui/palette.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/charts/sleep_chart_series.h"
#include "core/diary/diary_catalog.h"

namespace velmoria::ui {

namespace palette {

namespace {

// Indexed by Chart.
constexpr std::array<quint32, chartCount> chartColors = {
    0xFF36A78F,  // duration
    0xFF2676D5,  // efficiency
    0xFFE5A13A,  // quality
    0xFF9673D6,  // latency
    0xFF4E91D5,  // awakenings
    0xFF7961CE,  // wakefulness
    0xFF58B443,  // alertness
};
constexpr quint32 alertnessDot = 0xFF87A5C0;

// Indexed by EmotionFamily. The fearful family shares its grey with custom ids.
constexpr quint32 emotionGrey = 0xFF969696;
constexpr std::array<quint32, 9> emotionColors = {
    0xFFF2D86B,   // joy: yellow
    0xFFB6D49B,   // trust: light green
    0xFF77BDD0,   // surprise: blue green
    0xFFE9BC92,   // pride: apricot
    emotionGrey,  // fear
    0xFFD65A78,   // anger: rose
    0xFFB89AC5,   // sadness: lilac
    0xFF86A4E5,   // shame: blue
    emotionGrey,  // other
};

}  // namespace

quint32 ratingColor(std::optional<int> level) {
    if (!level || *level < 1 || *level > 5) {
        return missingRating;
    }
    return ratingScale[static_cast<size_t>(*level - 1)];
}

quint32 chartColor(Chart chart) {
    return chartColors[SleepChartSeries::checkedIndex(chart)];
}

quint32 chartDotColor(Chart chart, double value) {
    if (chartInfo(chart).ratingDots) {
        return ratingColor(SleepChartGeometry::ratingLevel(value));
    }
    return chart == Chart::alertness ? alertnessDot : chartColor(chart);
}

quint32 emotionColor(std::string_view id) {
    return emotionColors[static_cast<size_t>(DiaryCatalog::emotionFamily(id))];
}

}  // namespace palette

QString styleSheet(QString sheet) {
    // Longer names first, so that no name is replaced inside a longer one.
    static const std::vector<std::pair<QString, quint32>> colours = [] {
        std::vector<std::pair<QString, quint32>> names = {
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
    for (const auto& [name, argb] : colours) {
        sheet.replace(
            name, QStringLiteral("#%1").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper());
    }
    return sheet;
}

}  // namespace velmoria::ui
