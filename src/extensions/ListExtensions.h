#pragma once

#include "extensions/RandomExtensions.h"

#include <vector>

namespace tabbyvale {
// Reordering helpers on lists.
class ListExtensions {
public:
    // Fisher-Yates from the end with the engine's seeded generator, so a replay with the same
    // seed shuffles the same way. A list of fewer than two elements draws nothing.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        RandomExtensions::Shuffle(NextBelow, list);
    }

    // Moves one element to another index, shifting those in between; the count never changes.
    // Any index outside the list, or equal indices, leave it as it is.
    template <typename T>
    static void Move(std::vector<T>& list, int oldIndex, int newIndex) {
        const int count = static_cast<int>(list.size());
        if (oldIndex < 0 || newIndex < 0 || oldIndex == newIndex || oldIndex >= count ||
            newIndex >= count) {
            return;
        }
        T taken = std::move(list[oldIndex]);
        if (oldIndex < newIndex) {
            for (int i = oldIndex; i < newIndex; ++i) {
                list[i] = std::move(list[i + 1]);
            }
        } else {
            for (int i = oldIndex; i > newIndex; --i) {
                list[i] = std::move(list[i - 1]);
            }
        }
        list[newIndex] = std::move(taken);
    }

private:
    static int NextBelow(int n);
};
}  // namespace tabbyvale
