// The sync server's HTTP framing fed arbitrary bytes in arbitrary pieces, with the clock moving
// on between them and body places granted or withheld: it must never crash, never hold more
// than its limits allow, and every answer must leave as a well-formed status line.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "core/sync/sync_http_connection.h"

using namespace velmoria;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    SyncConnectionLimits limits;
    limits.headerLimit = 1024;
    SyncClock::time_point now{};
    SyncHttpConnection connection(limits, now, [](const SyncHttpRequest& request) {
        if (request.body.size() > LanSyncProtocol::maxBodyBytes) {
            std::abort();  // the body limit did not hold
        }
        return SyncHttpResponse{request.body.empty() ? 400 : 200, {}, std::string(request.body)};
    });
    while (input.remaining_bytes() > 0 && !connection.isClosed()) {
        now += std::chrono::milliseconds(input.ConsumeIntegralInRange<int>(0, 3000));
        switch (input.ConsumeIntegralInRange<int>(0, 3)) {
            case 0:
                connection.expire(now);
                if (!connection.isClosed() && connection.deadline() <= now) {
                    std::abort();  // a deadline that passed without closing
                }
                break;
            case 1:
                if (connection.wantsBodyPlace()) {
                    connection.grantBodyPlace(now);
                }
                break;
            default: {
                const std::string piece =
                    input.ConsumeRandomLengthString(input.ConsumeIntegralInRange<int>(1, 4096));
                if (connection.wantsInput()) {
                    connection.receive(piece, now);
                }
                break;
            }
        }
        const std::string out = connection.takeOutput();
        if (!out.empty() && out.rfind("HTTP/1.1 ", 0) != 0) {
            std::abort();
        }
        connection.sent(now);
    }
    return 0;
}
