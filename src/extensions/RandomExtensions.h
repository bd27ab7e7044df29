#pragma once

#include <cstddef>
#include <iterator>
#include <random>
#include <ranges>
#include <stdexcept>
#include <utility>

namespace tabbyvale {
// Shuffles with a generator the caller owns: a standard engine (std::mt19937...) or a callable
// `nextBelow(n)` that returns a random integer in [0, n).
class RandomExtensions {
public:
    // Fisher-Yates from the end; with fewer than two elements nothing is drawn.
    template <typename Generator, std::ranges::random_access_range Items>
    static void Shuffle(Generator&& rng, Items&& items) {
        auto first = std::ranges::begin(items);
        auto n = static_cast<std::size_t>(std::ranges::size(items));
        while (n > 1) {
            const std::size_t k = NextBelow(rng, n);
            if (k >= n) {
                throw std::out_of_range("Shuffle: generator returned an index out of range");
            }
            --n;
            std::ranges::iter_swap(first + static_cast<std::ptrdiff_t>(k),
                                   first + static_cast<std::ptrdiff_t>(n));
        }
    }

private:
    template <typename Generator>
    static std::size_t NextBelow(Generator& rng, std::size_t n) {
        if constexpr (std::uniform_random_bit_generator<std::remove_cvref_t<Generator>>) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
        } else {
            return static_cast<std::size_t>(rng(static_cast<int>(n)));
        }
    }
};
}  // namespace tabbyvale
