// libFuzzer target: any text given to the configuration reader either loads or raises the
// format error, whose message is valid UTF-8 whatever the text held, and whatever loads can be
// written again (or is refused with the format error).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "framework/DicEntry.h"
#include "framework/TextFormatError.h"
#include "framework/TextLoader.h"

using namespace tabbyvale;

namespace {

[[noreturn]] void Reject(const char* aWhat) {
    std::fprintf(stderr, "not a format error: %s\n", aWhat);
    std::abort();
}

// Shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(const std::string& aText) {
    for (std::size_t i = 0; i < aText.size();) {
        const auto at = [&](std::size_t k) {
            return i + k < aText.size() ? static_cast<unsigned char>(aText[i + k]) : 0u;
        };
        const unsigned lead = at(0);
        std::size_t length = 0;
        unsigned low = 0x80, high = 0xbf;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            if (lead == 0xe0) low = 0xa0;
            if (lead == 0xed) high = 0x9f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            if (lead == 0xf0) low = 0x90;
            if (lead == 0xf4) high = 0x8f;
        } else {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned b = at(k);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xbf)) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const DicDict dictionary = DicEntry::NewDict();
    try {
        TextLoader::LoadText(text, dictionary);
    } catch (const TextFormatError& error) {
        if (!IsValidUtf8(error.what())) {
            std::fprintf(stderr, "the message is not valid UTF-8: %s\n", error.what());
            std::abort();
        }
        // Entries read before the error stay and must still be writable below.
    } catch (const std::exception& error) {
        Reject(error.what());
    } catch (...) {
        Reject("an exception of unknown type");
    }
    std::vector<std::string> names;
    for (const auto& [key, entry] : *dictionary) names.push_back(key);
    try {
        TextLoader::SaveText(dictionary, names);
    } catch (const TextFormatError&) {
    } catch (const std::exception& error) {
        Reject(error.what());
    }
    return 0;
}
