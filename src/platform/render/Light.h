#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

#include <array>
#include <string_view>
#include <vector>

namespace tv {

enum class LightType { Spot, Directional, Point };

template <class E>
struct EnumNames;
template <>
struct EnumNames<LightType> {
    static constexpr std::array<std::string_view, 3> names{"Spot", "Directional", "Point"};
};

// A light; the lit shader uses the first enabled directional one, shining along its +z.
class Light : public Behaviour {
    TV_CLASS(Light, Behaviour)
public:
    Light();
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;
    uint32_t cullingMask = 0xffffffffu;

    static Light* MainDirectional();

private:
    static std::vector<Light*>& Registry();
};

}  // namespace tv
