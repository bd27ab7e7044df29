/*
 * Turns text into Base64 cipher text and back with one key and vector shared by the whole program.
 * Encrypt() and Decrypt() both go through pPrepare(), which fills a fresh cipher object from the
 * saved pair. A saved value that is empty is generated at that point and kept, so later calls in
 * the same run use the same pair.
 */
#include "framework/Crypto.h"

#include <stdexcept>

#include "platform/crypto/Cipher.h"

namespace tabbyvale {
namespace {

// One "?" per character outside ASCII, as the text is UTF-8.
Crypto::Bytes AsciiBytes(const std::string& aText) {
    Crypto::Bytes bytes;
    bytes.reserve(aText.size());
    for (std::size_t i = 0; i < aText.size();) {
        const auto c = static_cast<unsigned char>(aText[i]);
        if (c < 0x80) {
            bytes.push_back(c);
            ++i;
            continue;
        }
        bytes.push_back('?');
        // The lead byte tells how many bytes the character should have: 0xC3 0xA9 gives length 2,
        // so both bytes become one "?". A stray continuation byte counts as a character of its
        // own.
        std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        ++i;
        // Stops early at a byte that is no continuation byte, so a cut-off sequence does not
        // swallow the character after it.
        while (--length > 0 && i < aText.size() &&
               (static_cast<unsigned char>(aText[i]) & 0xC0) == 0x80)
            ++i;
    }
    return bytes;
}

}  // namespace

void Crypto::RdGenerateSecretKey(Rijndael& rdProvider) {
    if (savedKey.empty()) {
        rdProvider.keySize = 256;
        // 256 bits make 32 random bytes; a key that is already set skips this and keeps its own
        // length.
        savedKey = tv::Cipher::RandomBytes(static_cast<std::size_t>(rdProvider.keySize / 8));
    }
    rdProvider.key = savedKey;
}

void Crypto::RdGenerateSecretInitVector(Rijndael& rdProvider) {
    if (savedIV.empty()) {
        savedIV = tv::Cipher::RandomBytes(static_cast<std::size_t>(rdProvider.blockSize / 8));
    }
    rdProvider.iv = savedIV;
}

Crypto::Rijndael Crypto::pPrepare() {
    Rijndael provider;
    RdGenerateSecretKey(provider);
    RdGenerateSecretInitVector(provider);
    if (provider.key.empty() || provider.iv.empty()) {
        throw std::logic_error("savedKey and savedIV must be non-null.");
    }
    return provider;
}

std::string Crypto::Encrypt(const std::string& aText) {
    const Bytes plain = AsciiBytes(aText);
    const Rijndael provider = pPrepare();
    return tv::Cipher::Base64Encode(tv::Cipher::AesCbcEncrypt(provider.key, provider.iv, plain));
}

std::string Crypto::Decrypt(const std::string& aText) {
    const std::optional<Bytes> data = tv::Cipher::Base64Decode(aText);
    if (!data) {
        return "";
    }
    const Rijndael provider = pPrepare();
    const std::optional<Bytes> plain = tv::Cipher::AesCbcDecrypt(provider.key, provider.iv, *data);
    if (!plain) {
        // Failure looks the same to the caller as an encrypted empty text.
        return "";
    }
    std::string text;
    text.reserve(plain->size());
    for (const std::uint8_t byte : *plain) {
        text.push_back(byte > 127 ? '?' : static_cast<char>(byte));
    }
    return text;
}
}  // namespace tabbyvale
