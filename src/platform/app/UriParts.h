#pragma once
// A small RFC 3986 reader for the browser build's address checks (liburiparser has no
// WebAssembly build here). Header-only so that the desktop's tests hold it to the same cases as
// the desktop's parser.

#include <string>
#include <string_view>

namespace tv::uri_detail {

struct UriParts {
    bool valid = false;
    bool hasAuthority = false;
    std::string scheme;  // as written
    std::string host;    // as written, without brackets
};

inline bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Characters RFC 3986 allows somewhere in a URI reference; '%' only before two hex digits.
inline bool AllowedCharacters(std::string_view text) {
    constexpr std::string_view kOther = "-._~!$&'()*+,;=:@/?#[]";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2])) return false;
            i += 2;
        } else if (!IsAlpha(c) && !IsDigit(c) && kOther.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

inline UriParts ParseUri(std::string_view text) {
    UriParts parts;
    if (text.empty() || !AllowedCharacters(text)) return parts;
    std::string_view rest = text;
    if (IsAlpha(text[0])) {
        std::size_t i = 1;
        while (i < text.size() && (IsAlpha(text[i]) || IsDigit(text[i]) || text[i] == '+' ||
                                   text[i] == '-' || text[i] == '.'))
            ++i;
        if (i < text.size() && text[i] == ':') {
            parts.scheme = std::string(text.substr(0, i));
            rest = text.substr(i + 1);
        }
    }
    if (parts.scheme.empty()) {
        // A relative reference: its first segment may hold no ':' (it would read as a scheme).
        const std::string_view first = rest.substr(0, rest.find_first_of("/?#"));
        if (first.find(':') != std::string_view::npos) return parts;
    }
    std::string_view afterAuthority = rest;
    if (rest.substr(0, 2) == "//") {
        parts.hasAuthority = true;
        const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        afterAuthority = rest.substr(2 + authority.size());
        const std::size_t at = authority.rfind('@');
        const std::string_view userInfo =
            at == std::string_view::npos ? std::string_view() : authority.substr(0, at);
        if (userInfo.find_first_of("[]") != std::string_view::npos) return parts;
        std::string_view hostPort =
            at == std::string_view::npos ? authority : authority.substr(at + 1);
        std::string_view port;
        if (!hostPort.empty() && hostPort.front() == '[') {
            const std::size_t close = hostPort.find(']');
            if (close == std::string_view::npos) return parts;
            const std::string_view inner = hostPort.substr(1, close - 1);
            if (inner.empty() ||
                inner.find_first_not_of("0123456789abcdefABCDEF:.vV") != std::string_view::npos)
                return parts;
            parts.host = std::string(inner);
            const std::string_view tail = hostPort.substr(close + 1);
            if (!tail.empty() && tail.front() != ':') return parts;
            port = tail.empty() ? tail : tail.substr(1);
        } else {
            const std::size_t colon = hostPort.find(':');
            const std::string_view host = hostPort.substr(0, colon);
            if (host.find_first_of("[]@") != std::string_view::npos) return parts;
            parts.host = std::string(host);
            port =
                colon == std::string_view::npos ? std::string_view() : hostPort.substr(colon + 1);
        }
        for (const char c : port)
            if (!IsDigit(c)) return parts;
    }
    // Brackets belong to a host only; the path, query and fragment have none, and one '#'.
    if (afterAuthority.find_first_of("[]") != std::string_view::npos) return parts;
    const std::size_t hash = afterAuthority.find('#');
    if (hash != std::string_view::npos &&
        afterAuthority.find('#', hash + 1) != std::string_view::npos)
        return parts;
    parts.valid = true;
    return parts;
}

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A complete address with the scheme http or https (any letter case) and a host.
inline bool IsAbsoluteHttp(const UriParts& parts) {
    return parts.valid && parts.hasAuthority && !parts.host.empty() &&
           (EqualsIgnoringCase(parts.scheme, "http") || EqualsIgnoringCase(parts.scheme, "https"));
}

}  // namespace tv::uri_detail
