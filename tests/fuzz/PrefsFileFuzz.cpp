// libFuzzer target: any bytes given to the store's container reader either decode or raise the
// reader's error; what decodes writes back to the very same bytes, and the salvaging reader
// agrees with it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <optional>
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
        // The layout has one spelling for every store.
        if (tv::PrefsFile::Encode(*decoded) != text) Reject("a decoded store writes back differently");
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
