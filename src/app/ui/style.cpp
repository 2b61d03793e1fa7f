#include "app/ui/style.h"

#include <QPalette>
#include <QWidget>

#include "core/localization/app_language.h"
#include "core/localization/app_texts.h"

namespace velmoria::ui {

QString fontFamily() {
    return QStringLiteral("DejaVu Sans");
}

QFont font(qreal pixelSize, int weight) {
    QFont result(fontFamily());
    result.setPixelSize(qMax(1, qRound(pixelSize)));
    result.setWeight(static_cast<QFont::Weight>(weight));
    result.setStyleStrategy(QFont::PreferAntialias);
    return result;
}

QFont spacedFont(qreal pixelSize, int weight, qreal letterSpacing) {
    QFont result = font(pixelSize, weight);
    result.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return result;
}

QColor color(quint32 argb) {
    return QColor::fromRgba(argb);
}

void setTextColor(QWidget* widget, quint32 argb) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color(argb));
    palette.setColor(QPalette::Text, color(argb));
    palette.setColor(QPalette::ButtonText, color(argb));
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, quint32 argb) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color(argb));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QString qstr(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string stdstr(const QString& text) {
    return text.toStdString();
}

QString text(std::string_view key) {
    return qstr(AppTexts::get(key));
}

Qt::LayoutDirection direction() {
    return AppLanguageManager::isHebrew() ? Qt::RightToLeft : Qt::LeftToRight;
}

}  // namespace velmoria::ui
