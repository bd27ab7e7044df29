/*
 * Checks and splits addresses with the uriparser library. Each public method parses the text
 * afresh through Parse, which returns owned copies of the scheme and host, or nullopt when the
 * text is not a valid address.
 */
#include "platform/app/Uri.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <uriparser/Uri.h>

namespace tv {

namespace {

struct ParsedParts {
    std::string scheme;
    std::string host;
};

std::string Text(const UriTextRangeA& range) {
    // A part that the address lacks has null ends.
    if (range.first == nullptr || range.afterLast == nullptr) {
        return {};
    }
    return std::string(range.first, range.afterLast);
}

std::optional<ParsedParts> Parse(std::string_view text) {
    UriUriA uri{};
    const char* errorPos = nullptr;
    // The explicit end means an embedded NUL is parsed (and rejected), not treated as the end.
    if (uriParseSingleUriExA(&uri, text.data(), text.data() + text.size(), &errorPos) !=
        URI_SUCCESS) {
        return std::nullopt;
    }
    // The parts are copied into strings first, so nothing returned depends on the parsed structure
    // or on the caller's text.
    ParsedParts parts{Text(uri.scheme), Text(uri.hostText)};
    uriFreeUriMembersA(&uri);
    return parts;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Ranges of different length are unequal, so "http" never matches "https". The casts matter
    // because tolower is undefined for negative char values.
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

bool Uri::IsAbsoluteHttpUrl(std::string_view text) {
    const std::optional<ParsedParts> parts = Parse(text);
    // "http:path" parses but has no host, so it is refused.
    if (!parts || parts->host.empty()) {
        return false;
    }
    return EqualsIgnoringCase(parts->scheme, "http") || EqualsIgnoringCase(parts->scheme, "https");
}

std::string Uri::Scheme(std::string_view text) {
    const std::optional<ParsedParts> parts = Parse(text);
    return parts ? parts->scheme : std::string();
}

std::string Uri::Host(std::string_view text) {
    const std::optional<ParsedParts> parts = Parse(text);
    return parts ? parts->host : std::string();
}

}  // namespace tv
