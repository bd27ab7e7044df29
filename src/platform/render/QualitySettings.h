#pragma once

#include <string>
#include <vector>

namespace tv {

struct QualityLevel {
    std::string name;
    int antiAliasing;  // samples for cameras that allow it: 0 (off), 2, 4 or 8
    int pixelLightCount;
    float lodBias;
    int particleRaycastBudget;
    bool softParticles;
};

// The six named levels, from "Fastest" to "Fantastic".
class QualitySettings {
public:
    static const std::vector<QualityLevel>& levels();
    static std::vector<std::string> names();
    static int GetQualityLevel();
    // Out-of-range levels are clamped.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    // -1 for an unknown name.
    static int IndexOf(const std::string& name);
    static const QualityLevel& current();
    static int antiAliasing();
    static void SetAntiAliasing(int samples);
};

}  // namespace tv
