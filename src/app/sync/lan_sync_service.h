#pragma once

// The local-network server the phone synchronises with while the sync screen is open.
//
//   LanSyncService service(SyncKey::generate(), [](const SleepSyncResult& r) { ... }, store);
//   QString payload = service.start();   // the QR text; StateError when it cannot start
//   ...
//   service.stop();                      // closes the server and every open connection
//
// It only moves bytes: each socket's bytes go to a SyncHttpConnection, which frames HTTP/1.1
// and its deadlines, and every complete request to LanSyncProtocol::handle on a worker, which
// decides the answer; the answer goes out from the event loop. A device on the network that holds
// connections open without finishing them cannot keep the phone out: every connection is taken from
// the system's queue at once, so the phone's is never stuck behind them; only a few bodies are read
// at once; and when the server is full, the connection that made the least progress makes room for
// the newcomer.

#include <QObject>
#include <QString>
#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

#include "core/storage/key_value_store.h"
#include "core/sync/lan_sync_crypto.h"
#include "core/sync/lan_sync_protocol.h"
#include "core/sync/sync_http_connection.h"

class QTcpServer;

namespace velmoria {

// How much one sync server takes on; the defaults suit a phone on the same network.
struct LanSyncLimits : SyncConnectionLimits {
    // Connections open at once. A newcomer beyond them replaces the open connection that made
    // the least progress; when every one is busy answering, the newcomer is closed.
    int maxConnections = 256;
    // Requests whose body is read or answered at once (each may hold 8 MiB). A header that
    // announces a body beyond them replaces the body that arrived least, or waits when every
    // one is complete and being answered.
    int maxBodies = 8;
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
    // Connections that hold a body place.
    int bodiesInProgress() const;
    // Records every accepted "/sync" added on this computer so far, acknowledged or not.
    int computerAdded() const { return added; }

  signals:
    // A "/sync" added records to the store; emitted once its answer went out.
    void recordsAdded();

  private:
    class Connection;

    void accept();
    // A body place for `connection`, made free if need be; false when it must wait.
    bool placeFor(const Connection& connection);
    void release(Connection* connection);
    // Offers freed body places to connections that wait for one, oldest first.
    void wakeWaiting();
    // A request's work is done: counts its records and reports its acknowledgements.
    void finished(const std::vector<SleepSyncResult>& acknowledged, int addedNow);

    SyncKey key;
    Completion completion;
    KeyValueStore& store;
    LanSyncLimits limits;
    QTcpServer* server = nullptr;
    std::vector<Connection*> connections;
    int added = 0;
};

}  // namespace velmoria
