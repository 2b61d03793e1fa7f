#include "app/sync/lan_sync_service.h"

#include <QFutureWatcher>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <string>

#include "app/ui/background.h"
#include "app/ui/seams.h"
#include "core/sync/lan_sync_addresses.h"

namespace velmoria {

namespace {

// Bytes taken from the socket per step; Qt buffers at most a few of these before the system
// holds the sender back.
constexpr qint64 readChunk = 64 * 1024;
// 256 KiB. Once this much lies unread, Qt stops reading and TCP slows the sender, so a body
// waiting for its place cannot fill memory.
constexpr qint64 socketBuffer = 4 * readChunk;

}  // namespace

// One accepted socket: its bytes go to the framing, what the framing answers goes back, and
// one timer follows the framing's next deadline.
class LanSyncService::Connection : public QObject {
  public:
    Connection(LanSyncService& service, QTcpSocket* socket)
        : QObject(&service),
          service(service),
          socket(socket),
          http(service.limits, SyncClock::now(),
               [this](const SyncHttpRequest& request) { return handle(request); }) {
        // The socket arrives as a child of the QTcpServer, and stop() deletes the server before it
        // closes the connections. Without the new parent, close() would touch a deleted socket.
        socket->setParent(this);
        socket->setReadBufferSize(socketBuffer);
        timer.setSingleShot(true);
        // Expiry only changes the framing's state; pump() then sends or closes whatever follows
        // from it and sets the next deadline.
        connect(&timer, &QTimer::timeout, this, [this] {
            http.expire(SyncClock::now());
            pump();
        });
        connect(socket, &QTcpSocket::readyRead, this, &Connection::pump);
        connect(socket, &QTcpSocket::bytesWritten, this, [this] {
            http.progressed(SyncClock::now());
            pump();
        });
        connect(socket, &QTcpSocket::disconnected, this, &Connection::close);
        // Bytes may have arrived before the signals were connected.
        QTimer::singleShot(0, this, &Connection::pump);
    }

    // Drops the connection now, whatever it was doing.
    void close() {
        // close() can be reached from the socket, from pump() and from the service, so a second
        // call must do nothing.
        if (closed) {
            return;
        }
        closed = true;
        http.close();
        timer.stop();
        // Disconnected before the abort, because abort() can emit disconnected and would call back
        // into this object.
        socket->disconnect(this);
        socket->abort();
        // The service forgets the connection at once, but the object lives until the event loop
        // deletes it, since close() may be running inside its own pump() or a socket signal.
        service.release(this);
        deleteLater();
    }

    const SyncHttpConnection& framing() const { return http; }

    // Moves bytes both ways until nothing changes, then waits for the socket or the deadline.
    void pump() {
        // wakeWaiting() works on a copied list, so it can still reach a connection that was closed
        // a moment earlier.
        if (closed) {
            return;
        }
        for (bool moved = true; moved && !closed;) {
            moved = false;
            while (http.wantsInput() && socket->bytesAvailable() > 0) {
                const QByteArray chunk = socket->read(readChunk);
                http.receive(std::string_view(chunk.constData(), chunk.size()), SyncClock::now());
                moved = true;
            }
            // placeFor() may close another connection to make room. When it returns false, this
            // one stays waiting until wakeWaiting() pumps it again.
            if (http.wantsBodyPlace() && service.placeFor(*this)) {
                http.grantBodyPlace(SyncClock::now());
                moved = true;
            }
            const std::string out = http.takeOutput();
            if (!out.empty()) {
                socket->write(out.data(), static_cast<qint64>(out.size()));
            }
            if (http.isClosed()) {
                close();
                return;
            }
            // An answer counts as sent only when Qt has passed its last byte to the system.
            // Setting moved gives the loop another round, which picks up the framing's new state.
            if (http.stage() == SyncHttpConnection::Stage::writing && socket->bytesToWrite() == 0) {
                http.sent(SyncClock::now());
                // The place this answer held may go to a connection that waits for one.
                QTimer::singleShot(0, &service, [owner = QPointer<LanSyncService>(&service)] {
                    if (owner) {
                        owner->wakeWaiting();
                    }
                });
                moved = true;
            }
        }
        // Rounded up so that the timer does not fire just before the deadline and spin: 0.4 ms
        // left waits 1 ms, and a deadline already past waits 0.
        const auto wait = http.deadline() - SyncClock::now();
        timer.start(std::max<std::chrono::milliseconds>(
            std::chrono::ceil<std::chrono::milliseconds>(wait), std::chrono::milliseconds(0)));
    }

  private:
    // What a request's work on the worker found, handed back to the event loop.
    struct Outcome {
        SyncHttpResponse response;
        std::vector<SleepSyncResult> acknowledged;
        int added = 0;
    };

    // Only framing and routing happen here. Opening the envelope, parsing, checking and
    // merging run on a worker, so that neither a large sync nor a hostile body holds the
    // window; the answer goes out from the event loop once it is ready.
    std::optional<SyncHttpResponse> handle(const SyncHttpRequest& request) {
        if (LanSyncProtocol::route(request.method, request.target) == SyncRoute::none) {
            return SyncHttpResponse{404, {}, {}};
        }
        auto* working = new QFutureWatcher<Outcome>(&service);
        connect(working, &QFutureWatcherBase::finished, &service,
                [working, owner = QPointer<LanSyncService>(&service),
                 connection = QPointer<Connection>(this)] {
                    Outcome outcome = working->result();
                    working->deleteLater();
                    if (connection && !connection->closed) {
                        connection->http.respond(std::move(outcome.response), SyncClock::now());
                        connection->pump();
                    }
                    if (owner) {
                        owner->finished(outcome.acknowledged, outcome.added);
                    }
                });
        working->setFuture(ui::runInBackground(
            [method = std::string(request.method), target = std::string(request.target),
             body = std::string(request.body), key = service.key, &store = service.store] {
                Outcome outcome;
                SyncCallbacks callbacks;
                callbacks.acknowledged = [&](const SleepSyncResult& result) {
                    outcome.acknowledged.push_back(result);
                };
                callbacks.merged = [&](const SleepMergeResult& merge) {
                    outcome.added += merge.computerAdded;
                };
                outcome.response =
                    LanSyncProtocol::handle(method, target, body, key, store, callbacks);
                return outcome;
            }));
        return std::nullopt;
    }

    LanSyncService& service;
    QTcpSocket* socket;
    SyncHttpConnection http;
    QTimer timer;
    bool closed = false;
};

LanSyncService::LanSyncService(const SyncKey& key, Completion completion, KeyValueStore& store,
                               LanSyncLimits limits, QObject* parent)
    : QObject(parent), key(key), completion(std::move(completion)), store(store), limits(limits) {}

LanSyncService::~LanSyncService() {
    stop();
    // A request still worked on uses the store, which the caller may drop right after.
    for (QFutureWatcherBase* working : findChildren<QFutureWatcherBase*>()) {
        working->disconnect(this);
        working->waitForFinished();
    }
}

void LanSyncService::finished(const std::vector<SleepSyncResult>& acknowledged, int addedNow) {
    added += addedNow;
    // The completion may close the screen and with it this service, so both run on the next
    // turn of the event loop, after the answer is on its way.
    if (addedNow > 0) {
        QTimer::singleShot(0, this, [owner = QPointer<LanSyncService>(this)] {
            if (owner) {
                emit owner->recordsAdded();
            }
        });
    }
    for (const SleepSyncResult& result : acknowledged) {
        QTimer::singleShot(0, this, [owner = QPointer<LanSyncService>(this), result] {
            if (owner && owner->completion) {
                owner->completion(result);
            }
        });
    }
}

// Listens on every IPv4 interface at a port the system picks, while the payload names a single
// chosen address. Throws StateError when already running or when listening fails; server is set
// only after success, so a failed start can be tried again.
QString LanSyncService::start() {
    if (server != nullptr) {
        throw StateError("Synchronization is already running");
    }
    std::vector<InterfaceAddress> addresses;
    for (const ui::NetworkInterfaceInfo& nic : ui::NetworkInterfaces::list()) {
        for (const QString& address : nic.ipv4) {
            addresses.push_back({nic.name.toStdString(), address.toStdString(), nic.loopback});
        }
    }
    const std::string host = chooseAdvertisedAddress(addresses);
    auto* listening = new QTcpServer(this);
    if (!listening->listen(QHostAddress::AnyIPv4, 0)) {
        // Copied before the server that holds the message is deleted.
        const QString reason = listening->errorString();
        delete listening;
        throw StateError(reason.toStdString());
    }
    server = listening;
    connect(server, &QTcpServer::newConnection, this, &LanSyncService::accept);
    return QString::fromStdString(LanSyncProtocol::qrPayload(host, server->serverPort(), key));
}

void LanSyncService::stop() {
    if (server == nullptr) {
        return;
    }
    QTcpServer* closing = server;
    // Cleared first, so that isRunning() is already false and accept() takes nothing more while
    // the rest shuts down.
    server = nullptr;
    closing->close();
    delete closing;
    // A copy, because each close() erases its connection from the member list through release().
    const std::vector<Connection*> open = connections;
    for (Connection* connection : open) {
        connection->close();
    }
}

bool LanSyncService::isRunning() const {
    return server != nullptr;
}

quint16 LanSyncService::port() const {
    return server != nullptr ? server->serverPort() : 0;
}

int LanSyncService::openConnections() const {
    return static_cast<int>(connections.size());
}

// Counted afresh from the framings, so no separate counter has to be kept right when a connection
// closes.
int LanSyncService::bodiesInProgress() const {
    return static_cast<int>(
        std::count_if(connections.begin(), connections.end(),
                      [](const Connection* c) { return c->framing().holdsBodyPlace(); }));
}

namespace {

// The connection to drop first among those `eligible` allows; nullptr when none may go.
template <class Connections, class Eligible>
auto leastProgressed(const Connections& connections, Eligible eligible) ->
    typename Connections::value_type {
    typename Connections::value_type chosen = nullptr;
    std::optional<SyncHttpConnection::Progress> lowest;
    for (const auto& connection : connections) {
        const auto progress = connection->framing().progress();
        // A connection without a progress value is never chosen, and between equals the one
        // accepted earlier goes.
        if (progress && eligible(*connection) && (!lowest || *progress < *lowest)) {
            lowest = progress;
            chosen = connection;
        }
    }
    return chosen;
}

}  // namespace

void LanSyncService::accept() {
    // Every waiting connection is taken at once: one left in the system's queue would make
    // the phone's connection wait behind it.
    while (server != nullptr && server->hasPendingConnections()) {
        QTcpSocket* socket = server->nextPendingConnection();
        if (openConnections() >= limits.maxConnections) {
            Connection* dropped =
                leastProgressed(connections, [](const Connection&) { return true; });
            // No open connection may be dropped, so the newcomer is refused instead and the loop
            // goes on to the next one.
            if (dropped == nullptr) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            // Leaves the list before the new one is added: with a limit of 4, the count goes from
            // 4 to 3 and back to 4.
            dropped->close();
        }
        connections.push_back(new Connection(*this, socket));
    }
}

bool LanSyncService::placeFor(const Connection& connection) {
    if (bodiesInProgress() < limits.maxBodies) {
        return true;
    }
    // A body that stalls must not keep the phone out: the one that arrived least makes room.
    Connection* dropped = leastProgressed(connections, [&](const Connection& other) {
        // The asker cannot drop itself, and a connection past its body stage, such as one writing
        // its answer, is left alone.
        return &other != &connection && other.framing().stage() == SyncHttpConnection::Stage::body;
    });
    if (dropped == nullptr) {
        return false;
    }
    dropped->close();
    return true;
}

void LanSyncService::release(Connection* connection) {
    std::erase(connections, connection);
    // Put off to a later turn because release() runs inside close(), often within a pump() or a
    // loop over connections that waking others would re-enter.
    QTimer::singleShot(0, this, [owner = QPointer<LanSyncService>(this)] {
        if (owner) {
            owner->wakeWaiting();
        }
    });
}

void LanSyncService::wakeWaiting() {
    // Gathered first, because pumping can close connections and change the member list during the
    // walk.
    std::vector<Connection*> waiting;
    for (Connection* connection : connections) {
        if (connection->framing().wantsBodyPlace()) {
            waiting.push_back(connection);
        }
    }
    std::sort(waiting.begin(), waiting.end(), [](const Connection* a, const Connection* b) {
        return a->framing().progress() < b->framing().progress();
    });
    for (Connection* connection : waiting) {
        // Checked before each pump, since the one before may have taken the free place. Pumping
        // without one would make placeFor() drop a body still arriving.
        if (bodiesInProgress() >= limits.maxBodies) {
            return;
        }
        connection->pump();
    }
}

}  // namespace velmoria
