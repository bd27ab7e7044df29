#pragma once
// Floats to and from text, never in the user's locale. The desktop's standard library has the
// float overloads of to_chars/from_chars; the browser build's (libc++ 14) has neither, so there
// fast_float reads and a shortest-round-trip printf search writes the same text.

#include <charconv>
#include <system_error>

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tv {

// Compiled everywhere, so that the desktop's tests hold it against the standard's output.
namespace charconv_detail {

inline std::to_chars_result Copy(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size())
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// The fewest significant digits that read back as the same value, laid out as the standard's
// plain to_chars does: fixed or scientific, whichever is shorter (fixed on a tie).
template <class T>
std::to_chars_result Shortest(char* first, char* last, T value) {
    constexpr int kMaxDigits = sizeof(T) == 4 ? 9 : 17;
    char buffer[400];  // %.0f of the largest double has 309 digits
    if (std::isnan(value)) return Copy(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Copy(first, last, value > 0 ? "inf" : "-inf");
    if (value == T(0)) return Copy(first, last, std::signbit(value) ? "-0" : "0");
    int digits = 1;
    for (; digits < kMaxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        T back{};
        fast_float::from_chars(buffer, buffer + std::strlen(buffer), back);
        if (back == value) break;
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    // buffer: [-]d[.ddd]e(+|-)XX
    const std::string text(buffer);
    const bool negative = text[0] == '-';
    const std::size_t e = text.find('e');
    std::string mantissa;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.') mantissa += text[i];
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string scientific = negative ? "-" : "";
    scientific += mantissa[0];
    if (mantissa.size() > 1) scientific += "." + mantissa.substr(1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    scientific += exponentText;
    std::string fixed = negative ? "-" : "";
    const int count = static_cast<int>(mantissa.size());
    if (exponent >= count - 1) {
        // A whole number is written with all its exact digits, as printf's %.0f writes it.
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
        fixed = buffer;
    } else if (exponent >= 0) {
        fixed += mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                 mantissa.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    }
    return Copy(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace charconv_detail

#ifdef __EMSCRIPTEN__
inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return charconv_detail::Shortest(first, last, value);
}
inline std::to_chars_result FloatToChars(char* first, char* last, double value) {
    return charconv_detail::Shortest(first, last, value);
}
// printf's %g with that precision, which is what the standard's general format is.
inline std::to_chars_result FloatToCharsGeneral(char* first, char* last, double value,
                                                int precision) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    return charconv_detail::Copy(first, last, buffer);
}
template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
    const auto result = fast_float::from_chars(first, last, value);
    return {result.ptr, result.ec};
}
#else
template <class T>
std::to_chars_result FloatToChars(char* first, char* last, T value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result FloatToCharsGeneral(char* first, char* last, double value,
                                                int precision) {
    return std::to_chars(first, last, value, std::chars_format::general, precision);
}
template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}
#endif

}  // namespace tv
