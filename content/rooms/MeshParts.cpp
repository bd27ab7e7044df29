/*
 * Turns furniture measurements into scaled engine primitives and writes lists of them as JSON. The
 * shape helpers take whole sizes and convert them to scales, the lists are then shifted and
 * joined, and MeshJson writes the result. Nothing is kept between calls.
 */
#include "MeshParts.h"

#include <cmath>

namespace roomgen {

namespace {
// Primitive sizes: cube 1, sphere 1 across, cylinder 2 tall and 1 across, cone 1 tall and
// 1 across, torus 1 across with a 0.3 thick tube.
constexpr float kTorusTube = 0.3f;
}  // namespace

Rgba Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

Part Box(Vec3 center, Vec3 size, Rgba color, Vec3 rotation) {
    return {"cube", center, rotation, size, color};
}

Part BoxOn(Vec3 base, Vec3 size, Rgba color, Vec3 rotation) {
    return Box(base + Vec3(0.0f, size.y * 0.5f, 0.0f), size, color, rotation);
}

Part Ball(Vec3 center, Vec3 size, Rgba color, Vec3 rotation) {
    return {"sphere", center, rotation, size, color};
}

// The cylinder is 2 tall unscaled, so a height of 0.4 becomes a y scale of 0.2, and the centre
// rises by the same 0.2 to leave the bottom on the base.
Part Disc(Vec3 base, float diameter, float height, Rgba color) {
    return {"cylinder", base + Vec3(0.0f, height * 0.5f, 0.0f), Vec3(0.0f),
            Vec3(diameter, height * 0.5f, diameter), color};
}

Part Rod(Vec3 center, float diameter, float length, Rgba color, Vec3 rotation) {
    return {"cylinder", center, rotation, Vec3(diameter, length * 0.5f, diameter), color};
}

Part Cone(Vec3 center, Vec3 size, Rgba color, Vec3 rotation) {
    return {"cone", center, rotation, size, color};
}

// A tube of 0.06 gives a height scale of 0.06 / 0.3 = 0.2, whatever the outer diameter.
Part Ring(Vec3 center, float outerDiameter, float tube, Rgba color, Vec3 rotation) {
    // The torus's tube is 0.3 of its diameter; its height scale makes the tube rounder or flatter.
    return {"torus", center, rotation, Vec3(outerDiameter, tube / kTorusTube, outerDiameter),
            color};
}

// The list is taken by value, so the caller's parts stay where they were and one piece can be
// placed several times.
Parts Moved(Parts parts, Vec3 offset) {
    for (Part& p : parts) p.position += offset;
    return parts;
}

void Append(Parts& to, const Parts& more) {
    to.insert(to.end(), more.begin(), more.end());
}

nlohmann::json MeshJson(const std::string& name, const Parts& parts) {
    using nlohmann::json;
    json list = json::array();
    auto round = [](float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; };
    auto vec = [&](Vec3 v) { return json::array({round(v.x), round(v.y), round(v.z)}); };
    for (const Part& p : parts) {
        json part = {{"primitive", p.primitive},
                     {"position", vec(p.position)},
                     {"scale", vec(p.scale)},
                     {"color", json::array({round(p.color.r), round(p.color.g), round(p.color.b),
                                            round(p.color.a)})}};
        // Written only when some angle is not zero; position, scale and colour are always written.
        if (p.rotation != Vec3(0.0f)) part["rotation"] = vec(p.rotation);
        list.push_back(std::move(part));
    }
    return {{"name", name}, {"parts", std::move(list)}};
}

}  // namespace roomgen
