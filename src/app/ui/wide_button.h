#pragma once

// A full-width push button in the accent green with white text (filled), or outlined in green
// (not filled), optionally with an icon before the text.
//
//   auto* next = ui::wideButton(ui::text("CONTINUE"), true, this);
//   auto* edit = ui::wideButton(ui::text("EDIT"), false, this, "edit");

#include <QString>

class QPushButton;
class QWidget;

namespace velmoria::ui {

QPushButton* wideButton(const QString& text, bool filled, QWidget* parent = nullptr,
                        const QString& iconName = {});

}  // namespace velmoria::ui
