// libFuzzer target: any bytes given to the store's container reader either decode or raise the
// reader's error; what decodes writes back to the same entries (byte for byte once in key
// order), and the salvaging reader agrees with it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsFile.h"

namespace {

[[noreturn]] void Reject(const char* aWhat) {
    std::fprintf(stderr, "store reader: %s\n", aWhat);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<tv::PrefsFile::Entries> decoded;
    try {
        decoded = tv::PrefsFile::Decode(text);
    } catch (const std::runtime_error&) {
    } catch (const std::exception& error) {
        Reject(error.what());
    }
    std::optional<tv::PrefsFile::Entries> salvaged;
    try {
        salvaged = tv::PrefsFile::Salvage(text);
    } catch (const std::exception& error) {
        Reject(error.what());
    }
    if (decoded) {
        // The game writes entries in key order, but a sound store may list them in any order
        // (an edited file, an older writer): what decodes writes back to the same entries in
        // the same number of bytes, and that writing is its own fixed point.
        const std::string written = tv::PrefsFile::Encode(*decoded);
        if (written.size() != text.size())
            Reject("a decoded store writes back to a different size");
        if (tv::PrefsFile::Decode(written) != *decoded)
            Reject("a decoded store writes back differently");
        // Every number has one spelling, so the bytes can differ only in the order of the
        // entries; the game's own writing reads back to itself byte for byte.
        if (tv::PrefsFile::Encode(tv::PrefsFile::Decode(written)) != written) {
            Reject("the game's own writing does not read back to itself");
        }
        if (!salvaged || *salvaged != *decoded) Reject("salvaging disagrees with a sound store");
    }
    if (salvaged) {
        // Whatever is salvaged is a store of its own again.
        try {
            if (tv::PrefsFile::Decode(tv::PrefsFile::Encode(*salvaged)) != *salvaged) {
                Reject("salvaged entries do not survive a write");
            }
        } catch (const std::exception& error) {
            Reject(error.what());
        }
    }
    return 0;
}
