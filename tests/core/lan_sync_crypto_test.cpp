/*
 * Checks the AES-GCM and Base64 helpers used for syncing. The cipher is held to known vectors in
 * both directions, then given altered input, which open() must answer with an empty result and not
 * with an exception. Base64 is checked for encoding in two alphabets and for strict decoding of
 * the standard one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sync/lan_sync_crypto.h"

namespace velmoria {
namespace {

// Turns two hex digits at a time into one byte, so "cafe" gives the bytes 0xca and 0xfe. A last
// digit without a partner is dropped, and an empty string gives no bytes, which the "empty" vector
// relies on.
std::string fromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return bytes;
}

// All fields but the name are hex text: 64 digits for the 32-byte key, 24 for the 12-byte nonce
// and 32 for the 16-byte tag.
struct GcmVector {
    const char* name;
    const char* key;
    const char* nonce;
    const char* plaintext;
    const char* ciphertext;
    const char* tag;
};

// The published GCM test vectors with a 256-bit key and no associated data (cases 13 to 15 of
// the GCM submission to NIST, the mode of SP 800-38D).
const std::vector<GcmVector> gcmVectors = {
    {"empty", "0000000000000000000000000000000000000000000000000000000000000000",
     "000000000000000000000000", "", "", "530f8afbc74536b9a963b4f1c4cb738b"},
    {"one block", "0000000000000000000000000000000000000000000000000000000000000000",
     "000000000000000000000000", "00000000000000000000000000000000",
     "cea7403d4d606b6e074ec5d3baf39d18", "d0d1c8a799996bf0265b98b5d48ab919"},
    {"four blocks", "feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308",
     "cafebabefacedbaddecaf888",
     "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
     "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255",
     "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
     "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad",
     "b094dac5d93471bdec1a502270e3cc6c"},
};

TEST(AesGcm, MatchesPublishedVectors) {
    for (const auto& vector : gcmVectors) {
        SCOPED_TRACE(vector.name);
        const SyncKey key = SyncKey::fromBytes(fromHex(vector.key));
        const auto sealed = AesGcm::seal(key, fromHex(vector.nonce), fromHex(vector.plaintext));
        EXPECT_EQ(sealed.ciphertext, fromHex(vector.ciphertext));
        EXPECT_EQ(sealed.tag, fromHex(vector.tag));
        // Opens the vector's own bytes, not the output of seal(), so a mistake shared by both
        // directions cannot cancel itself out.
        EXPECT_EQ(AesGcm::open(key, fromHex(vector.nonce), fromHex(vector.ciphertext),
                               fromHex(vector.tag)),
                  fromHex(vector.plaintext));
    }
}

TEST(AesGcm, RefusesAnyAlteration) {
    const auto& vector = gcmVectors.back();
    const SyncKey key = SyncKey::fromBytes(fromHex(vector.key));
    const std::string nonce = fromHex(vector.nonce);
    const std::string ciphertext = fromHex(vector.ciphertext);
    const std::string tag = fromHex(vector.tag);
    // Takes the bytes by value, so each call changes one bit of a copy and the originals stay
    // usable for the other cases.
    const auto flipped = [](std::string bytes, std::size_t at) {
        bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string nonce, ciphertext, tag;
    };
    // The last three cases have wrong lengths. The 12-byte tag is a true prefix of the right one,
    // so it fails only if open() insists on the full 16 bytes.
    const std::vector<Case> cases = {
        {"nonce", flipped(nonce, 11), ciphertext, tag},
        {"ciphertext", nonce, flipped(ciphertext, 0), tag},
        {"tag", nonce, ciphertext, flipped(tag, 15)},
        {"short tag", nonce, ciphertext, tag.substr(0, 12)},
        {"long nonce", nonce + "x", ciphertext, tag},
        {"truncated ciphertext", nonce, ciphertext.substr(0, 63), tag},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AesGcm::open(key, c.nonce, c.ciphertext, c.tag), std::nullopt) << c.name;
    }
    const SyncKey otherKey = SyncKey::fromBytes(flipped(fromHex(vector.key), 31));
    EXPECT_EQ(AesGcm::open(otherKey, nonce, ciphertext, tag), std::nullopt);
}

TEST(AesGcm, FreshKeysAndNoncesDiffer) {
    const SyncKey a = SyncKey::generate();
    const SyncKey b = SyncKey::generate();
    // Key bytes may include zeros, so the strings are built from a pointer range; a plain C string
    // would stop at the first zero.
    EXPECT_NE(std::string(a.data(), a.data() + SyncKey::size),
              std::string(b.data(), b.data() + SyncKey::size));
    EXPECT_NE(AesGcm::randomNonce(), AesGcm::randomNonce());
    EXPECT_EQ(AesGcm::randomNonce().size(), AesGcm::nonceSize);
    EXPECT_THROW(SyncKey::fromBytes(std::string(31, 'k')), ArgumentError);
}

TEST(Base64, EncodesRfcVectorsInBothAlphabets) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64Encode(bytes), text);
        EXPECT_EQ(base64Decode(text), bytes);
    }
    // These 24 bits split into the six-bit values 62, 63, 62, 63, the only two digits in which the
    // alphabets differ.
    const std::string highBits = "\xfb\xff\xbf";
    EXPECT_EQ(base64Encode(highBits), "+/+/");
    EXPECT_EQ(base64Encode(highBits, true), "-_-_");
    // 32 bytes make 11 groups of four characters, the last one padded, so 44 shows that the URL
    // alphabet keeps its padding; without it there would be 43.
    EXPECT_EQ(base64Encode(std::string(32, '\xff'), true).size(), 44u);
}

TEST(Base64, DecodeAcceptsOnlyCanonicalStandardText) {
    // "Zh==" and "Zm9=" have the right length and alphabet but leave nonzero bits behind the last
    // byte. A lax decoder would read "Zh==" as "f", just like "Zg==", giving one value two
    // spellings.
    for (const char* text : {"Zg", "Zg=", "Zm8", "Zg===", "-_-_", "Zm9v\n", " Zm9v", "Zm=v", "=Zm9",
                             "Zh==", "Zm9=", "Zm\x80v"}) {
        EXPECT_EQ(base64Decode(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace velmoria
