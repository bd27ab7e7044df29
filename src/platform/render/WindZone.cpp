/*
 * Keeps a process-wide list of wind zones and computes the acceleration one zone gives at a point.
 * The constructor and destructor keep the list in step with the living objects, and Active filters
 * it by their state at the time of the call.
 */
#include "platform/render/WindZone.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace tv {

TV_DEFINE_CLASS(WindZone) {
    c.Field("mode", &WindZone::mode);
    c.Field("windMain", &WindZone::windMain);
    c.Field("radius", &WindZone::radius);
}

std::vector<WindZone*>& WindZone::Registry() {
    static std::vector<WindZone*> all;
    return all;
}

WindZone::WindZone() {
    Registry().push_back(this);
}

WindZone::~WindZone() {
    std::erase(Registry(), this);
}

std::vector<const WindZone*> WindZone::Active() {
    std::vector<const WindZone*> out;
    for (const WindZone* zone : Registry()) {
        if (zone->isActiveAndEnabled()) out.push_back(zone);
    }
    return out;
}

Vector3 WindZone::ForceAt(const Vector3& worldPoint) const {
    if (mode == WindZoneMode::Directional) return transform()->forward() * windMain;
    const Vector3 away = worldPoint - transform()->position();
    const float distance = glm::length(away);
    // The lower distance limit also keeps the division below away from zero.
    if (radius <= 0.0f || distance >= radius || distance <= 1e-6f) return Vector3(0.0f);
    // Linear falloff: windMain 10 and radius 20 at distance 5 give 7.5.
    return away / distance * (windMain * (1.0f - distance / radius));
}

}  // namespace tv
