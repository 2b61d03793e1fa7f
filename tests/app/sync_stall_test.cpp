// The sync server must leave the interface thread free while it works on a large request:
// the socket work runs on the event loop, everything else on a worker. The test plays the
// phone (or a hostile device) over loopback and watches the longest turn of the event loop.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstdio>
#include <future>

#include "app/sync/lan_sync_service.h"
#include "core/storage/sleep_diary_store.h"
#include "held_lock.h"
#include "sync_phone.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

struct Measured {
    HttpReply reply;
    qint64 longestStallMs = 0;
};

// Runs one request on a helper thread and turns the event loop meanwhile, noting the longest
// time between two turns.
Measured exchangeWatchingTheLoop(quint16 port, std::string request) {
    auto future = std::async(std::launch::async, [port, request = std::move(request)] {
        LoopbackClient client(port, std::chrono::seconds(60));
        if (!client.isConnected() || !client.send(request)) {
            return HttpReply{};
        }
        return client.receive();
    });
    Measured measured;
    QElapsedTimer turn;
    turn.start();
    while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        processEvents();
        measured.longestStallMs = std::max(measured.longestStallMs, turn.restart());
    }
    measured.reply = future.get();
    return measured;
}

// A JSON object of about 8 MiB and 960,000 keys: no envelope, no key needed to send it.
std::string rawBodyOfManyKeys() {
    std::string body = "{";
    for (int i = 0; body.size() < 8 * 1024 * 1024 - 16; ++i) {
        body += (i == 0 ? "\"" : ",\"") + std::to_string(i % 100000) + "\":0";
    }
    body += "}";
    return body;
}

class SyncStallTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ui::NetworkInterfaces::setForTests(std::vector<ui::NetworkInterfaceInfo>{
            {QStringLiteral("Wi-Fi"), {QStringLiteral("192.168.1.20")}, true, false}});
        service = std::make_unique<LanSyncService>(SyncKey::generate(), nullptr, store());
        phone.emplace(service->start());
    }

    std::unique_ptr<LanSyncService> service;
    std::optional<Phone> phone;
};

// The budget is 50 ms for any freeze; the bound leaves room for a loaded test machine.
constexpr qint64 allowedStallMs = 150;

TEST_F(SyncStallTest, AHostileRawBodyIsRefusedWithoutHoldingTheWindow) {
    const std::string body = rawBodyOfManyKeys();
    ASSERT_LE(body.size(), std::size_t{8 * 1024 * 1024});
    const Measured measured =
        exchangeWatchingTheLoop(phone->port, httpRequest("POST", "/sync", body));
    std::printf("raw %zu-byte body: longest stall %lld ms\n", body.size(),
                static_cast<long long>(measured.longestStallMs));
    EXPECT_EQ(measured.reply.status, 400);
    EXPECT_LT(measured.longestStallMs, allowedStallMs);
    EXPECT_TRUE(store().keys().empty());
}

TEST_F(SyncStallTest, ASealedSyncOfTwentyThousandRecordsLeavesTheWindowFree) {
    const Json records = phoneRecordsWithoutMeasures(20000);
    const Measured measured = exchangeWatchingTheLoop(
        phone->port, httpRequest("POST", "/sync", phone->seal(Phone::syncMessage(records))));
    std::printf("sealed 20,000-record sync: longest stall %lld ms\n",
                static_cast<long long>(measured.longestStallMs));
    ASSERT_EQ(measured.reply.status, 200);
    EXPECT_LT(measured.longestStallMs, allowedStallMs);
    EXPECT_EQ(SleepDiaryStore::load(store()).size(), 20000u);
    const std::optional<std::string> answer = phone->open(measured.reply.body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(Json::parse(*answer).at("records").size(), 20000u);
}

TEST_F(SyncStallTest, ASyncWhileAnotherProgramHoldsTheDiaryWaitsOffTheWindowAndChangesNothing) {
    HeldLock lock(dir.file("velmoria.db"));
    const Measured measured = exchangeWatchingTheLoop(
        phone->port, httpRequest("POST", "/sync",
                                 phone->seal(Phone::syncMessage(phoneRecordsWithoutMeasures(3)))));
    EXPECT_EQ(measured.reply.status, 400);
    EXPECT_LT(measured.longestStallMs, allowedStallMs);
    lock.release();
    EXPECT_TRUE(store().keys().empty());
}

}  // namespace
}  // namespace velmoria::testing
