#pragma once

// The local-network server the phone synchronises with while the sync screen is open.
//
//   LanSyncService service(SyncKey::generate(), [](const SleepSyncResult& r) { ... }, store);
//   QString payload = service.start();   // the QR text; StateError when it cannot start
//   ...
//   service.stop();                      // closes the server and every open connection
//
// It only moves bytes: HTTP/1.1 is parsed with Boost.Beast on the Qt event loop, and every
// complete request goes to LanSyncProtocol::handle, which decides the answer. Beside that it
// keeps the server tidy for a shared network: request bodies are capped while they arrive,
// idle and slow connections are cut, and only a few connections are served at once (the
// others wait in the system's queue until one closes).

#include <QObject>
#include <QString>
#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

#include "core/storage/key_value_store.h"
#include "core/sync/lan_sync_crypto.h"
#include "core/sync/lan_sync_protocol.h"

class QTcpServer;

namespace velmoria {

// How much one sync server takes on; the defaults suit a phone on the same network.
struct LanSyncLimits {
    // Connections served at once; more wait until one closes.
    int maxConnections = 8;
    // A connection on which nothing moves for this long is closed.
    std::chrono::milliseconds idleTimeout{15000};
    // One request must arrive within this time from its first byte to its last, and so must
    // its answer leave.
    std::chrono::milliseconds requestTimeout{60000};
    // Request line and header fields together.
    std::size_t headerLimit = 16 * 1024;
};

class LanSyncService : public QObject {
    Q_OBJECT

  public:
    using Completion = std::function<void(const SleepSyncResult&)>;

    // `completion` hears every valid acknowledgement, on the event loop after its answer went
    // out. `store` must outlive the service.
    LanSyncService(const SyncKey& key, Completion completion, KeyValueStore& store,
                   LanSyncLimits limits = LanSyncLimits(), QObject* parent = nullptr);
    ~LanSyncService() override;

    // Chooses the advertised address, listens on every IPv4 address on a port the system
    // picks, and returns the QR payload. StateError "Synchronization is already running",
    // "No usable local IPv4 address" or the system's reason; a failed start leaves no server.
    QString start();
    // Closes the server and drops open connections at once; nothing when not running.
    void stop();

    bool isRunning() const;
    // The listening port, 0 while stopped.
    quint16 port() const;
    int openConnections() const;
    // Records every accepted "/sync" added on this computer so far, acknowledged or not.
    int computerAdded() const { return added; }

  signals:
    // A "/sync" added records to the store; emitted once its answer went out.
    void recordsAdded();

  private:
    class Connection;

    void accept();
    void release(Connection* connection);

    SyncKey key;
    Completion completion;
    KeyValueStore& store;
    LanSyncLimits limits;
    QTcpServer* server = nullptr;
    std::vector<Connection*> connections;
    int added = 0;
};

}  // namespace velmoria
