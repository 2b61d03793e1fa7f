#pragma once

// Saving a built table through the save dialog, as the report tab's table export does: the
// dialog suggests SleepCsvService::fileName of the range, and its outcome becomes the key of
// the message that tells it.
//
//   SleepCsvExport::save(this, bytes, first, last, ui::guard(this, [this](const char* key) {
//       if (key != nullptr) {
//           ui::Toast::show(this, ui::text(key));   // "CSV_ERROR"
//       }
//   }));

#include <QByteArray>
#include <functional>

#include "core/json.h"

class QWidget;

namespace velmoria {

struct SleepCsvExport {
    // A saved table is confirmed with its path (ui::showSavedFile); done hears "CSV_ERROR", or
    // nullptr after a save or a cancel.
    static void save(QWidget* owner, const QByteArray& bytes, Day first, Day last,
                     std::function<void(const char* message)> done);
};

}  // namespace velmoria
