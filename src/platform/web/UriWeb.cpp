// Address checks over the small RFC 3986 reader of UriParts.h, as liburiparser has no
// WebAssembly build here.

#include "platform/app/Uri.h"

#include <utility>

#include "platform/app/UriParts.h"

namespace tv {

bool Uri::IsAbsoluteHttpUrl(std::string_view text) {
    return uri_detail::IsAbsoluteHttp(uri_detail::ParseUri(text));
}

std::string Uri::Scheme(std::string_view text) {
    uri_detail::UriParts parts = uri_detail::ParseUri(text);
    return parts.valid ? std::move(parts.scheme) : std::string();
}

std::string Uri::Host(std::string_view text) {
    uri_detail::UriParts parts = uri_detail::ParseUri(text);
    return parts.valid ? std::move(parts.host) : std::string();
}

}  // namespace tv
