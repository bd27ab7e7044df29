/*
 * Keeps the items in a vector in insertion order and finds them by key, by scanning while there is
 * no index and by probing a hash table otherwise. Reads, Set and Remove all locate a key through
 * pFind; Set and Remove then keep pSlots in step with the places in pItems. The index appears with
 * the ninth key, or earlier through Reserve, and its size must be a power of two because the
 * probes wrap with a mask. Any code that moves items must rebuild or clear the index.
 */
#include "framework/DicDictionary.h"

#include <bit>
#include <functional>

#include "framework/DicEntry.h"
#include "framework/KeyNotFoundError.h"

namespace tabbyvale {
namespace {

std::uint32_t DicSlotHash(std::uint64_t aSlot) {
    return static_cast<std::uint32_t>(aSlot >> 32);
}

std::size_t DicSlotItem(std::uint64_t aSlot) {
    // Undoes the plus one of pIndexItem; a free slot (0) would wrap to a huge place, so callers
    // test for 0 first.
    return static_cast<std::size_t>(aSlot & 0xffffffffu) - 1;
}

}  // namespace

std::uint32_t DicDictionary::pHash(std::string_view aKey) {
    // Widened first: size_t has 32 bits in the browser build.
    const std::uint64_t hash = std::hash<std::string_view>{}(aKey);
    // Folds the high half into the low one; a 32-bit hash has a zero high half and passes
    // unchanged.
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::size_t DicDictionary::pFind(std::string_view aKey) const {
    if (pSlots.empty()) {
        for (std::size_t i = 0; i < pItems.size(); ++i) {
            if (pItems[i].first == aKey) return i;
        }
        return kNotFound;
    }
    return pFind(aKey, pHash(aKey));
}

std::size_t DicDictionary::pFind(std::string_view aKey, std::uint32_t aHash) const {
    const std::size_t mask = pSlots.size() - 1;
    // Ends only because a free slot exists, which the half-full limit ensures. Comparing the
    // stored hash first spares most string comparisons.
    for (std::size_t slot = aHash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t held = pSlots[slot];
        if (held == 0) return kNotFound;
        if (DicSlotHash(held) == aHash && pItems[DicSlotItem(held)].first == aKey) {
            return DicSlotItem(held);
        }
    }
}

void DicDictionary::pIndexItem(std::uint32_t aHash, std::size_t anItem) {
    const std::size_t mask = pSlots.size() - 1;
    std::size_t slot = aHash & mask;
    while (pSlots[slot] != 0) slot = (slot + 1) & mask;
    pSlots[slot] = (static_cast<std::uint64_t>(aHash) << 32) | (anItem + 1);
}

void DicDictionary::pRebuildIndex(std::size_t aSlotCount) {
    std::vector<std::uint64_t> old = std::move(pSlots);
    pSlots.assign(aSlotCount, 0);
    // With no old table the keys are hashed from pItems; otherwise the stored hashes are placed
    // again under the new mask.
    if (old.empty()) {
        for (std::size_t i = 0; i < pItems.size(); ++i) pIndexItem(pHash(pItems[i].first), i);
        return;
    }
    for (const std::uint64_t held : old) {
        if (held != 0) pIndexItem(DicSlotHash(held), DicSlotItem(held));
    }
}

const std::shared_ptr<DicEntry>& DicDictionary::At(std::string_view aKey) const {
    const std::size_t found = pFind(aKey);
    if (found == kNotFound) {
        throw KeyNotFoundError(aKey);
    }
    // The reference points into pItems, so a later Set of a new key, Remove or Clear can leave it
    // dangling; TryGet hands out its own share instead.
    return pItems[found].second;
}

std::shared_ptr<DicEntry> DicDictionary::TryGet(std::string_view aKey) const {
    const std::size_t found = pFind(aKey);
    return found == kNotFound ? nullptr : pItems[found].second;
}

bool DicDictionary::ContainsKey(std::string_view aKey) const {
    return pFind(aKey) != kNotFound;
}

void DicDictionary::Set(std::string_view aKey, std::shared_ptr<DicEntry> anEntry) {
    if (pSlots.empty()) {
        const std::size_t found = pFind(aKey);
        if (found != kNotFound) {
            pItems[found].second = std::move(anEntry);
            return;
        }
        pItems.emplace_back(std::string(aKey), std::move(anEntry));
        // The index stays at most half full.
        if (pItems.size() > kLinearCount) pRebuildIndex(std::bit_ceil(pItems.size() * 4));
        return;
    }
    const std::uint32_t hash = pHash(aKey);
    const std::size_t found = pFind(aKey, hash);
    if (found != kNotFound) {
        pItems[found].second = std::move(anEntry);
        return;
    }
    // Grown before the insertion: with 64 slots the 33rd key gives 66 > 64 and doubles the table
    // to 128.
    if ((pItems.size() + 1) * 2 > pSlots.size()) pRebuildIndex(pSlots.size() * 2);
    pItems.emplace_back(std::string(aKey), std::move(anEntry));
    pIndexItem(hash, pItems.size() - 1);
}

bool DicDictionary::Remove(std::string_view aKey) {
    const std::size_t found = pFind(aKey);
    if (found == kNotFound) {
        return false;
    }
    pItems.erase(pItems.begin() + static_cast<std::ptrdiff_t>(found));
    // Every later item moved down one place.
    pSlots.clear();
    if (pItems.size() > kLinearCount) pRebuildIndex(std::bit_ceil(pItems.size() * 4));
    return true;
}

void DicDictionary::Clear() {
    pItems.clear();
    pSlots.clear();
}

void DicDictionary::Reserve(std::size_t aCount) {
    pItems.reserve(aCount);
    if (aCount <= kLinearCount) return;
    // Ten keys need 20 slots, rounded up to 32.
    const std::size_t slots = std::bit_ceil(aCount * 2);
    if (slots <= pSlots.size()) return;
    pRebuildIndex(slots);
}
}  // namespace tabbyvale
