/*
 * Implements copying and checked reading for a value whose type field says which of its six value
 * fields counts. The copy constructor takes only that field, and assignment builds on it, so both
 * reject an unknown kind in the same place. Each read accessor compares type before returning its
 * field, and containers come back as shared pointers.
 */
#include "framework/DicEntry.h"

#include "framework/EntryKindError.h"

namespace tabbyvale {
DicEntry::DicEntry(const DicEntry& anOther) : type(anOther.type) {
    switch (anOther.type) {
        case EntryType::BOOL:
            _b = anOther._b;
            break;
        case EntryType::INT:
            _i = anOther._i;
            break;
        case EntryType::FLOAT:
            _f = anOther._f;
            break;
        case EntryType::STRING:
            _s = anOther._s;
            break;
        case EntryType::DICT:
            _d = anOther._d;
            break;
        case EntryType::LIST:
            _l = anOther._l;
            break;
        default:
            throw EntryKindError("Copy constructor: unknown type");
    }
}

DicEntry& DicEntry::operator=(const DicEntry& anOther) {
    if (this != &anOther) {
        // The copy is made first, so an unknown kind throws before this entry changes. Taking all
        // the fields from it also resets the stale ones: an INT assigned over a DICT entry leaves
        // _d null and drops its share of the dictionary.
        DicEntry copy(anOther);
        type = copy.type;
        _b = copy._b;
        _i = copy._i;
        _f = copy._f;
        _s = std::move(copy._s);
        _d = std::move(copy._d);
        _l = std::move(copy._l);
    }
    return *this;
}

bool DicEntry::b() const {
    if (type != EntryType::BOOL) throw EntryKindError("Got uninitialized boolean");
    return _b;
}

std::int32_t DicEntry::i() const {
    // An entry holding 3.0f throws here too: the message covers every other kind, not just an
    // unset value.
    if (type != EntryType::INT) throw EntryKindError("Got uninitialized int");
    return _i;
}

float DicEntry::f() const {
    if (type != EntryType::FLOAT) throw EntryKindError("Got uninitialized float");
    return _f;
}

const std::string& DicEntry::s() const {
    if (type != EntryType::STRING) throw EntryKindError("Got uninitialized string");
    return _s;
}

const DicDict& DicEntry::d() const {
    if (type != EntryType::DICT) throw EntryKindError("Got uninitialized dictionary");
    return _d;
}

const DicList& DicEntry::l() const {
    if (type != EntryType::LIST) throw EntryKindError("Got uninitialized list");
    return _l;
}

const char* DicEntry::KindName(EntryType aType) {
    switch (aType) {
        case EntryType::BOOL:
            return "BOOL";
        case EntryType::INT:
            return "INT";
        case EntryType::FLOAT:
            return "FLOAT";
        case EntryType::STRING:
            return "STRING";
        case EntryType::DICT:
            return "DICT";
        case EntryType::LIST:
            return "LIST";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "unknown";
}
}  // namespace tabbyvale
