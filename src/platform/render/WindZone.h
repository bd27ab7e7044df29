#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"

namespace tv {

enum class WindZoneMode { Directional, Spherical };

template <class E>
struct EnumNames;
template <>
struct EnumNames<WindZoneMode> {
    static constexpr std::array<std::string_view, 2> names{"Directional", "Spherical"};
};

// An external force on the particles of every system that lets external forces act on it: a
// directional zone blows along its object's forward axis everywhere, a spherical one pushes
// away from its position, weaker towards its radius and not at all beyond it.
class WindZone : public Behaviour {
    TV_CLASS(WindZone, Behaviour)
public:
    WindZoneMode mode = WindZoneMode::Directional;
    float windMain = 1.0f;  // units per second squared
    float radius = 20.0f;   // spherical zones only

    WindZone();
    ~WindZone() override;

    // The acceleration of a particle at the world point, from this zone.
    Vector3 ForceAt(const Vector3& worldPoint) const;
    // The zones that act now (enabled, on active objects).
    static std::vector<const WindZone*> Active();

private:
    static std::vector<WindZone*>& Registry();
};

}  // namespace tv
