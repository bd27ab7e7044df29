#pragma once

#include <cstdint>

// A small seeded generator with its own float mapping, so the generated sounds are the same
// bytes on every machine and standard library (std distributions are not portable).
class Rng {
public:
    explicit Rng(std::uint64_t aSeed) : pState(aSeed) {}

    std::uint64_t Next() {
        std::uint64_t z = (pState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double aMin, double aMax) { return aMin + (aMax - aMin) * Unit(); }
    // White noise in [-1, 1).
    float Noise() { return static_cast<float>(Unit() * 2.0 - 1.0); }
    int Int(int aMin, int aMaxExclusive) {
        return aMin + static_cast<int>(Next() % static_cast<std::uint64_t>(aMaxExclusive - aMin));
    }

private:
    std::uint64_t pState;
};
