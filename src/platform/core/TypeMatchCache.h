#pragma once
// Remembers, per dynamic class, whether it converts to one fixed target class. Component look-ups
// ask the same question of the same few classes every frame, and a dynamic_cast walks the class
// tree comparing type names each time. Keyed by the address of the class's type_info: should one
// class ever have two (a shared library), it simply takes two slots with the same answer.
// Scene objects are only touched from the main thread, so there is no locking.

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace tv {

class TypeMatchCache {
public:
    enum class Answer : uint8_t { Unknown, No, Yes };

    constexpr TypeMatchCache() = default;

    Answer Find(const std::type_info& type) const {
        for (size_t i = Home(type), probes = 0; probes < kSlots; i = (i + 1) & kMask, ++probes) {
            const Slot& slot = slots_[i];
            if (slot.type == &type) return slot.answer;
            if (!slot.type) return Answer::Unknown;
        }
        return Answer::Unknown;
    }

    // Once the table is well filled, further classes are simply not remembered.
    void Store(const std::type_info& type, bool matches) {
        if (used_ >= kSlots * 3 / 4) return;
        for (size_t i = Home(type);; i = (i + 1) & kMask) {
            Slot& slot = slots_[i];
            if (slot.type == &type) return;
            if (!slot.type) {
                slot = {&type, matches ? Answer::Yes : Answer::No};
                ++used_;
                return;
            }
        }
    }

private:
    static constexpr size_t kSlots = 256;
    static constexpr size_t kMask = kSlots - 1;
    struct Slot {
        const std::type_info* type = nullptr;
        Answer answer = Answer::Unknown;
    };
    static size_t Home(const std::type_info& type) {
        const auto bits = reinterpret_cast<uintptr_t>(&type) >> 3;
        return static_cast<size_t>((static_cast<uint64_t>(bits) * 0x9E3779B97F4A7C15ull) >> 56) &
               kMask;
    }

    std::array<Slot, kSlots> slots_{};
    size_t used_ = 0;
};

}  // namespace tv
