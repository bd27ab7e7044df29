#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/DicDictionary.h"

namespace tabbyvale {
class DicEntry;

// Entries are held by reference and shared freely; so are the dictionaries and lists inside
// them: whoever fetched a container sees every change made through any other holder.
using DicEntryPtr = std::shared_ptr<DicEntry>;
using DicDict = std::shared_ptr<DicDictionary>;
using DicList = std::shared_ptr<std::vector<DicEntryPtr>>;

// One configuration value of one of six kinds.
class DicEntry {
public:
    enum class EntryType { BOOL = 1, INT = 2, FLOAT = 3, STRING = 4, DICT = 5, LIST = 6 };
    // The kind's name as messages and the configuration check print it ("BOOL" ... "LIST").
    static const char* KindName(EntryType aType);

    explicit DicEntry(bool aValue) : type(EntryType::BOOL), _b(aValue) {}
    explicit DicEntry(std::int32_t aValue) : type(EntryType::INT), _i(aValue) {}
    explicit DicEntry(float aValue) : type(EntryType::FLOAT), _f(aValue) {}
    explicit DicEntry(std::string aValue) : type(EntryType::STRING), _s(std::move(aValue)) {}
    // Without this a string literal would pick the bool constructor.
    explicit DicEntry(const char* aValue) : DicEntry(std::string(aValue)) {}
    explicit DicEntry(DicDict aValue) : type(EntryType::DICT), _d(std::move(aValue)) {}
    explicit DicEntry(DicList aValue) : type(EntryType::LIST), _l(std::move(aValue)) {}
    // A double would silently become a bool or an int; say 0.5f.
    explicit DicEntry(double) = delete;

    // Copies the kind and its one value; a dictionary or list is shared, not duplicated.
    DicEntry(const DicEntry& anOther);
    DicEntry& operator=(const DicEntry& anOther);

    template <class T>
    static DicEntryPtr New(T&& aValue) {
        return std::make_shared<DicEntry>(std::forward<T>(aValue));
    }
    static DicDict NewDict() { return std::make_shared<DicDictionary>(); }
    static DicList NewList() { return std::make_shared<std::vector<DicEntryPtr>>(); }

    // Typed reads throw EntryKindError unless the entry is of that kind; there is no conversion.
    bool b() const;
    std::int32_t i() const;
    float f() const;
    const std::string& s() const;
    const DicDict& d() const;
    const DicList& l() const;

    // Typed writes store into the field of that kind and leave the kind as it is: callers
    // write only through the accessor of the entry's own kind.
    void b(bool aValue) { _b = aValue; }
    void i(std::int32_t aValue) { _i = aValue; }
    void f(float aValue) { _f = aValue; }
    void s(std::string aValue) { _s = std::move(aValue); }
    void d(DicDict aValue) { _d = std::move(aValue); }
    void l(DicList aValue) { _l = std::move(aValue); }

    bool IsComplexProp() const { return type == EntryType::DICT || type == EntryType::LIST; }

    EntryType type;
    bool _b = false;
    std::int32_t _i = 0;
    float _f = 0.0f;
    std::string _s;
    DicDict _d;
    DicList _l;
};
}  // namespace tabbyvale
