/*
 * Wraps OpenSSL's EVP calls for AES-CBC, Base64 and random bytes as functions that keep no state
 * between calls. Both AES directions first pick the algorithm from the key's length, then check
 * that the data fits OpenSSL's int lengths, and then run init, update and final on a fresh
 * context. Caller mistakes such as a wrong key size throw, while input that cannot be decoded or
 * deciphered comes back as an empty optional.
 */
#include "platform/crypto/Cipher.h"

#include <limits>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace tv {

namespace {

// Lets unique_ptr free the OpenSSL context on each way out of a function, the throwing ones
// included.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// The lengths must be checked here because EVP takes bare pointers and reads as many bytes as the
// chosen algorithm needs.
const EVP_CIPHER* AesCbcFor(const Cipher::Bytes& key, const Cipher::Bytes& iv) {
    if (iv.size() != Cipher::kBlockSize) {
        throw std::invalid_argument("Cipher: the vector must be 16 bytes");
    }
    switch (key.size()) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw std::invalid_argument("Cipher: the key must be 16, 24 or 32 bytes");
    }
}

Context NewContext() {
    Context context(EVP_CIPHER_CTX_new());
    if (!context) {
        throw std::runtime_error("Cipher: out of memory");
    }
    return context;
}

int CheckedLength(std::size_t size) {
    // Leaves room for one more block below INT_MAX, so the sum of written and last in the AES
    // functions still fits an int.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()) - Cipher::kBlockSize) {
        throw std::length_error("Cipher: data too long");
    }
    return static_cast<int>(size);
}

bool IsBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

}  // namespace

Cipher::Bytes Cipher::AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) {
    const EVP_CIPHER* const type = AesCbcFor(key, iv);
    const int plainLength = CheckedLength(plain.size());
    Context context = NewContext();
    if (EVP_EncryptInit_ex(context.get(), type, nullptr, key.data(), iv.data()) != 1) {
        throw std::runtime_error("Cipher: cannot start enciphering");
    }
    // Padding adds 1 to 16 bytes. For 20 bytes in, update writes 16 and final another 16, so 32 of
    // the 36 reserved bytes are kept. Empty input still gives one block.
    Bytes out(plain.size() + kBlockSize);
    int written = 0;
    if (EVP_EncryptUpdate(context.get(), out.data(), &written, plain.data(), plainLength) != 1) {
        throw std::runtime_error("Cipher: enciphering failed");
    }
    int last = 0;
    if (EVP_EncryptFinal_ex(context.get(), out.data() + written, &last) != 1) {
        throw std::runtime_error("Cipher: enciphering failed");
    }
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::optional<Cipher::Bytes> Cipher::AesCbcDecrypt(const Bytes& key, const Bytes& iv,
                                                   const Bytes& data) {
    const EVP_CIPHER* const type = AesCbcFor(key, iv);
    // Padded CBC output is at least one block and a whole number of blocks, so other sizes are
    // turned down before OpenSSL is involved.
    if (data.empty() || data.size() % kBlockSize != 0) {
        return std::nullopt;
    }
    const int dataLength = CheckedLength(data.size());
    Context context = NewContext();
    if (EVP_DecryptInit_ex(context.get(), type, nullptr, key.data(), iv.data()) != 1) {
        return std::nullopt;
    }
    Bytes out(data.size() + kBlockSize);
    int written = 0;
    if (EVP_DecryptUpdate(context.get(), out.data(), &written, data.data(), dataLength) != 1) {
        return std::nullopt;
    }
    int last = 0;
    // Update holds back the last block, and this step strips and checks its padding. With 32 bytes
    // that hold 20, update writes 16 and final 4.
    if (EVP_DecryptFinal_ex(context.get(), out.data() + written, &last) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::string Cipher::Base64Encode(const Bytes& data) {
    if (data.empty()) {
        return {};
    }
    const int length = CheckedLength(data.size());
    // Each started group of 3 bytes takes 4 characters, and EVP_EncodeBlock adds a terminating
    // zero that it does not count. Five bytes need 4 * 2 + 1 = 9, and the resize below leaves 8.
    std::string text(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(), length);
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::optional<Cipher::Bytes> Cipher::Base64Decode(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        digits.push_back(c);
    }
    if (digits.size() % 4 != 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock accepts padding in the middle and reports padded bytes as data, so the
    // shape is checked here first.
    std::size_t padding = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        if (c == '=') {
            // Padding may stand only in the last two places. "QQ==" passes, "Q===" stops here at
            // index 1, and "QQ=A" fails the branch below because a digit follows padding.
            if (i + 2 < digits.size()) return std::nullopt;
            ++padding;
        } else if (padding > 0 || !IsBase64Digit(c)) {
            return std::nullopt;
        }
    }
    // Empty text, or text of blanks alone, is valid and gives an empty vector rather than an empty
    // optional.
    if (digits.empty()) {
        return Bytes{};
    }
    const int length = CheckedLength(digits.size());
    Bytes out(digits.size() / 4 * 3);
    const int decoded =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(digits.data()), length);
    if (decoded < 0 || static_cast<std::size_t>(decoded) != out.size()) {
        return std::nullopt;
    }
    // The decoder counts padded places as zero bytes. "QQ==" decodes to 3 bytes, and taking off 2
    // leaves the real one.
    out.resize(out.size() - padding);
    return out;
}

Cipher::Bytes Cipher::RandomBytes(std::size_t count) {
    Bytes out(count);
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("Cipher: too many random bytes asked for");
    }
    // A count of zero skips the random source and returns an empty vector.
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("Cipher: the secure random source failed");
    }
    return out;
}

}  // namespace tv
