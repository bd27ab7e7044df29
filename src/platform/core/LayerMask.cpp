/*
 * Translates between layer names and numbers through the project settings and combines names into
 * a bit mask.
 */
#include "platform/core/LayerMask.h"

#include "platform/core/ProjectSettings.h"

namespace tv {

int LayerMask::NameToLayer(std::string_view name) {
    return ProjectSettings::Get().LayerNumber(name);
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return "";
    return ProjectSettings::Get().layers()[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Shifting by the -1 of an unknown name would be undefined. Layers 0 and 3 give 9.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace tv
