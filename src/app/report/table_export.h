#pragma once

// Saving a built table through the save dialog, as the report tab's table exports do: the
// dialog suggests the report's name of the range with the file's extension, and its outcome
// becomes the key of the message that tells it.
//
//   TableExport::save(this, bytes, QStringLiteral("xlsx"), first, last,
//                     ui::guard(this, [this](const char* key) {
//       if (key != nullptr) {
//           ui::Toast::show(this, ui::text(key));   // "CSV_ERROR"
//       }
//   }));

#include <QByteArray>
#include <QString>
#include <functional>

#include "core/json.h"

class QWidget;

namespace velmoria {

struct TableExport {
    // A saved table is confirmed with its path (ui::showSavedFile); done hears "CSV_ERROR", or
    // nullptr after a save or a cancel.
    static void save(QWidget* owner, const QByteArray& bytes, const QString& extension, Day first,
                     Day last, std::function<void(const char* message)> done);
};

}  // namespace velmoria
