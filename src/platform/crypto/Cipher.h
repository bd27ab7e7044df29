#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The few cryptographic operations the game's toolbox needs, over OpenSSL's EVP interface.
class Cipher {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::size_t kBlockSize = 16;

    // AES in CBC mode with PKCS#7 padding. The key picks AES-128, -192 or -256 by its length
    // (16, 24 or 32 bytes); the vector is one block. Other sizes throw std::invalid_argument.
    static Bytes AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
    // Empty when the data does not decipher (wrong key or vector, bad padding, not whole blocks).
    static std::optional<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& data);

    // Standard Base64 with "=" padding and no line breaks.
    static std::string Base64Encode(const Bytes& data);
    // Empty for text that is not Base64. Spaces, tabs and line breaks are skipped, as the usual
    // decoders do; padding must be complete.
    static std::optional<Bytes> Base64Decode(std::string_view text);

    // From the operating system's secure random source; throws std::runtime_error if it fails.
    static Bytes RandomBytes(std::size_t count);
};

}  // namespace tv
