#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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

    std::size_t Count() const { return pItems.size(); }
    bool Empty() const { return pItems.empty(); }
    const_iterator begin() const { return pItems.begin(); }
    const_iterator end() const { return pItems.end(); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view aKey) const {
            return std::hash<std::string_view>{}(aKey);
        }
    };

    std::vector<Item> pItems;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> pIndex;
};
