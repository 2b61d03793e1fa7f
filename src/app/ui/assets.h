#pragma once

// Shipped files by their asset path, e.g. "assets/images/logo.png". They are compiled into the
// program, so the path works wherever the executable runs.
//
//   QPixmap logo(ui::assetPath("assets/images/logo.png"));

#include <QString>

namespace velmoria::ui {

inline QString assetPath(const QString& asset) {
    return QStringLiteral(":/") + asset;
}

}  // namespace velmoria::ui
