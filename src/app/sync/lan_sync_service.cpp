#include "app/sync/lan_sync_service.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <boost/asio/buffer.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/http.hpp>
#include <limits>
#include <optional>
#include <string>

#include "app/ui/seams.h"
#include "core/sync/lan_sync_addresses.h"

namespace velmoria {

namespace http = boost::beast::http;

namespace {

// Bytes taken from the socket per step; Qt buffers at most a few of these before the system
// holds the sender back.
constexpr qint64 readChunk = 64 * 1024;
constexpr qint64 socketBuffer = 4 * readChunk;
// After a refused request the rest of what the client is still sending is thrown away for a
// moment, so that closing does not reset the connection before the answer was read.
constexpr std::chrono::milliseconds lingerTime{2000};

std::string_view view(boost::beast::string_view text) {
    return {text.data(), text.size()};
}

}  // namespace

// One accepted socket: requests are parsed one after another (a fresh parser each, for
// kept-alive connections), and the next one is read only once the previous answer has left,
// so a client that does not read its answers cannot pile them up here.
class LanSyncService::Connection : public QObject {
  public:
    Connection(LanSyncService& service, QTcpSocket* socket)
        : QObject(&service), service(service), socket(socket) {
        socket->setParent(this);
        socket->setReadBufferSize(socketBuffer);
        idle.setSingleShot(true);
        deadline.setSingleShot(true);
        connect(&idle, &QTimer::timeout, this, &Connection::close);
        connect(&deadline, &QTimer::timeout, this, &Connection::close);
        connect(socket, &QTcpSocket::readyRead, this, &Connection::readable);
        connect(socket, &QTcpSocket::bytesWritten, this, &Connection::written);
        connect(socket, &QTcpSocket::disconnected, this, &Connection::close);
        idle.start(service.limits.idleTimeout);
        newRequest();
        // Bytes may have arrived before the signals were connected.
        if (socket->bytesAvailable() > 0) {
            QTimer::singleShot(0, this, &Connection::readable);
        }
    }

    // Drops the connection now, whatever it was doing.
    void close() {
        if (phase == Phase::closed) {
            return;
        }
        phase = Phase::closed;
        idle.stop();
        deadline.stop();
        socket->disconnect(this);
        socket->abort();
        parser.reset();
        pending.clear();
        service.release(this);
        deleteLater();
    }

  private:
    enum class Phase { reading, writing, lingering, closed };

    void newRequest() {
        parser.emplace();
        parser->header_limit(static_cast<std::uint32_t>(service.limits.headerLimit));
        // The body limit is set once the header has been routed, so that a wrong path answers
        // 404 whatever length it announces. (Not boost::none: this Beast compares a length
        // against an empty limit as exceeding it.)
        parser->body_limit(std::numeric_limits<std::uint64_t>::max());
        headerChecked = false;
        requestStarted = false;
        phase = Phase::reading;
    }

    void readable() {
        if (phase == Phase::closed) {
            return;
        }
        idle.start(service.limits.idleTimeout);
        if (phase == Phase::lingering) {
            while (socket->bytesAvailable() > 0) {
                socket->skip(readChunk);
            }
            return;
        }
        if (phase == Phase::reading) {
            process();
        }
    }

    void written() {
        if (phase == Phase::closed) {
            return;
        }
        idle.start(service.limits.idleTimeout);
        if (phase != Phase::writing || socket->bytesToWrite() > 0) {
            return;
        }
        deadline.stop();
        if (closeAfterWrite) {
            linger();
            return;
        }
        newRequest();
        process();
    }

    // Feeds what has arrived to the parser until it needs more, a request is complete, or
    // the connection is refused.
    void process() {
        bool wantMore = pending.empty();
        while (phase == Phase::reading) {
            if (wantMore) {
                if (socket->bytesAvailable() == 0) {
                    return;
                }
                const std::size_t old = pending.size();
                pending.resize(old + static_cast<std::size_t>(readChunk));
                const qint64 got = socket->read(pending.data() + old, readChunk);
                pending.resize(old + static_cast<std::size_t>(std::max<qint64>(got, 0)));
            }
            if (!requestStarted) {
                requestStarted = true;
                deadline.start(service.limits.requestTimeout);
            }
            boost::beast::error_code error;
            // Beast takes nothing until a whole header (or chunk line) is there, so unused bytes
            // are kept for the next try.
            const std::size_t used =
                parser->put(boost::asio::buffer(pending.data(), pending.size()), error);
            pending.erase(0, used);
            if (error == http::error::need_more) {
                // A line that never ends must not grow without bound.
                if (pending.size() > service.limits.headerLimit + readChunk) {
                    refuse(400);
                    return;
                }
                wantMore = true;
                continue;
            }
            if (error) {
                refuse(400);
                return;
            }
            if (parser->is_header_done() && !headerChecked && !admitHeader()) {
                return;
            }
            if (parser->is_done()) {
                answer();
            }
            wantMore = pending.empty() || used == 0;
        }
    }

    // Routes a complete header: 404 and a body that announces too much are refused before
    // any of the body is read; a client that waits for "100 Continue" gets it.
    bool admitHeader() {
        headerChecked = true;
        const auto& request = parser->get();
        if (LanSyncProtocol::route(view(request.method_string()), view(request.target())) ==
            SyncRoute::none) {
            refuse(404);
            return false;
        }
        const auto announced = parser->content_length();
        if (announced && *announced > LanSyncProtocol::maxBodyBytes) {
            refuse(400);
            return false;
        }
        parser->body_limit(static_cast<std::uint64_t>(LanSyncProtocol::maxBodyBytes));
        parser->eager(true);
        const auto expect = request.find(http::field::expect);
        if (!parser->is_done() && expect != request.end() &&
            boost::beast::iequals(expect->value(), "100-continue")) {
            socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
        return true;
    }

    void answer() {
        deadline.stop();
        const auto& request = parser->get();
        const bool keepAlive = parser->keep_alive();
        std::vector<SleepSyncResult> acknowledged;
        bool added = false;
        SyncCallbacks callbacks;
        callbacks.acknowledged = [&](const SleepSyncResult& result) {
            acknowledged.push_back(result);
        };
        callbacks.merged = [&](const SleepMergeResult& merge) {
            added = added || merge.computerAdded > 0;
            service.added += merge.computerAdded;
        };
        SyncHttpResponse response =
            LanSyncProtocol::handle(view(request.method_string()), view(request.target()),
                                    view(request.body()), service.key, service.store, callbacks);
        parser.reset();
        const bool keepOpen = keepAlive && response.status == 200;
        send(std::move(response), keepOpen);
        if (added) {
            QTimer::singleShot(0, &service, [owner = QPointer<LanSyncService>(&service)] {
                if (owner) {
                    emit owner->recordsAdded();
                }
            });
        }
        // The completion may close the screen and with it this service, so it runs on the
        // next turn of the event loop, after the answer is on its way.
        for (const SleepSyncResult& result : acknowledged) {
            QTimer::singleShot(0, &service, [owner = QPointer<LanSyncService>(&service), result] {
                if (owner && owner->completion) {
                    owner->completion(result);
                }
            });
        }
    }

    void refuse(int status) {
        deadline.stop();
        parser.reset();
        pending.clear();
        send(SyncHttpResponse{status, {}, {}}, false);
    }

    void send(SyncHttpResponse out, bool keepOpen) {
        http::response<http::string_body> response{static_cast<http::status>(out.status), 11};
        for (const auto& [name, value] : out.headers) {
            response.set(name, value);
        }
        response.body() = std::move(out.body);
        response.keep_alive(keepOpen);
        response.prepare_payload();
        http::response_serializer<http::string_body> serializer{response};
        boost::beast::error_code error;
        while (!serializer.is_done() && !error) {
            serializer.next(error, [&](boost::beast::error_code&, const auto& buffers) {
                std::size_t total = 0;
                for (const auto buffer : boost::beast::buffers_range_ref(buffers)) {
                    socket->write(static_cast<const char*>(buffer.data()),
                                  static_cast<qint64>(buffer.size()));
                    total += buffer.size();
                }
                serializer.consume(total);
            });
        }
        phase = Phase::writing;
        closeAfterWrite = !keepOpen;
        // A client that reads its answer ever so slowly is cut like one that sends slowly.
        deadline.start(service.limits.requestTimeout);
        if (socket->bytesToWrite() == 0) {
            written();
        }
    }

    void linger() {
        phase = Phase::lingering;
        deadline.start(lingerTime);
        readable();
    }

    LanSyncService& service;
    QTcpSocket* socket;
    std::optional<http::request_parser<http::string_body>> parser;
    std::string pending;
    QTimer idle;
    QTimer deadline;
    Phase phase = Phase::reading;
    bool headerChecked = false;
    bool requestStarted = false;
    bool closeAfterWrite = false;
};

LanSyncService::LanSyncService(const SyncKey& key, Completion completion, KeyValueStore& store,
                               LanSyncLimits limits, QObject* parent)
    : QObject(parent), key(key), completion(std::move(completion)), store(store), limits(limits) {}

LanSyncService::~LanSyncService() {
    stop();
}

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
    server = nullptr;
    closing->close();
    delete closing;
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

void LanSyncService::accept() {
    if (server == nullptr) {
        return;
    }
    while (openConnections() < limits.maxConnections && server->hasPendingConnections()) {
        connections.push_back(new Connection(*this, server->nextPendingConnection()));
    }
    // Further clients wait in the system's queue instead of being turned away.
    if (openConnections() >= limits.maxConnections) {
        server->pauseAccepting();
    } else {
        server->resumeAccepting();
    }
}

void LanSyncService::release(Connection* connection) {
    std::erase(connections, connection);
    accept();
}

}  // namespace velmoria
