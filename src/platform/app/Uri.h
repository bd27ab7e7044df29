#pragma once

#include <string>
#include <string_view>

namespace tv {

// Address checks over an RFC 3986 parser, never over string tests.
class Uri {
public:
    // True for a complete, valid address with the scheme http or https (any letter case) and a
    // host: "https://example.com/a?b". Relative addresses, other schemes, spaces: false.
    static bool IsAbsoluteHttpUrl(std::string_view text);
    // The scheme as written ("HTTPS" stays upper case); empty when there is none or the text is
    // not a valid address.
    static std::string Scheme(std::string_view text);
    // The host without brackets ("::1" for "http://[::1]/"); empty when absent or invalid.
    static std::string Host(std::string_view text);
};

}  // namespace tv
