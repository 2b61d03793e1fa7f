/*
 * Provides the key, Base64 and AES-256-GCM pieces that the sync messages are built from, on top of
 * OpenSSL. Random bytes for keys and nonces come from one helper that throws on failure. Sealing
 * throws when it goes wrong, while decoding and opening return nothing for bad input, so callers
 * can treat received data as an ordinary refusal.
 */
#include "core/sync/lan_sync_crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <climits>
#include <memory>

namespace velmoria {

namespace {

constexpr char standardAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char urlSafeAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Value of each byte in the standard alphabet, 64 for bytes outside it.
constexpr std::array<unsigned char, 256> standardValues = [] {
    std::array<unsigned char, 256> values{};
    values.fill(64);
    // Stops at 64 so that the array's terminating null is not entered as a symbol.
    for (unsigned char i = 0; i < 64; ++i) {
        values[static_cast<unsigned char>(standardAlphabet[i])] = i;
    }
    return values;
}();

void randomBytes(unsigned char* out, std::size_t count) {
    // RAND_bytes reports success only with 1; 0 and -1 both mean the buffer must not be used.
    if (RAND_bytes(out, static_cast<int>(count)) != 1) {
        throw StateError("Secure random generator failed");
    }
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext() {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) {
        throw StateError("Cipher unavailable");
    }
    return context;
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* bytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

}  // namespace

SyncKey SyncKey::generate() {
    SyncKey key;
    randomBytes(key.bytes.data(), size);
    return key;
}

SyncKey SyncKey::fromBytes(std::string_view raw) {
    // The size is checked before copying because the target array is fixed and the copy has no
    // bound of its own.
    if (raw.size() != size) {
        throw ArgumentError("A sync key has 32 bytes");
    }
    SyncKey key;
    std::copy(raw.begin(), raw.end(), key.bytes.begin());
    return key;
}

SyncKey::~SyncKey() {
    // Unlike a plain memset, this call is not dropped by the optimiser although the array is about
    // to disappear.
    OPENSSL_cleanse(bytes.data(), bytes.size());
}

std::string base64Encode(std::string_view bytes, bool urlSafe) {
    const char* alphabet = urlSafe ? urlSafeAlphabet : standardAlphabet;
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    const auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned group = byteAt(i) << 16 | byteAt(i + 1) << 8 | byteAt(i + 2);
        out += alphabet[group >> 18 & 63];
        out += alphabet[group >> 12 & 63];
        out += alphabet[group >> 6 & 63];
        out += alphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, and the absent ones count as zero. The single byte 0x4D gives
        // indexes 19 and 16, then padding: "TQ==".
        const unsigned group = byteAt(i) << 16 | (rest == 2 ? byteAt(i + 1) << 8 : 0u);
        out += alphabet[group >> 18 & 63];
        out += alphabet[group >> 12 & 63];
        out += rest == 2 ? alphabet[group >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

// Works in groups of four symbols, each giving up to three bytes. Empty text passes the length
// check and decodes to an empty string, not to nothing.
std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // Reading the second last character is in range, since a non-empty text has at least four
        // here.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::string out(text.size() / 4 * 3 - padding, '\0');
    std::size_t written = 0;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        // Only the last group may be short. A '=' anywhere else is looked up like a symbol, has
        // the value 64 and is refused.
        const std::size_t symbols = i + 4 == text.size() ? 4 - padding : 4;
        unsigned group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            unsigned value = 0;
            if (j < symbols) {
                value = standardValues[static_cast<unsigned char>(text[i + j])];
                if (value == 64) {
                    return std::nullopt;
                }
            }
            group = group << 6 | value;
        }
        // Canonical form only: the bits below the last whole byte must be zero.
        if ((symbols == 2 && (group & 0xFFFF) != 0) || (symbols == 3 && (group & 0xFF) != 0)) {
            // "TR==" would give the same byte as "TQ==", but its leftover bits are 0x1000, so it
            // ends here.
            return std::nullopt;
        }
        out[written++] = static_cast<char>(group >> 16 & 0xFF);
        if (symbols >= 3) {
            out[written++] = static_cast<char>(group >> 8 & 0xFF);
        }
        if (symbols == 4) {
            out[written++] = static_cast<char>(group & 0xFF);
        }
    }
    return out;
}

std::string AesGcm::randomNonce() {
    // GCM loses both secrecy and authenticity if a nonce repeats under one key, so a new one is
    // needed for each message sealed.
    std::string nonce(nonceSize, '\0');
    randomBytes(bytesOf(nonce), nonceSize);
    return nonce;
}

AesGcm::Sealed AesGcm::seal(const SyncKey& key, std::string_view nonce,
                            std::string_view plaintext) {
    // OpenSSL takes lengths as int, so a larger text would be cut by the casts below.
    if (nonce.size() != nonceSize || plaintext.size() > static_cast<std::size_t>(INT_MAX)) {
        throw ArgumentError("Invalid cipher input");
    }
    auto context = newContext();
    Sealed sealed{std::string(plaintext.size(), '\0'), std::string(tagSize, '\0')};
    int written = 0;
    int finalWritten = 0;
    // No call sets the nonce length because 12 bytes is the GCM default. The tag can be fetched
    // only after the final step has completed it.
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytesOf(nonce)) !=
            1 ||
        EVP_EncryptUpdate(context.get(), bytesOf(sealed.ciphertext), &written, bytesOf(plaintext),
                          static_cast<int>(plaintext.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), bytesOf(sealed.ciphertext) + written, &finalWritten) !=
            1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(tagSize),
                            bytesOf(sealed.tag)) != 1) {
        throw StateError("Encryption failed");
    }
    return sealed;
}

std::optional<std::string> AesGcm::open(const SyncKey& key, std::string_view nonce,
                                        std::string_view ciphertext, std::string_view tag) {
    if (nonce.size() != nonceSize || tag.size() != tagSize ||
        ciphertext.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    auto context = newContext();
    std::string plaintext(ciphertext.size(), '\0');
    // The control call takes a non-const pointer, so the tag is copied into a string of its own.
    std::string expectedTag(tag);
    int written = 0;
    int finalWritten = 0;
    // The update step already writes decrypted bytes before anything is verified. The tag must be
    // set before the final step, which compares it and decides whether those bytes may be
    // returned.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytesOf(nonce)) !=
            1 ||
        EVP_DecryptUpdate(context.get(), bytesOf(plaintext), &written, bytesOf(ciphertext),
                          static_cast<int>(ciphertext.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(tagSize),
                            bytesOf(expectedTag)) != 1 ||
        EVP_DecryptFinal_ex(context.get(), bytesOf(plaintext) + written, &finalWritten) != 1) {
        // Unverified plaintext is wiped and never reaches the caller.
        OPENSSL_cleanse(plaintext.data(), plaintext.size());
        return std::nullopt;
    }
    return plaintext;
}

}  // namespace velmoria
