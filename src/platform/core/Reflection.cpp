/*
 * Turns JSON values into field values, and MessageArg values into method arguments, for the
 * templates in the header. The readers check type and range and throw FieldError saying what was
 * expected; the struct and vector readers put the field name or index in front as the error passes
 * up. The argument converters throw MethodCallError instead, and allow a few conversions between
 * bool, int and float.
 */
#include "platform/core/Reflection.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/core/World.h"

namespace tv::detail {

void ThrowFieldError(const nlohmann::json& value, const char* expected) {
    std::string shown = value.dump();
    // Long values are cut to 57 bytes plus "...", 60 in all, so a large array does not swamp the
    // message.
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    throw FieldError(std::string("expected ") + expected + ", got " + shown);
}

float ReadFloat(const nlohmann::json& value) {
    if (!value.is_number()) ThrowFieldError(value, "a number");
    // A double past the float range has no float value.
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        ThrowFieldError(value, "a number within the float range");
    }
    return static_cast<float>(d);
}

int ReadInt(const nlohmann::json& value) {
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        // Up to 2^32 - 1: bit masks are written as unsigned numbers and kept as their bits.
        const std::uint64_t u = value.get<std::uint64_t>();
        if (u <= std::numeric_limits<std::uint32_t>::max()) {
            // 4294967295 comes back as -1, a mask with all 32 bits set.
            return static_cast<int>(static_cast<std::uint32_t>(u));
        }
        ThrowFieldError(value, "a whole number within the int range");
    }
    // This test is also true for unsigned values, so the unsigned branch has to come first;
    // otherwise the mask 4294967295 would be refused here.
    if (value.is_number_integer()) {
        const std::int64_t i = value.get<std::int64_t>();
        if (i >= static_cast<std::int64_t>(kMin) && i <= static_cast<std::int64_t>(kMax)) {
            return static_cast<int>(i);
        }
        ThrowFieldError(value, "a whole number within the int range");
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 3.0 is accepted as 3, while 2.5 falls through to the last error. The mask allowance does
        // not apply here: 4294967295.0 is refused as out of range.
        if (std::floor(d) == d) {
            if (d >= kMin && d <= kMax) return static_cast<int>(d);
            ThrowFieldError(value, "a whole number within the int range");
        }
    }
    ThrowFieldError(value, "a whole number");
}

Color ReadColor(const nlohmann::json& value) {
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        Color c{ReadFloat(value[0]), ReadFloat(value[1]), ReadFloat(value[2]), 1.0f};
        if (value.size() == 4) c.a = ReadFloat(value[3]);
        return c;
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            // Reads two hex digits: in "#ff8000", channel(1) gives 255, channel(3) 128 and
            // channel(5) 0. The digit check above is needed because stoi alone would also accept a
            // sign or a leading space.
            auto channel = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16); };
            return Color::FromBytes(channel(1), channel(3), channel(5),
                                    text.size() == 9 ? channel(7) : 255);
        }
    }
    ThrowFieldError(value, "a colour [r, g, b, a] or \"#rrggbb\"");
}

Quaternion ReadRotation(const nlohmann::json& value) {
    if (value.is_array() && value.size() == 3) return EulerToQuaternion(ReadVector<3>(value));
    if (value.is_array() && value.size() == 4) {
        const Vector4 v = ReadVector<4>(value);
        // The file gives x, y, z, w, but this constructor takes w first.
        return SafeNormalize(Quaternion(v.w, v.x, v.y, v.z));
    }
    ThrowFieldError(value, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
}

namespace {
[[noreturn]] void WrongArgument(std::string_view method, const char* wanted) {
    throw MethodCallError(std::string(method) + " takes " + wanted);
}
}  // namespace

bool ToBool(const MessageArg& arg, std::string_view method) {
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    if (auto* i = std::get_if<int>(&arg)) return *i != 0;
    WrongArgument(method, "a bool");
}

int ToInt(const MessageArg& arg, std::string_view method) {
    if (auto* i = std::get_if<int>(&arg)) return *i;
    if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&arg)) return *b ? 1 : 0;
    WrongArgument(method, "an int");
}

// A bool is refused here, although ToInt() takes one as 0 or 1.
float ToFloat(const MessageArg& arg, std::string_view method) {
    if (auto* f = std::get_if<float>(&arg)) return *f;
    if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    WrongArgument(method, "a float");
}

std::string ToString(const MessageArg& arg, std::string_view method) {
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    WrongArgument(method, "a string");
}

Object* ToObject(const MessageArg& arg, std::string_view method) {
    if (auto* o = std::get_if<Object*>(&arg)) return *o;
    // A call without an argument counts as null, so Convert() hands the method a null pointer
    // instead of failing.
    if (std::holds_alternative<std::monostate>(arg)) return nullptr;
    WrongArgument(method, "an object");
}

void StartNamedRoutine(Object& target, Coroutine routine) {
    // Coroutines are started on a component, so a target of another class, such as an asset,
    // throws even though its method could be called.
    auto* component = dynamic_cast<Component*>(&target);
    if (!component) throw MethodCallError("only components run timed routines");
    component->StartCoroutine(std::move(routine));
}

std::string ShortClassName(const char* qualified) {
    const char* last = qualified;
    for (const char* p = qualified; *p; ++p) {
        // Remembers the position after the latest "::", so "a::b::Door" gives "Door" and a name
        // without one is returned whole. Reading p[1] stays in bounds because p[0] is not the
        // terminator.
        if (p[0] == ':' && p[1] == ':') last = p + 2;
    }
    return last;
}

}  // namespace tv::detail
