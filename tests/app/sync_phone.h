#pragma once

// The phone's side of the local-network sync, written from the protocol description alone:
// it reads the QR payload, seals and opens envelopes with its own AES-256-GCM, and speaks
// HTTP/1.1 over plain blocking sockets. Every connection goes to 127.0.0.1 only.
//
// The server runs on the test's event loop, so each exchange runs on a helper thread while
// the loop keeps turning (offLoop).
//
//   Phone phone(service.start());
//   HttpReply reply = phone.sync(Json::array({record(2024, 3, 5, "note")}));
//   EXPECT_EQ(reply.status, 200);
//   Json answer = Json::parse(*phone.open(reply.body));

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/json.h"
#include "event_loop.h"

namespace velmoria::testing {

// Runs `work` on a helper thread while this thread's event loop turns; its result.
template <class F>
auto offLoop(F work) -> decltype(work()) {
    auto future = std::async(std::launch::async, std::move(work));
    while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        processEvents();
    }
    return future.get();
}

struct HttpReply {
    int status = 0;                              // 0: no answer before the connection ended
    int interim = 0;                             // the 1xx status that came first, if any
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

// One blocking connection to 127.0.0.1 with a receive timeout, so a test never hangs.
class LoopbackClient {
  public:
    // `receiveBuffer` above 0 shrinks the receive window, as a phone that reads slowly would.
    explicit LoopbackClient(quint16 port, std::chrono::seconds timeout = std::chrono::seconds(20),
                            int receiveBuffer = 0)
        : fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (receiveBuffer > 0) {
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        }
        timeval limit{static_cast<time_t>(timeout.count()), 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~LoopbackClient() { ::close(fd); }
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    bool isConnected() const { return connected; }

    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    // One response; a 100 Continue before it is noted in `interim`, and with `stopAtInterim`
    // the reply ends there so that the caller can send the body.
    HttpReply receive(bool stopAtInterim = false) {
        HttpReply reply;
        for (;;) {
            const std::size_t end = buffer.find("\r\n\r\n");
            if (end == std::string::npos) {
                if (!fill()) {
                    return reply;
                }
                continue;
            }
            const std::string head = buffer.substr(0, end);
            buffer.erase(0, end + 4);
            const int status = std::stoi(head.substr(9, 3));
            if (status >= 100 && status < 200) {
                reply.interim = status;
                if (stopAtInterim) {
                    return reply;
                }
                continue;
            }
            reply.headers = parseHeaders(head);
            const auto length = reply.headers.find("content-length");
            const std::size_t size = length == reply.headers.end() ? 0 : std::stoul(length->second);
            while (buffer.size() < size) {
                if (!fill()) {
                    return reply;
                }
            }
            reply.body = buffer.substr(0, size);
            buffer.erase(0, size);
            reply.status = status;
            return reply;
        }
    }

    // True when the server closed the connection (within the receive timeout).
    bool closedByServer() {
        char byte;
        for (;;) {
            const ssize_t got = ::recv(fd, &byte, 1, 0);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                return true;
            }
            if (got < 0) {
                return false;
            }
        }
    }

    // Without waiting: true once the server has closed the connection. Answers that came
    // meanwhile are read and dropped.
    bool closedNow() {
        char chunk[4096];
        for (;;) {
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
            if (got > 0) {
                continue;
            }
            return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }

  private:
    bool fill() {
        char chunk[65536];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) {
            return false;
        }
        buffer.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    static std::map<std::string, std::string> parseHeaders(const std::string& head) {
        std::map<std::string, std::string> headers;
        std::size_t line = head.find("\r\n");
        while (line != std::string::npos) {
            const std::size_t start = line + 2;
            line = head.find("\r\n", start);
            const std::string field = head.substr(start, line - start);
            const std::size_t colon = field.find(':');
            std::string name = field.substr(0, colon);
            for (char& c : name) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            headers[name] = field.substr(field.find_first_not_of(' ', colon + 1));
        }
        return headers;
    }

    int fd;
    bool connected = false;
    std::string buffer;
};

// An HTTP/1.1 request with a Content-Length body.
inline std::string httpRequest(std::string_view method, std::string_view target,
                               std::string_view body, std::string_view extraHeaders = {}) {
    std::string request;
    request.append(method).append(" ").append(target).append(" HTTP/1.1\r\n");
    request.append("Host: 127.0.0.1\r\nContent-Type: application/json\r\n");
    request.append(extraHeaders);
    request.append("Content-Length: ").append(std::to_string(body.size())).append("\r\n\r\n");
    request.append(body);
    return request;
}

// One request on a fresh connection, answered while the event loop turns.
inline HttpReply exchange(quint16 port, std::string request) {
    return offLoop([port, request = std::move(request)] {
        LoopbackClient client(port);
        if (!client.isConnected() || !client.send(request)) {
            return HttpReply{};
        }
        return client.receive();
    });
}

// A finished diary record of one day with a note, as the phone writes them.
inline Json diaryRecord(int year, int month, int day, const std::string& note) {
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02dT00:00:00.000", year, month, day);
    return Json::parse(std::string(R"({"date":")") + date + R"(","schemaVersion":3,)" +
                       R"("emotions":{"joy":70},"answers":{"0":"23:00","1":"20","2":"1",)" +
                       R"("3":"06:30","4":"30","5":"15","6":"4","7":"Joy 70%","8":"4","9":)" +
                       Json(note).dump() + R"(},"step":10,"finished":true,)" +
                       R"("timeInBedMinutes":465,"totalSleepMinutes":400,)" +
                       R"("sleepEfficiency":86.02150537634408,"outOfBedTime":"06:45"})");
}

// The record of the day `offset` days after 1 January of `firstYear`, for long diaries.
inline Json diaryRecordAfter(int firstYear, int offset, const std::string& note) {
    using namespace std::chrono;
    const year_month_day day{sys_days(year(firstYear) / 1 / 1) + days(offset)};
    return diaryRecord(static_cast<int>(day.year()), static_cast<int>(unsigned(day.month())),
                       static_cast<int>(unsigned(day.day())), note);
}

// `count` of those records from 1970 on without the stored measures, as a phone may send them:
// 20,000 records of every field would not fit into the 8 MiB a request may carry.
inline Json phoneRecordsWithoutMeasures(int count) {
    Json records = Json::array();
    for (int i = 0; i < count; ++i) {
        Json record = diaryRecordAfter(1970, i, "");
        for (const char* measure :
             {"timeInBedMinutes", "totalSleepMinutes", "sleepEfficiency", "outOfBedTime"}) {
            record.erase(measure);
        }
        records.push_back(std::move(record));
    }
    return records;
}

class Phone {
  public:
    static constexpr const char* protocol = "QUILORA_SLEEP_LAN_SYNC_V1";

    explicit Phone(const QString& qrPayload) {
        const Json payload = Json::parse(qrPayload.toStdString());
        host = payload.at("host").get<std::string>();
        port = payload.at("port").get<quint16>();
        const QByteArray raw = QByteArray::fromBase64(
            QByteArray::fromStdString(payload.at("key").get<std::string>()),
            QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
        key = raw.toStdString();
    }

    std::string host;
    quint16 port = 0;
    std::string key;

    // {"n","c","m"} in standard Base64 around AES-256-GCM of `plaintext`.
    std::string seal(std::string_view plaintext) const {
        unsigned char nonce[12];
        RAND_bytes(nonce, sizeof nonce);
        std::string ciphertext(plaintext.size(), '\0');
        unsigned char tag[16];
        Cipher cipher;
        int length = 0;
        EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, keyBytes(), nonce);
        EVP_EncryptUpdate(cipher.get(), bytes(ciphertext), &length,
                          reinterpret_cast<const unsigned char*>(plaintext.data()),
                          static_cast<int>(plaintext.size()));
        EVP_EncryptFinal_ex(cipher.get(), bytes(ciphertext) + length, &length);
        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, sizeof tag, tag);
        Json envelope = Json::object();
        envelope["n"] = base64(std::string_view(reinterpret_cast<char*>(nonce), sizeof nonce));
        envelope["c"] = base64(ciphertext);
        envelope["m"] = base64(std::string_view(reinterpret_cast<char*>(tag), sizeof tag));
        return envelope.dump();
    }

    // The plaintext of an envelope from the computer, or nothing when it does not open.
    std::optional<std::string> open(const std::string& envelopeText) const {
        const Json envelope = Json::parse(envelopeText);
        const std::string nonce = unbase64(envelope.at("n"));
        std::string ciphertext = unbase64(envelope.at("c"));
        std::string tag = unbase64(envelope.at("m"));
        if (nonce.size() != 12 || tag.size() != 16) {
            return std::nullopt;
        }
        std::string plaintext(ciphertext.size(), '\0');
        Cipher cipher;
        int length = 0;
        EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, keyBytes(),
                           reinterpret_cast<const unsigned char*>(nonce.data()));
        EVP_DecryptUpdate(cipher.get(), bytes(plaintext), &length, bytes(ciphertext),
                          static_cast<int>(ciphertext.size()));
        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, 16, tag.data());
        if (EVP_DecryptFinal_ex(cipher.get(), bytes(plaintext) + length, &length) != 1) {
            return std::nullopt;
        }
        return plaintext;
    }

    static std::string syncMessage(const Json& records) {
        Json message = Json::object();
        message["protocol"] = protocol;
        message["records"] = records;
        return message.dump();
    }

    static std::string ackMessage(int computerAdded, int phoneAdded, int computerConflicts,
                                  int phoneConflicts) {
        Json message = Json::object();
        message["protocol"] = protocol;
        message["complete"] = true;
        message["computerAdded"] = computerAdded;
        message["phoneAdded"] = phoneAdded;
        message["computerConflicts"] = computerConflicts;
        message["phoneConflicts"] = phoneConflicts;
        return message.dump();
    }

    HttpReply post(std::string_view path, std::string_view body) const {
        return exchange(port, httpRequest("POST", path, body));
    }
    HttpReply sync(const Json& records) const { return post("/sync", seal(syncMessage(records))); }
    HttpReply ack(int computerAdded, int phoneAdded, int computerConflicts,
                  int phoneConflicts) const {
        return post("/ack",
                    seal(ackMessage(computerAdded, phoneAdded, computerConflicts, phoneConflicts)));
    }

    static std::string base64(std::string_view raw) {
        return QByteArray(raw.data(), static_cast<qsizetype>(raw.size())).toBase64().toStdString();
    }

  private:
    struct CipherFree {
        void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
    };
    struct Cipher : std::unique_ptr<EVP_CIPHER_CTX, CipherFree> {
        Cipher() : unique_ptr(EVP_CIPHER_CTX_new()) {}
    };

    const unsigned char* keyBytes() const {
        return reinterpret_cast<const unsigned char*>(key.data());
    }
    static unsigned char* bytes(std::string& text) {
        return reinterpret_cast<unsigned char*>(text.data());
    }
    static std::string unbase64(const Json& field) {
        return QByteArray::fromBase64(QByteArray::fromStdString(field.get<std::string>()))
            .toStdString();
    }
};

}  // namespace velmoria::testing
