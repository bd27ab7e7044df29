#include "framework/DicDictionary.h"

#include "framework/DicEntry.h"
#include "framework/KeyNotFoundError.h"

const std::shared_ptr<DicEntry>& DicDictionary::At(std::string_view aKey) const {
    const auto found = pIndex.find(aKey);
    if (found == pIndex.end()) {
        throw KeyNotFoundError(aKey);
    }
    return pItems[found->second].second;
}

std::shared_ptr<DicEntry> DicDictionary::TryGet(std::string_view aKey) const {
    const auto found = pIndex.find(aKey);
    return found == pIndex.end() ? nullptr : pItems[found->second].second;
}

bool DicDictionary::ContainsKey(std::string_view aKey) const {
    return pIndex.find(aKey) != pIndex.end();
}

void DicDictionary::Set(std::string_view aKey, std::shared_ptr<DicEntry> anEntry) {
    const auto found = pIndex.find(aKey);
    if (found != pIndex.end()) {
        pItems[found->second].second = std::move(anEntry);
        return;
    }
    pIndex.emplace(std::string(aKey), pItems.size());
    pItems.emplace_back(std::string(aKey), std::move(anEntry));
}

bool DicDictionary::Remove(std::string_view aKey) {
    const auto found = pIndex.find(aKey);
    if (found == pIndex.end()) {
        return false;
    }
    const std::size_t position = found->second;
    pIndex.erase(found);
    pItems.erase(pItems.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& [key, index] : pIndex) {
        if (index > position) --index;
    }
    return true;
}

void DicDictionary::Clear() {
    pItems.clear();
    pIndex.clear();
}
