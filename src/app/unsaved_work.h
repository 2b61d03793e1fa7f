#pragma once

// Keeping what the user typed when the program has to end without asking: a termination
// signal (SIGTERM, SIGINT, SIGHUP) or the end of the desktop session. The work goes under its
// own local key (core/storage/unsaved_edit.h) and the home screen offers it back at the next
// start.
//
//   EndWithoutAsking ending(&window, store);    // after the window exists, before exec()

#include <QObject>
#include <QPointer>

#include "core/storage/key_value_store.h"

class QSessionManager;
class QSocketNotifier;
class QWidget;

namespace velmoria {

// Keeps the unsaved work of the entry conversation open under `root`, if there is any; false
// when there was some and the store refused it.
bool keepUnsavedWork(QWidget* root, KeyValueStore& store);

class EndWithoutAsking : public QObject {
    Q_OBJECT

  public:
    EndWithoutAsking(QWidget* root, KeyValueStore& store, QObject* parent = nullptr);
    ~EndWithoutAsking() override;

    // The desktop session is about to end. The work is kept first, since the session may end
    // the program at any moment from here on. When the session lets the program ask
    // (`mayAsk`), the window shows the same question as closing it, and once it is answered
    // in the window (stored, discarded or still open there) the kept copy goes. false: the
    // user chose to stay, and the end of the session is to be cancelled.
    bool sessionMayEnd(bool mayAsk);

  private:
    // In the event loop, never in the signal handler: keeps the work, then ends with code 0.
    void signalled();
    void commitData(QSessionManager& manager);

    QPointer<QWidget> root;
    KeyValueStore& store;
    QSocketNotifier* notifier = nullptr;
};

}  // namespace velmoria
