// The browser build's Cipher: OpenSSL has no WebAssembly build here. Base64 is written out and
// the random bytes come from the browser's crypto.getRandomValues (through getentropy); AES is
// not in this build, and calling it says so instead of pretending.

#include "platform/crypto/Cipher.h"

#include <stdexcept>

#include <unistd.h>

namespace tv {

namespace {

// A character's index here is its six-bit value. The padding sign is absent, so DigitValue gives
// -1 for it.
constexpr std::string_view kDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(char c) {
    const std::size_t at = kDigits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Being noreturn, it lets the AES functions below end without a return value.
[[noreturn]] void NoAes() {
    throw std::runtime_error(
        "Cipher: AES is not available in the web build (no OpenSSL for WebAssembly)");
}

}  // namespace

Cipher::Bytes Cipher::AesCbcEncrypt(const Bytes&, const Bytes&, const Bytes&) {
    NoAes();
}

std::optional<Cipher::Bytes> Cipher::AesCbcDecrypt(const Bytes&, const Bytes&, const Bytes&) {
    NoAes();
}

std::string Cipher::Base64Encode(const Bytes& data) {
    std::string text;
    // Four characters for each started group of three bytes: 4 bytes give 4 * (6 / 3) = 8.
    text.reserve(4 * ((data.size() + 2) / 3));
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::size_t left = data.size() - i;
        // Packs up to three bytes into 24 bits, first byte highest, missing ones as zero. The
        // single byte 0x4D becomes 0x4D0000, whose first two digits are 19 and 16, so the text is
        // "TQ==".
        const std::uint32_t group = (std::uint32_t{data[i]} << 16) |
                                    (left > 1 ? std::uint32_t{data[i + 1]} << 8 : 0u) |
                                    (left > 2 ? std::uint32_t{data[i + 2]} : 0u);
        text += kDigits[(group >> 18) & 63];
        text += kDigits[(group >> 12) & 63];
        text += left > 1 ? kDigits[(group >> 6) & 63] : '=';
        text += left > 2 ? kDigits[group & 63] : '=';
    }
    return text;
}

// Whitespace is skipped and other malformed text gives nullopt. Empty text is valid and gives an
// empty result, so callers must tell the two apart.
std::optional<Cipher::Bytes> Cipher::Base64Decode(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        digits.push_back(c);
    }
    if (digits.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] == '=') {
            // Padding may stand only in the last two places of the whole text.
            if (i + 2 < digits.size()) return std::nullopt;
            ++padding;
        } else if (padding > 0 || DigitValue(digits[i]) < 0) {
            // Refuses a digit after padding, as in "TQ=A", and characters outside the alphabet.
            return std::nullopt;
        }
    }
    Bytes out;
    out.reserve(digits.size() / 4 * 3);
    for (std::size_t i = 0; i < digits.size(); i += 4) {
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k)
            group = (group << 6) | static_cast<std::uint32_t>(
                                       digits[i + k] == '=' ? 0 : DigitValue(digits[i + k]));
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        out.push_back(static_cast<std::uint8_t>(group >> 8));
        out.push_back(static_cast<std::uint8_t>(group));
    }
    // Each padding sign stands for one byte that was never there: "TQ==" unpacks to three bytes
    // and keeps one.
    out.resize(out.size() - padding);
    return out;
}

Cipher::Bytes Cipher::RandomBytes(std::size_t count) {
    Bytes out(count);
    // getentropy takes at most 256 bytes a call.
    for (std::size_t at = 0; at < count; at += 256) {
        // A request for 600 bytes is filled in pieces of 256, 256 and 88.
        const std::size_t n = std::min<std::size_t>(256, count - at);
        if (::getentropy(out.data() + at, n) != 0)
            throw std::runtime_error("Cipher: no random source");
    }
    return out;
}

}  // namespace tv
