#pragma once

// One HTTP/1.1 connection of the sync server, without sockets or timers: the server hands it
// the bytes that arrived and the current time, sends the bytes it gives back, and asks it when
// it next needs the time. Requests are framed with Boost.Beast's parser (fed through put(), a
// fresh parser per request on a kept-alive connection) and answered one after another: the
// next request is read only once the previous answer has left.
//
//   SyncHttpConnection connection(limits, now, [&](const SyncHttpRequest& r) { return ...; });
//   connection.receive(bytes, now);          // while wantsInput()
//   if (connection.wantsBodyPlace()) ...     // the server grants one with grantBodyPlace()
//   socket.write(connection.takeOutput());
//   connection.sent(now);                    // once everything written has left
//   connection.expire(now);                  // at deadline()
//
// The handler may answer later: it returns nothing, and the server hands the answer to
// respond() once it is ready (work that must not hold the event loop runs elsewhere meanwhile).
//
// A client that stalls is cut by deadlines on every stage, so that a hostile device on the
// network holds nothing for long: a header that is not complete soon after its first byte, a
// body that arrives slower than a minimum rate after its first seconds, a request or an answer
// that takes too long as a whole, and a connection on which nothing moves.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/sync/lan_sync_protocol.h"

namespace velmoria {

using SyncClock = std::chrono::steady_clock;

struct SyncConnectionLimits {
    // Request line and header fields together.
    std::size_t headerLimit = 16 * 1024;
    // The header must be complete this long after the request's first byte (the first request
    // of a connection: after the connection opened). A phone sends it in one packet.
    std::chrono::milliseconds headerTimeout{5000};
    // A connection on which nothing moves for this long is closed.
    std::chrono::milliseconds idleTimeout{15000};
    // One request must arrive within this time from its first byte to its last, and so must
    // its answer leave.
    std::chrono::milliseconds requestTimeout{60000};
    // From this long after the header on, the body must have come at least at
    // minBodyBytesPerSecond on average: a declared body that never comes is dropped quickly,
    // while a phone on slow Wi-Fi (tens of kilobytes a second at the least) goes on.
    std::chrono::milliseconds bodyGrace{5000};
    std::size_t minBodyBytesPerSecond = 4 * 1024;
    // After a refused request, what the client still sends is read and thrown away for this
    // long, so that closing does not reset the connection before the answer was read.
    std::chrono::milliseconds lingerTime{2000};
};

struct SyncHttpRequest {
    std::string_view method;
    std::string_view target;
    std::string_view body;
};

class SyncHttpConnection {
  public:
    // Nothing: the answer comes later through respond(); the request's views end on return.
    using Handler = std::function<std::optional<SyncHttpResponse>(const SyncHttpRequest&)>;

    enum class Stage {
        idle,         // between requests, nothing of the next one yet
        header,       // part of a request line or header
        waitingBody,  // header accepted, waiting for the server to grant a body place
        body,         // reading the body
        answering,    // complete, the handler's answer still to come
        writing,      // an answer is leaving
        lingering,    // refused; reading and dropping what still comes
        closed,
    };

    SyncHttpConnection(const SyncConnectionLimits& limits, SyncClock::time_point now,
                       Handler handler);
    ~SyncHttpConnection();
    SyncHttpConnection(const SyncHttpConnection&) = delete;
    SyncHttpConnection& operator=(const SyncHttpConnection&) = delete;

    Stage stage() const { return current; }
    bool isClosed() const { return current == Stage::closed; }
    // Whether bytes from the client are wanted now; the server holds the rest back.
    bool wantsInput() const;
    // Takes bytes from the client; every complete request is answered through the handler.
    void receive(std::string_view bytes, SyncClock::time_point now);

    // A header announced a body: the server grants one of its few body places, or lets the
    // connection wait (it reads nothing meanwhile).
    bool wantsBodyPlace() const { return current == Stage::waitingBody; }
    void grantBodyPlace(SyncClock::time_point now);
    // Holds a body place from the grant until its answer has left.
    bool holdsBodyPlace() const { return placeHeld; }

    // The answer a handler deferred; ignored unless the connection waits for one.
    void respond(SyncHttpResponse response, SyncClock::time_point now);

    // What to send to the client, in order; empty when nothing is due.
    std::string takeOutput();
    // Some of the output left the computer (the connection is not idle).
    void progressed(SyncClock::time_point now);
    // All output has left; the next request may be read, or the connection ends.
    void sent(SyncClock::time_point now);

    // When expire() must be called next.
    SyncClock::time_point deadline() const;
    // Closes the connection if a deadline has passed.
    void expire(SyncClock::time_point now);
    // Closes the connection at once.
    void close();

    // Which connection to drop first when the server is full: lower is dropped first. No
    // complete header yet (or nothing to do) comes first, oldest first; then bodies by how
    // much of them arrived; a connection whose answer is leaving is never dropped (nothing).
    struct Progress {
        int rank;
        std::uint64_t bytes;
        SyncClock::time_point since;
        // clang-tidy 14 reads the defaulted comparison as a literal 0.
        auto operator<=>(const Progress&) const = default;  // NOLINT(modernize-use-nullptr)
    };
    std::optional<Progress> progress() const;

  private:
    struct Parser;

    void startRequest(SyncClock::time_point now, bool firstOfConnection);
    void process(SyncClock::time_point now);
    bool admitHeader(SyncClock::time_point now);
    void answer(SyncClock::time_point now);
    void refuse(int status, SyncClock::time_point now);
    void send(SyncHttpResponse out, bool keepOpen, SyncClock::time_point now);

    SyncConnectionLimits limits;
    Handler handler;
    std::unique_ptr<Parser> parser;
    std::string pending;
    std::string output;
    Stage current = Stage::idle;
    bool placeHeld = false;
    bool closeAfterWrite = false;
    bool keepAliveAsked = false;
    std::uint64_t bodyBytes = 0;
    SyncClock::time_point lastActivity;
    SyncClock::time_point requestStart;
    bool headerDeadlineRunning = false;
    SyncClock::time_point bodyStart;
    SyncClock::time_point stageStart;
};

}  // namespace velmoria
