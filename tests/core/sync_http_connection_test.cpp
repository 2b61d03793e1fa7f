// The sync server's HTTP framing on a clock of the test's own: which stalls are cut when, and
// which connection a full server drops first.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/sync/sync_http_connection.h"

namespace velmoria {
namespace {

using namespace std::chrono_literals;

const SyncClock::time_point t0{};

std::string post(std::size_t length, std::string_view extra = {}) {
    std::string text = "POST /sync HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    text.append(extra);
    return text + "Content-Length: " + std::to_string(length) + "\r\n\r\n";
}

class Framing {
  public:
    explicit Framing(SyncConnectionLimits limits = SyncConnectionLimits())
        : connection(limits, t0, [this](const SyncHttpRequest& request) {
              bodies.emplace_back(request.body);
              return SyncHttpResponse{200, {}, "ok"};
          }) {}

    // Bytes at `at`; a body place is granted at once when asked for.
    void receive(std::string_view bytes, SyncClock::duration at) {
        connection.receive(bytes, t0 + at);
        if (connection.wantsBodyPlace()) {
            connection.grantBodyPlace(t0 + at);
        }
        written += connection.takeOutput();
        connection.sent(t0 + at);
    }
    bool openAt(SyncClock::duration at) {
        connection.expire(t0 + at);
        return !connection.isClosed();
    }

    SyncHttpConnection connection;
    std::vector<std::string> bodies;
    std::string written;
};

// When each kind of stall is cut, with the default figures: still open just before, closed at.
TEST(SyncHttpConnection, EachStallIsCutAtItsDeadline) {
    struct Case {
        const char* name;
        std::function<void(Framing&)> feed;
        SyncClock::duration openUntil;
    };
    const std::string dripped = post(10).substr(0, 20);
    const std::vector<Case> cases = {
        {"never sends", [](Framing&) {}, 5s},
        {"header one byte a second",
         [&](Framing& f) {
             for (int i = 0; i < 5; ++i) {
                 f.receive(dripped.substr(i, 1), std::chrono::seconds(i));
             }
         },
         5s},
        {"announced body never comes", [](Framing& f) { f.receive(post(8 << 20), 1s); }, 6s},
        {"body stops after 40 KiB",
         [](Framing& f) {
             f.receive(post(8 << 20), 0s);
             f.receive(std::string(40 * 1024, 'x'), 1s);
         },
         10s},
        {"kept alive after an answer, then silent",
         [](Framing& f) { f.receive(post(2) + "{}", 1s); }, 16s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framing framing;
        c.feed(framing);
        EXPECT_TRUE(framing.openAt(c.openUntil - 1ms));
        EXPECT_FALSE(framing.openAt(c.openUntil));
    }
}

// A phone on poor Wi-Fi sends its body at 8 KiB a second: slow, but never cut before the
// request as a whole runs out of time.
TEST(SyncHttpConnection, ASlowButSteadyBodyIsRead) {
    Framing framing;
    const std::size_t length = 400 * 1024;
    framing.receive(post(length), 0s);
    for (std::size_t sent = 0, second = 1; sent < length; sent += 8 * 1024, ++second) {
        ASSERT_TRUE(framing.openAt(std::chrono::seconds(second))) << sent;
        framing.receive(std::string(8 * 1024, 'x'), std::chrono::seconds(second));
    }
    ASSERT_EQ(framing.bodies.size(), 1u);
    EXPECT_EQ(framing.bodies[0].size(), length);
}

// 100 Continue goes out only with the body place, so a client that waits for it sends
// nothing the server is not ready to read.
TEST(SyncHttpConnection, ContinueWaitsForTheBodyPlace) {
    SyncHttpConnection connection(SyncConnectionLimits(), t0, [](const SyncHttpRequest&) {
        return SyncHttpResponse{200, {}, {}};
    });
    connection.receive(post(10, "Expect: 100-continue\r\n"), t0);
    EXPECT_TRUE(connection.wantsBodyPlace());
    EXPECT_FALSE(connection.wantsInput());
    EXPECT_EQ(connection.takeOutput(), "");
    connection.grantBodyPlace(t0 + 1s);
    EXPECT_TRUE(connection.holdsBodyPlace());
    EXPECT_EQ(connection.takeOutput(), "HTTP/1.1 100 Continue\r\n\r\n");
}

// A full server drops connections without a complete header first (oldest first), then those
// waiting for a body place, then bodies by how much arrived; never one that is answering.
TEST(SyncHttpConnection, ProgressOrdersWhoIsDroppedFirst) {
    auto connection = [](std::string_view bytes, SyncClock::duration at, bool grant) {
        auto made = std::make_unique<SyncHttpConnection>(SyncConnectionLimits(), t0 + at,
                                                         [](const SyncHttpRequest&) {
                                                             return SyncHttpResponse{200, {}, {}};
                                                         });
        made->receive(bytes, t0 + at);
        if (grant) {
            made->grantBodyPlace(t0 + at);
        }
        return made;
    };
    const auto oldSilent = connection("", 0s, false);
    const auto newerPartial = connection("POST /sy", 1s, false);
    const auto waiting = connection(post(100), 0s, false);
    const auto littleBody = connection(post(100) + "xx", 0s, true);
    const auto moreBody = connection(post(100) + "xxxxxxxx", 0s, true);
    const auto answering = connection(post(2) + "{}", 0s, true);
    EXPECT_LT(*oldSilent->progress(), *newerPartial->progress());
    EXPECT_LT(*newerPartial->progress(), *waiting->progress());
    EXPECT_LT(*waiting->progress(), *littleBody->progress());
    EXPECT_LT(*littleBody->progress(), *moreBody->progress());
    EXPECT_FALSE(answering->progress());
}

}  // namespace
}  // namespace velmoria
