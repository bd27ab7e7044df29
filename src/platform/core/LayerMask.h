#pragma once
// The 32 named layers and layer masks. Names come from the project settings file.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tv {

class LayerMask {
public:
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}
    constexpr operator uint32_t() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
    }

    static constexpr uint32_t kEverything = 0xffffffffu;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or a number outside 0-31.
    static std::string LayerToName(int layer);
    // Unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static uint32_t GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }
};

}  // namespace tv
