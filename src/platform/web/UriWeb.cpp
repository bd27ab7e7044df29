// Address checks on the browser's own URL parser (WHATWG URL), as liburiparser has no
// WebAssembly build here.

#include "platform/app/Uri.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace tv {

namespace {

// part: 0 scheme as written, 1 host without brackets. Null when the text is no absolute address.
EM_JS(char*, tv_web_url_part, (const char* text, int part), {
    const s = UTF8ToString(text);
    // The URL parser trims and re-encodes; an address with blanks or controls is not one.
    for (let i = 0; i < s.length; ++i) {
        const c = s.charCodeAt(i);
        if (c <= 32 || c == 127 || c == 0xa0) return 0;
    }
    let url;
    try { url = new URL(s); } catch (e) { return 0; }
    const colon = s.indexOf(':');
    let value = part == 0 ? s.substring(0, colon) : url.hostname;
    if (part == 1 && value.startsWith('[') && value.endsWith(']')) value = value.substring(1, value.length - 1);
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});

std::string Part(std::string_view text, int part) {
    const std::string copy(text);
    std::unique_ptr<char, decltype(&std::free)> value(tv_web_url_part(copy.c_str(), part), &std::free);
    return value ? std::string(value.get()) : std::string();
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

bool Uri::IsAbsoluteHttpUrl(std::string_view text) {
    const std::string scheme = Scheme(text);
    if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https")) return false;
    // "http:example.com" parses (the browser is lenient); an address names its host after "//".
    if (text.substr(scheme.size(), 3) != "://") return false;
    return !Host(text).empty();
}

std::string Uri::Scheme(std::string_view text) { return Part(text, 0); }

std::string Uri::Host(std::string_view text) { return Part(text, 1); }

}  // namespace tv
