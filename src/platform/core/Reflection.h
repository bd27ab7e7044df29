#pragma once
// Filling a class's reflection table: TV_DEFINE_CLASS in the class's .cpp (see ClassMacros.h).
//
// Field types a scene file can set: bool, int, float, double, std::string, enums (number, or name
// when EnumNames<E> is specialised), Vector2/3/4 ([x, y, ...]), Quaternion (Euler degrees
// [x, y, z] or [x, y, z, w]), Color ([r, g, b, a?] or "#rrggbb[aa]"), scene references
// (GameObject*, Transform*, components, and Ref<> of them: a path string, null for none),
// assets (Ref<>/pointer of other Object classes: a resource path), std::vector of any of
// these, and structs that declare `static void Fields(tv::StructFields<S>&)`.
// Another engineer's type becomes a field type by specialising tv::FieldTraits.
//
// Methods callable by name take no argument or one bool, int, float, std::string (by value or
// const reference) or pointer to an Object class; a method returning tv::Coroutine runs as a
// timed routine when called by name.

#include <concepts>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tv {

// A scene-file value that does not fit its field; the loader adds file and object.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A method called by name with an argument it cannot take.
class MethodCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What reading a field needs from the loader.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // The object at a path of the file being loaded, or its component of the wanted class
    // (GameObject and Transform included). Throws FieldError when the path does not resolve.
    virtual Object* ResolveReference(const std::string& path, const ClassInfo& wanted) = 0;
    // An asset by resource path; null when missing.
    virtual Object* LoadAsset(const std::string& path, std::type_index type) = 0;
};

// What copying a field needs from Instantiate.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    // The copy of an object inside the copied hierarchy, or the object itself otherwise.
    virtual Object* Remap(Object* original) const = 0;
};

// Names for an enum's values in scene files: specialise with
//   template <> struct tv::EnumNames<MyEnum> { static constexpr std::array names{...}; };
// where names[i] is the name of value i.
template <class E>
struct EnumNames;

template <class E>
concept HasEnumNames = requires {
    EnumNames<E>::names;
};

template <class T>
concept SceneObjectClass = std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>;

template <class T>
concept ObjectClass = std::is_base_of_v<Object, T>;

template <class S>
class StructFields;

template <class S>
concept DescribedStruct = requires(StructFields<S>& f) {
    S::Fields(f);
};

template <class V, class Enable = void>
struct FieldTraits;  // no default: an unsupported field type fails to compile

namespace detail {
[[noreturn]] void ThrowFieldError(const nlohmann::json& value, const char* expected);
float ReadFloat(const nlohmann::json& value);
int ReadInt(const nlohmann::json& value);
Color ReadColor(const nlohmann::json& value);
Quaternion ReadRotation(const nlohmann::json& value);
template <int N>
glm::vec<N, float> ReadVector(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != N) ThrowFieldError(value, "an array of numbers");
    glm::vec<N, float> out{};
    for (int i = 0; i < N; ++i) out[i] = ReadFloat(value[i]);
    return out;
}
}  // namespace detail

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_same_v<V, bool>>> {
    static void Read(V& out, const nlohmann::json& v, FieldContext&) {
        if (!v.is_boolean()) detail::ThrowFieldError(v, "true or false");
        out = v.get<bool>();
    }
    static void Copy(V& out, const V& in, const CopyContext&) { out = in; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_same_v<V, int> || std::is_same_v<V, int64_t> ||
                                       std::is_same_v<V, uint32_t>>> {
    static void Read(V& out, const nlohmann::json& v, FieldContext&) {
        out = static_cast<V>(detail::ReadInt(v));
    }
    static void Copy(V& out, const V& in, const CopyContext&) { out = in; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static void Read(V& out, const nlohmann::json& v, FieldContext&) {
        out = static_cast<V>(detail::ReadFloat(v));
    }
    static void Copy(V& out, const V& in, const CopyContext&) { out = in; }
};

template <>
struct FieldTraits<std::string> {
    static void Read(std::string& out, const nlohmann::json& v, FieldContext&) {
        if (!v.is_string()) detail::ThrowFieldError(v, "a string");
        out = v.get<std::string>();
    }
    static void Copy(std::string& out, const std::string& in, const CopyContext&) { out = in; }
};

template <int N>
struct FieldTraits<glm::vec<N, float>> {
    static void Read(glm::vec<N, float>& out, const nlohmann::json& v, FieldContext&) {
        out = detail::ReadVector<N>(v);
    }
    static void Copy(glm::vec<N, float>& out, const glm::vec<N, float>& in, const CopyContext&) {
        out = in;
    }
};

template <>
struct FieldTraits<Quaternion> {
    static void Read(Quaternion& out, const nlohmann::json& v, FieldContext&) {
        out = detail::ReadRotation(v);
    }
    static void Copy(Quaternion& out, const Quaternion& in, const CopyContext&) { out = in; }
};

template <>
struct FieldTraits<Color> {
    static void Read(Color& out, const nlohmann::json& v, FieldContext&) {
        out = detail::ReadColor(v);
    }
    static void Copy(Color& out, const Color& in, const CopyContext&) { out = in; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& out, const nlohmann::json& v, FieldContext&) {
        if constexpr (HasEnumNames<E>) {
            if (v.is_string()) {
                const auto name = v.get<std::string>();
                const auto& names = EnumNames<E>::names;
                for (size_t i = 0; i < std::size(names); ++i) {
                    if (name == names[i]) {
                        out = static_cast<E>(i);
                        return;
                    }
                }
                detail::ThrowFieldError(v, "one of the names of the enumeration");
            }
        }
        out = static_cast<E>(detail::ReadInt(v));
    }
    static void Copy(E& out, const E& in, const CopyContext&) { out = in; }
};

// Scene references and assets, as a pointer or a Ref.
template <class T>
struct ObjectFieldTraits {
    static T* Read(const nlohmann::json& v, FieldContext& context) {
        if (v.is_null()) return nullptr;
        if (!v.is_string()) detail::ThrowFieldError(v, "a path string or null");
        if constexpr (SceneObjectClass<T>) {
            Object* found = context.ResolveReference(v.get<std::string>(), T::StaticClass());
            return dynamic_cast<T*>(found);
        } else {
            return dynamic_cast<T*>(context.LoadAsset(v.get<std::string>(), typeid(T)));
        }
    }
    static T* Copy(T* in, const CopyContext& context) {
        if constexpr (SceneObjectClass<T>) {
            return in ? dynamic_cast<T*>(context.Remap(in)) : nullptr;
        } else {
            (void)context;
            return in;
        }
    }
};

template <ObjectClass T>
struct FieldTraits<T*> {
    static void Read(T*& out, const nlohmann::json& v, FieldContext& c) {
        out = ObjectFieldTraits<T>::Read(v, c);
    }
    static void Copy(T*& out, T* const& in, const CopyContext& c) {
        out = ObjectFieldTraits<T>::Copy(in, c);
    }
};

template <ObjectClass T>
struct FieldTraits<Ref<T>> {
    static void Read(Ref<T>& out, const nlohmann::json& v, FieldContext& c) {
        out = ObjectFieldTraits<T>::Read(v, c);
    }
    static void Copy(Ref<T>& out, const Ref<T>& in, const CopyContext& c) {
        out = ObjectFieldTraits<T>::Copy(in.get(), c);
    }
};

template <class V>
struct FieldTraits<std::vector<V>> {
    static void Read(std::vector<V>& out, const nlohmann::json& v, FieldContext& c) {
        if (!v.is_array()) detail::ThrowFieldError(v, "a list");
        std::vector<V> items(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            try {
                FieldTraits<V>::Read(items[i], v[i], c);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        out = std::move(items);
    }
    static void Copy(std::vector<V>& out, const std::vector<V>& in, const CopyContext& c) {
        out.resize(in.size());
        for (size_t i = 0; i < in.size(); ++i) FieldTraits<V>::Copy(out[i], in[i], c);
    }
};

// The fields of a plain struct used as a field type (for example a list of steps).
template <class S>
class StructFields {
public:
    template <class V>
    StructFields& Field(std::string name, V S::*member) {
        entries_.push_back(Entry{std::move(name),
                                 [member](S& s, const nlohmann::json& v, FieldContext& c) {
                                     FieldTraits<V>::Read(s.*member, v, c);
                                 },
                                 [member](S& out, const S& in, const CopyContext& c) {
                                     FieldTraits<V>::Copy(out.*member, in.*member, c);
                                 }});
        return *this;
    }

    struct Entry {
        std::string name;
        std::function<void(S&, const nlohmann::json&, FieldContext&)> read;
        std::function<void(S&, const S&, const CopyContext&)> copy;
    };
    static const std::vector<Entry>& Get() {
        static const std::vector<Entry> entries = [] {
            StructFields<S> f;
            S::Fields(f);
            return std::move(f.entries_);
        }();
        return entries;
    }

private:
    std::vector<Entry> entries_;
};

template <DescribedStruct S>
struct FieldTraits<S> {
    static void Read(S& out, const nlohmann::json& v, FieldContext& c) {
        if (!v.is_object()) detail::ThrowFieldError(v, "an object");
        const auto& entries = StructFields<S>::Get();
        for (auto it = v.begin(); it != v.end(); ++it) {
            const auto* entry = FindEntry(entries, it.key());
            if (!entry) throw FieldError("unknown field \"" + it.key() + "\"");
            try {
                entry->read(out, it.value(), c);
            } catch (const FieldError& e) {
                throw FieldError(it.key() + ": " + e.what());
            }
        }
    }
    static void Copy(S& out, const S& in, const CopyContext& c) {
        for (const auto& entry : StructFields<S>::Get()) entry.copy(out, in, c);
    }

private:
    static const typename StructFields<S>::Entry* FindEntry(
        const std::vector<typename StructFields<S>::Entry>& entries, const std::string& name) {
        for (const auto& e : entries) {
            if (e.name == name) return &e;
        }
        return nullptr;
    }
};

namespace detail {
template <class A>
using ArgType = std::remove_cvref_t<A>;

template <class A>
constexpr MethodInfo::Arg ArgKind() {
    using T = ArgType<A>;
    if constexpr (std::is_same_v<T, bool>)
        return MethodInfo::Arg::Bool;
    else if constexpr (std::is_same_v<T, int>)
        return MethodInfo::Arg::Int;
    else if constexpr (std::is_same_v<T, float>)
        return MethodInfo::Arg::Float;
    else if constexpr (std::is_same_v<T, std::string>)
        return MethodInfo::Arg::String;
    else {
        static_assert(
            std::is_pointer_v<T> && ObjectClass<std::remove_cv_t<std::remove_pointer_t<T>>>,
            "a method callable by name takes bool, int, float, std::string or an "
            "Object pointer");
        return MethodInfo::Arg::Object;
    }
}

bool ToBool(const MessageArg& arg, std::string_view method);
int ToInt(const MessageArg& arg, std::string_view method);
float ToFloat(const MessageArg& arg, std::string_view method);
std::string ToString(const MessageArg& arg, std::string_view method);
Object* ToObject(const MessageArg& arg, std::string_view method);

template <class A>
ArgType<A> Convert(const MessageArg& arg, std::string_view method) {
    using T = ArgType<A>;
    if constexpr (std::is_same_v<T, bool>)
        return ToBool(arg, method);
    else if constexpr (std::is_same_v<T, int>)
        return ToInt(arg, method);
    else if constexpr (std::is_same_v<T, float>)
        return ToFloat(arg, method);
    else if constexpr (std::is_same_v<T, std::string>)
        return ToString(arg, method);
    else {
        Object* object = ToObject(arg, method);
        if (!object) return nullptr;
        auto* typed = dynamic_cast<T>(object);
        if (!typed)
            throw MethodCallError("argument of " + std::string(method) + " has the wrong class");
        return typed;
    }
}

// Starts a routine returned by a method called by name.
void StartNamedRoutine(Object& target, Coroutine routine);
}  // namespace detail

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class V>
    ClassBuilder& Field(std::string name, V T::*member) {
        info_.AddField(FieldInfo{std::move(name),
                                 [member](Object& o, const nlohmann::json& v, FieldContext& c) {
                                     FieldTraits<V>::Read(static_cast<T&>(o).*member, v, c);
                                 },
                                 [member](Object& out, const Object& in, const CopyContext& c) {
                                     FieldTraits<V>::Copy(static_cast<T&>(out).*member,
                                                          static_cast<const T&>(in).*member, c);
                                 }});
        return *this;
    }

    template <class R, class... A>
    ClassBuilder& Method(std::string name, R (T::*fn)(A...)) {
        return AddMethod<R, A...>(std::move(name), [fn](T& self, auto&&... args) {
            return (self.*fn)(std::forward<decltype(args)>(args)...);
        });
    }
    template <class R, class... A>
    ClassBuilder& Method(std::string name, R (T::*fn)(A...) const) {
        return AddMethod<R, A...>(std::move(name), [fn](T& self, auto&&... args) {
            return (self.*fn)(std::forward<decltype(args)>(args)...);
        });
    }

private:
    template <class R, class... A, class F>
    ClassBuilder& AddMethod(std::string name, F call) {
        static_assert(sizeof...(A) <= 1, "a method callable by name takes at most one argument");
        MethodInfo info;
        info.name = name;
        if constexpr (sizeof...(A) == 1) {
            info.arg = detail::ArgKind<A...>();
        }
        info.invoke = [call, name](Object& o, const MessageArg& arg) {
            T& self = static_cast<T&>(o);
            auto run = [&]() -> decltype(auto) {
                if constexpr (sizeof...(A) == 1) {
                    return call(self, detail::Convert<A...>(arg, name));
                } else {
                    return call(self);
                }
            };
            if constexpr (std::is_same_v<R, Coroutine>) {
                detail::StartNamedRoutine(o, run());
            } else {
                run();
            }
        };
        info_.AddMethod(std::move(info));
        return *this;
    }

    ClassInfo& info_;
};

namespace detail {
std::string ShortClassName(const char* qualified);

template <class T>
ClassInfo MakeClassInfo(const char* qualifiedName, void (*describe)(ClassBuilder<T>&)) {
    ClassInfo::Factory factory;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        factory = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
    }
    ClassInfo info(ShortClassName(qualifiedName), &T::Super::StaticClass(), std::move(factory));
    ClassBuilder<T> builder(info);
    describe(builder);
    return info;
}

struct ClassRegistrar {
    explicit ClassRegistrar(const ClassInfo& info) { ClassRegistry::Register(info); }
};
}  // namespace detail

}  // namespace tv

#define TV_DETAIL_CONCAT2(a, b) a##b
#define TV_DETAIL_CONCAT(a, b) TV_DETAIL_CONCAT2(a, b)

// Defines ClassName::StaticClass() and opens the body of a function that fills the table
// through `c` (a tv::ClassBuilder<ClassName>). The class is not registered by this: the
// library's class list does that (ClassRegistry::Register), so what a scene file can name is
// written down in one place and kept by the link.
#define TV_DEFINE_CLASS(ClassName) TV_DETAIL_DEFINE_CLASS(ClassName, __COUNTER__)
#define TV_DETAIL_DEFINE_CLASS(ClassName, id)                                             \
    static void TV_DETAIL_CONCAT(tvDescribeClass, id)(::tv::ClassBuilder<ClassName> & c); \
    const ::tv::ClassInfo& ClassName::StaticClass() {                                     \
        static const ::tv::ClassInfo info = ::tv::detail::MakeClassInfo<ClassName>(       \
            #ClassName, &TV_DETAIL_CONCAT(tvDescribeClass, id));                          \
        return info;                                                                      \
    }                                                                                     \
    static void TV_DETAIL_CONCAT(tvDescribeClass,                                         \
                                 id)([[maybe_unused]] ::tv::ClassBuilder<ClassName> & c)

// TV_DEFINE_CLASS, and the class registered when the program starts: for classes a test
// program defines for itself (its own objects are always linked).
#define TV_REGISTER_CLASS(ClassName) TV_DETAIL_REGISTER_CLASS(ClassName, __COUNTER__)
#define TV_DETAIL_REGISTER_CLASS(ClassName, id)                                        \
    namespace {                                                                        \
    const ::tv::detail::ClassRegistrar TV_DETAIL_CONCAT(tvClassRegistrar,              \
                                                        id){ClassName::StaticClass()}; \
    }                                                                                  \
    TV_DETAIL_DEFINE_CLASS(ClassName, id)
