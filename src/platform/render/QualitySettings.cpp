/*
 * Holds a table of quality levels and the index of the chosen one, both shared by the whole
 * program. Setters change this state in place and the getters read it back, so an edit to a level
 * stays with it when another is chosen.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

namespace tv {

namespace {
std::vector<QualityLevel>& Levels() {
    static std::vector<QualityLevel> levels = {
        {"Fastest", 0, 0, 0.3f, 4, false},     {"Fast", 0, 0, 0.4f, 16, false},
        {"Simple", 0, 1, 0.7f, 64, false},     {"Good", 0, 2, 1.0f, 256, false},
        {"Beautiful", 2, 3, 1.5f, 1024, true}, {"Fantastic", 4, 4, 2.0f, 4096, true}};
    return levels;
}
int gLevel = 5;
}  // namespace

const std::vector<QualityLevel>& QualitySettings::levels() {
    return Levels();
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (const QualityLevel& level : Levels()) out.push_back(level.name);
    return out;
}

int QualitySettings::GetQualityLevel() {
    return gLevel;
}

void QualitySettings::SetQualityLevel(int index, bool) {
    // The clamp keeps gLevel a valid index, which current() and SetAntiAliasing rely on. Passing
    // on the -1 that IndexOf gives for an unknown name selects level 0.
    gLevel = std::clamp(index, 0, static_cast<int>(Levels().size()) - 1);
}

int QualitySettings::IndexOf(const std::string& name) {
    const auto& levels = Levels();
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].name == name) return static_cast<int>(i);
    return -1;
}

const QualityLevel& QualitySettings::current() {
    return Levels()[static_cast<size_t>(gLevel)];
}

int QualitySettings::antiAliasing() {
    return current().antiAliasing;
}

void QualitySettings::SetAntiAliasing(int samples) {
    // Changes the current level's entry only; 1 sample or fewer is stored as 0, meaning off.
    Levels()[static_cast<size_t>(gLevel)].antiAliasing = samples <= 1 ? 0 : samples;
}

}  // namespace tv
