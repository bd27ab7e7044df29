#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "framework/GameState.h"

namespace tabbyvale {
// A symmetric string cipher: AES in CBC mode with PKCS#7 padding, Base64 text outside.
// Text written with one key and vector reads back only with the same pair, so the pair a build
// ships with stays as long as files of earlier runs are to be read.
class Crypto {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The shipped settings: 16 bytes each, so the cipher runs with a 128-bit key.
    static constexpr std::string_view kDefaultKey = "GANTRYLOOMPIKE71";
    static constexpr std::string_view kDefaultIV = "WHELKSORBETCRAN9";

    // The cipher object being prepared by the two generators below.
    struct Rijndael {
        int keySize = 128;
        int blockSize = 128;
        Bytes key;
        Bytes iv;
    };

    static const Bytes& Key() { return savedKey; }
    static void Key(Bytes aKey) { savedKey = std::move(aKey); }
    static const Bytes& IV() { return savedIV; }
    static void IV(Bytes anIV) { savedIV = std::move(anIV); }

    // ASCII text in (other characters become "?"), Base64 text of the cipher bytes out.
    static std::string Encrypt(const std::string& aText);
    // "" for text that is not Base64 or does not decipher; bytes above 127 become "?".
    static std::string Decrypt(const std::string& aText);

    // With no key set, a random 256-bit key is made and kept for the rest of the run.
    static void RdGenerateSecretKey(Rijndael& rdProvider);
    // With no vector set, a random one is made and kept for the rest of the run.
    static void RdGenerateSecretInitVector(Rijndael& rdProvider);

private:
    static Rijndael pPrepare();

    // What the static fields below refer to: this class's part of the game state.
    struct State {
        Bytes savedKey{kDefaultKey.begin(), kDefaultKey.end()};
        Bytes savedIV{kDefaultIV.begin(), kDefaultIV.end()};
    };
    static inline GameState::Part<State> pState;

    static inline constinit Bytes& savedKey = pState.value.savedKey;
    static inline constinit Bytes& savedIV = pState.value.savedIV;
};
}  // namespace tabbyvale
