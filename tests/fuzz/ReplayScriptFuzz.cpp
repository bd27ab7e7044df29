// libFuzzer target: any text given to the replay parser either parses or raises the replay
// error, whose message is one printable line; every event parsed is written by the recorder
// and read back as the same event.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "platform/input/ReplayError.h"
#include "platform/input/ReplayScript.h"

namespace {

[[noreturn]] void Reject(const std::string& aWhat) {
    std::fprintf(stderr, "replay parser: %s\n", aWhat.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tv::ReplayScript script;
    try {
        script = tv::ReplayScript::Parse(text, "fuzz.replay");
    } catch (const tv::ReplayError& error) {
        const std::string message = error.what();
        for (const char c : message) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7f) Reject("a control byte in the message: " + message);
        }
        return 0;
    } catch (const std::exception& error) {
        Reject(std::string("not a replay error: ") + error.what());
    }
    for (const tv::ScriptedEvent& scripted : script.events()) {
        const std::string line = tv::ReplayScript::FormatLine(7, scripted.event);
        try {
            const tv::ReplayScript again = tv::ReplayScript::Parse(line + "\n", "again.replay");
            if (again.events().size() != 1 || !(again.events()[0].event == scripted.event)) {
                Reject("an event does not read back the same: " + line);
            }
        } catch (const std::exception& error) {
            Reject("the recorder's line does not parse: " + line + ": " + error.what());
        }
    }
    return 0;
}
