#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tabbyvale {
class DicEntry;

// A string-keyed dictionary of configuration values that enumerates its entries in the order
// their keys were first inserted; the writer of the configuration text relies on that order.
// Keys compare case-sensitively, byte for byte.
class DicDictionary {
public:
    using Item = std::pair<std::string, std::shared_ptr<DicEntry>>;
    using const_iterator = std::vector<Item>::const_iterator;

    // The entry under the key; throws KeyNotFoundError when there is none.
    const std::shared_ptr<DicEntry>& At(std::string_view aKey) const;
    const std::shared_ptr<DicEntry>& operator[](std::string_view aKey) const { return At(aKey); }
    // The entry under the key, or null.
    std::shared_ptr<DicEntry> TryGet(std::string_view aKey) const;
    bool ContainsKey(std::string_view aKey) const;

    // Replacing the value of an existing key keeps the key's place.
    void Set(std::string_view aKey, std::shared_ptr<DicEntry> anEntry);
    bool Remove(std::string_view aKey);
    void Clear();
    // Room for this many keys in all, so that adding them allocates nothing more.
    void Reserve(std::size_t aCount);

    std::size_t Count() const { return pItems.size(); }
    bool Empty() const { return pItems.empty(); }
    const_iterator begin() const { return pItems.begin(); }
    const_iterator end() const { return pItems.end(); }

private:
    // Up to this many keys a scan is quicker than hashing, and there is no index at all.
    static constexpr std::size_t kLinearCount = 8;
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

    static std::uint32_t pHash(std::string_view aKey);
    std::size_t pFind(std::string_view aKey) const;
    std::size_t pFind(std::string_view aKey, std::uint32_t aHash) const;
    void pIndexItem(std::uint32_t aHash, std::size_t anItem);
    void pRebuildIndex(std::size_t aSlotCount);

    std::vector<Item> pItems;
    // Open addressing over the items once there are more than kLinearCount of them: each slot
    // holds the key's hash (high half) and the item's place plus one (low half; 0 is free),
    // so growing the table never hashes a key again.
    std::vector<std::uint64_t> pSlots;
};
}  // namespace tabbyvale
