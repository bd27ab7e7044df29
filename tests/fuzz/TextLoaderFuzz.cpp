// libFuzzer target: any text given to the configuration reader either loads or raises the
// format error, and whatever loads can be written again (or is refused with the format error).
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

namespace {

[[noreturn]] void Reject(const char* aWhat) {
    std::fprintf(stderr, "not a format error: %s\n", aWhat);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const DicDict dictionary = DicEntry::NewDict();
    try {
        TextLoader::LoadText(text, dictionary);
    } catch (const TextFormatError&) {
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
