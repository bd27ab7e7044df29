/*
 * Keeps a list of living lights, which the constructor appends to and the destructor removes from,
 * and picks the main directional light out of it. It also sets the starting ambient and sky
 * colours.
 */
#include "platform/render/Light.h"

#include "platform/core/Reflection.h"
#include "platform/render/RenderSettings.h"

#include <algorithm>

namespace tv {

Color RenderSettings::ambientLight{0.4f, 0.4f, 0.4f, 1.0f};
Color RenderSettings::skyColor{0.53f, 0.71f, 0.88f, 1.0f};

TV_DEFINE_CLASS(Light) {
    c.Field("type", &Light::type);
    c.Field("color", &Light::color);
    c.Field("intensity", &Light::intensity);
    c.Field("cullingMask", &Light::cullingMask);
}

std::vector<Light*>& Light::Registry() {
    static std::vector<Light*> all;
    return all;
}

Light::Light() {
    Registry().push_back(this);
}
Light::~Light() {
    std::erase(Registry(), this);
}

Light* Light::MainDirectional() {
    // The list is in construction order, so of two enabled directional lights the one made first
    // wins.
    for (Light* light : Registry())
        if (light->type == LightType::Directional && light->isActiveAndEnabled()) return light;
    return nullptr;
}

}  // namespace tv
