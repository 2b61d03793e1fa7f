#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace velmoria {

// The 32-byte AES-256 key of one opening of the sync screen. It is wiped when destroyed and
// has no way to be printed: it leaves the process only inside the QR payload.
class SyncKey {
  public:
    static constexpr std::size_t size = 32;

    // A fresh key from the platform's secure random generator; StateError if it has none.
    static SyncKey generate();
    // A key from exactly 32 raw bytes; ArgumentError otherwise.
    static SyncKey fromBytes(std::string_view raw);

    SyncKey(const SyncKey& other) = default;
    SyncKey& operator=(const SyncKey& other) = default;
    ~SyncKey();

    const unsigned char* data() const { return bytes.data(); }

  private:
    SyncKey() = default;
    std::array<unsigned char, size> bytes{};
};

// RFC 4648 Base64 with padding: section 4 (standard) or section 5 (URL-safe) alphabet.
std::string base64Encode(std::string_view bytes, bool urlSafe = false);
// Standard alphabet, padding required, nothing else allowed (no white space, no URL-safe
// characters, no bits left over in the last group); nothing when the text is not like that.
std::optional<std::string> base64Decode(std::string_view text);

// AES-256-GCM (NIST SP 800-38D) with a 12-byte nonce, no associated data and a 16-byte tag.
struct AesGcm {
    static constexpr std::size_t nonceSize = 12;
    static constexpr std::size_t tagSize = 16;

    struct Sealed {
        std::string ciphertext;  // as long as the plaintext
        std::string tag;
    };

    // A fresh random nonce; StateError if the generator fails.
    static std::string randomNonce();
    static Sealed seal(const SyncKey& key, std::string_view nonce, std::string_view plaintext);
    // The plaintext, or nothing when the nonce or tag has the wrong size or the tag does not
    // match (wrong key, altered nonce, ciphertext or tag).
    static std::optional<std::string> open(const SyncKey& key, std::string_view nonce,
                                           std::string_view ciphertext, std::string_view tag);
};

}  // namespace velmoria
