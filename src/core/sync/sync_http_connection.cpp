#include "core/sync/sync_http_connection.h"

#include <algorithm>
#include <boost/asio/buffer.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/http.hpp>
#include <limits>
#include <optional>

namespace velmoria {

namespace http = boost::beast::http;

namespace {

// Beyond the header limit, how far an unfinished line (a header, a chunk size) may run before
// it is refused: Beast takes nothing until the line ends.
constexpr std::size_t lineSlack = 64 * 1024;

std::string_view view(boost::beast::string_view text) {
    return {text.data(), text.size()};
}

}  // namespace

struct SyncHttpConnection::Parser {
    http::request_parser<http::string_body> beast;
    bool expectsContinue = false;
};

SyncHttpConnection::SyncHttpConnection(const SyncConnectionLimits& limits,
                                       SyncClock::time_point now, Handler handler)
    : limits(limits), handler(std::move(handler)), lastActivity(now) {
    startRequest(now, true);
}

SyncHttpConnection::~SyncHttpConnection() = default;

bool SyncHttpConnection::wantsInput() const {
    return current == Stage::idle || current == Stage::header || current == Stage::body ||
           current == Stage::lingering;
}

void SyncHttpConnection::startRequest(SyncClock::time_point now, bool firstOfConnection) {
    parser = std::make_unique<Parser>();
    parser->beast.header_limit(static_cast<std::uint32_t>(limits.headerLimit));
    // The body limit is set once the header has been routed, so that a wrong path answers 404
    // whatever length it announces. (Not boost::none: this Beast compares a length against an
    // empty limit as exceeding it.)
    parser->beast.body_limit(std::numeric_limits<std::uint64_t>::max());
    current = Stage::idle;
    stageStart = now;
    bodyBytes = 0;
    // A new connection must bring its header soon; a kept-alive one may rest until idle.
    headerDeadlineRunning = firstOfConnection;
    requestStart = now;
}

void SyncHttpConnection::receive(std::string_view bytes, SyncClock::time_point now) {
    if (current == Stage::closed || bytes.empty()) {
        return;
    }
    lastActivity = now;
    if (current == Stage::lingering) {
        return;
    }
    pending.append(bytes);
    if (current == Stage::idle) {
        current = Stage::header;
        stageStart = now;
        if (!headerDeadlineRunning) {
            headerDeadlineRunning = true;
            requestStart = now;
        }
    }
    process(now);
}

// Feeds what has arrived to the parser until it needs more, a request is complete, the body
// must wait for a place, or the request is refused.
void SyncHttpConnection::process(SyncClock::time_point now) {
    while ((current == Stage::header || current == Stage::body) && !pending.empty()) {
        boost::beast::error_code error;
        // Beast takes nothing until a whole header (or chunk line) is there, so unused bytes
        // are kept for the next try.
        const std::size_t used =
            parser->beast.put(boost::asio::buffer(pending.data(), pending.size()), error);
        pending.erase(0, used);
        if (current == Stage::body) {
            bodyBytes += used;
        }
        if (error == http::error::need_more) {
            // A line that never ends must not grow without bound.
            if (pending.size() > limits.headerLimit + lineSlack) {
                refuse(400, now);
            }
            return;
        }
        if (error) {
            refuse(400, now);
            return;
        }
        if (current == Stage::header && parser->beast.is_header_done() && !admitHeader(now)) {
            return;
        }
        if (parser->beast.is_done()) {
            answer(now);
            return;
        }
        if (used == 0) {
            return;
        }
    }
}

// Routes a complete header. A wrong method or path answers 404 and a body that announces too
// much 400, both before any of the body is read. False when the request was refused or its
// body must wait for a place.
bool SyncHttpConnection::admitHeader(SyncClock::time_point now) {
    const auto& request = parser->beast.get();
    if (LanSyncProtocol::route(view(request.method_string()), view(request.target())) ==
        SyncRoute::none) {
        refuse(404, now);
        return false;
    }
    const auto announced = parser->beast.content_length();
    if (announced && *announced > LanSyncProtocol::maxBodyBytes) {
        refuse(400, now);
        return false;
    }
    parser->beast.body_limit(static_cast<std::uint64_t>(LanSyncProtocol::maxBodyBytes));
    parser->beast.eager(true);
    if (parser->beast.is_done()) {
        return true;
    }
    const auto expect = request.find(http::field::expect);
    parser->expectsContinue =
        expect != request.end() && boost::beast::iequals(expect->value(), "100-continue");
    current = Stage::waitingBody;
    stageStart = now;
    return false;
}

void SyncHttpConnection::grantBodyPlace(SyncClock::time_point now) {
    if (current != Stage::waitingBody) {
        return;
    }
    placeHeld = true;
    current = Stage::body;
    stageStart = now;
    bodyStart = now;
    bodyBytes = 0;
    if (parser->expectsContinue) {
        output += "HTTP/1.1 100 Continue\r\n\r\n";
    }
    process(now);
}

void SyncHttpConnection::answer(SyncClock::time_point now) {
    const auto& request = parser->beast.get();
    keepAliveAsked = parser->beast.keep_alive();
    std::optional<SyncHttpResponse> response = handler(SyncHttpRequest{
        view(request.method_string()), view(request.target()), view(request.body())});
    parser.reset();
    if (!response) {
        current = Stage::answering;
        stageStart = now;
        return;
    }
    const bool keepOpen = keepAliveAsked && response->status == 200;
    send(std::move(*response), keepOpen, now);
}

void SyncHttpConnection::respond(SyncHttpResponse response, SyncClock::time_point now) {
    if (current != Stage::answering) {
        return;
    }
    lastActivity = now;
    const bool keepOpen = keepAliveAsked && response.status == 200;
    send(std::move(response), keepOpen, now);
}

void SyncHttpConnection::refuse(int status, SyncClock::time_point now) {
    parser.reset();
    pending.clear();
    send(SyncHttpResponse{status, {}, {}}, false, now);
}

void SyncHttpConnection::send(SyncHttpResponse out, bool keepOpen, SyncClock::time_point now) {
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
                output.append(static_cast<const char*>(buffer.data()), buffer.size());
                total += buffer.size();
            }
            serializer.consume(total);
        });
    }
    current = Stage::writing;
    stageStart = now;
    closeAfterWrite = !keepOpen;
}

std::string SyncHttpConnection::takeOutput() {
    return std::exchange(output, std::string());
}

void SyncHttpConnection::progressed(SyncClock::time_point now) {
    lastActivity = now;
}

void SyncHttpConnection::sent(SyncClock::time_point now) {
    if (current != Stage::writing || !output.empty()) {
        return;
    }
    lastActivity = now;
    placeHeld = false;
    if (closeAfterWrite) {
        current = Stage::lingering;
        stageStart = now;
        return;
    }
    startRequest(now, false);
    if (!pending.empty()) {
        current = Stage::header;
        headerDeadlineRunning = true;
        process(now);
    }
}

SyncClock::time_point SyncHttpConnection::deadline() const {
    const auto idle = lastActivity + limits.idleTimeout;
    switch (current) {
        case Stage::idle:
            return headerDeadlineRunning ? std::min(idle, requestStart + limits.headerTimeout)
                                         : idle;
        case Stage::header:
            return std::min(
                {idle, requestStart + limits.headerTimeout, requestStart + limits.requestTimeout});
        case Stage::waitingBody:
            return std::min(idle, requestStart + limits.requestTimeout);
        case Stage::body: {
            // The moment by which the bytes so far would fall below the minimum rate.
            const auto earned = std::chrono::milliseconds(
                bodyBytes * 1000 / std::max<std::size_t>(limits.minBodyBytesPerSecond, 1));
            return std::min({idle, requestStart + limits.requestTimeout,
                             bodyStart + std::max(limits.bodyGrace, earned)});
        }
        case Stage::answering:
            // This side's own work, which ends well before; the bound only frees the place.
            return stageStart + limits.requestTimeout;
        case Stage::writing:
            return std::min(idle, stageStart + limits.requestTimeout);
        case Stage::lingering:
            return stageStart + limits.lingerTime;
        case Stage::closed:
            break;
    }
    return SyncClock::time_point::max();
}

void SyncHttpConnection::expire(SyncClock::time_point now) {
    if (current != Stage::closed && now >= deadline()) {
        close();
    }
}

void SyncHttpConnection::close() {
    current = Stage::closed;
    placeHeld = false;
    parser.reset();
    pending.clear();
    output.clear();
}

std::optional<SyncHttpConnection::Progress> SyncHttpConnection::progress() const {
    switch (current) {
        case Stage::idle:
        case Stage::header:
        case Stage::lingering:
            return Progress{0, 0, stageStart};
        case Stage::waitingBody:
            return Progress{1, 0, stageStart};
        case Stage::body:
            return Progress{2, bodyBytes, stageStart};
        case Stage::answering:
        case Stage::writing:
        case Stage::closed:
            break;
    }
    return std::nullopt;
}

}  // namespace velmoria
