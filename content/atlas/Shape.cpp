/*
 * Describes flat shapes as functions that map a point to a signed distance: negative inside, zero
 * on the edge, positive outside. Primitives capture their numbers by value and combinators capture
 * other shapes, so calls nest into one function that does its work when a point is passed in. Arc
 * and Bezier return point lists instead, for use with Polyline.
 */
#include "atlas/Shape.h"

#include <algorithm>
#include <cmath>

namespace shape {

namespace {
constexpr float kPi = 3.14159265358979f;
float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}
}  // namespace

Shape Circle(vec2 center, float radius) {
    return [=](vec2 p) { return glm::length(p - center) - radius; };
}

Shape Ellipse(vec2 center, vec2 radii) {
    // A close approximation of the true distance; exact enough for edge smoothing.
    return [=](vec2 p) {
        const vec2 q = p - center;
        const float k0 = glm::length(q / radii);
        const float k1 = glm::length(q / (radii * radii));
        // At the centre the formula becomes 0 / 0, so the depth to the nearest edge is returned
        // directly.
        if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
        return k0 * (k0 - 1.0f) / k1;
    };
}

Shape Box(vec2 center, vec2 half, float cornerRadius) {
    return [=](vec2 p) {
        // The box is shrunk by the corner radius, which is taken off again at the end to round it.
        // With half (10, 5) and radius 2, the point (13, 0) gives q = (5, -3) and 5 - 2 = 3. Keep
        // the radius within the smaller half side.
        const vec2 q = glm::abs(p - center) - half + vec2(cornerRadius);
        return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
               cornerRadius;
    };
}

Shape Capsule(vec2 a, vec2 b, float radius) {
    return [=](vec2 p) {
        const vec2 pa = p - a;
        const vec2 ba = b - a;
        const float len2 = glm::dot(ba, ba);
        // The nearest position along the segment, from 0 at a to 1 at b; equal ends give a circle.
        const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(pa - ba * h) - radius;
    };
}

Shape Polyline(const std::vector<vec2>& points, float radius) {
    std::vector<Shape> parts;
    for (size_t i = 1; i < points.size(); ++i)
        parts.push_back(Capsule(points[i - 1], points[i], radius));
    // A single point becomes a dot, and an empty list becomes an empty union that covers nothing.
    if (points.size() == 1) parts.push_back(Circle(points[0], radius));
    return Union(std::move(parts));
}

// Needs vertices whose neighbours differ, last and first included, because each edge is divided by
// its squared length. Either winding works.
Shape Polygon(std::vector<vec2> v) {
    return [v = std::move(v)](vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const vec2 e = v[j] - v[i];
            const vec2 w = p - v[i];
            const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y;
            const bool c2 = p.y < v[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            // Flips the sign for each edge that a horizontal ray from p crosses; an odd count
            // means inside.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Shape Star(vec2 center, float outer, float inner, int points, float rotationDeg) {
    std::vector<vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starting at -90 degrees puts the first tip at the top, since y points down.
        const float a = Radians(rotationDeg - 90.0f + 180.0f * static_cast<float>(i) / points);
        const float r = (i % 2 == 0) ? outer : inner;
        v.push_back(center + vec2(std::cos(a), std::sin(a)) * r);
    }
    return Polygon(std::move(v));
}

Shape Ring(vec2 center, float radius, float halfWidth) {
    return [=](vec2 p) { return std::abs(glm::length(p - center) - radius) - halfWidth; };
}

Shape HalfPlane(vec2 point, vec2 normal) {
    const vec2 n = glm::normalize(normal);
    // The side that normal points to is inside.
    return [=](vec2 p) { return -glm::dot(p - point, n); };
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](vec2 p) {
        // An empty list keeps this large distance, so it counts as outside everywhere.
        float d = 1e9f;
        for (const Shape& s : shapes) d = std::min(d, s(p));
        return d;
    };
}

Shape Intersect(Shape a, Shape b) {
    return [=](vec2 p) { return std::max(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
    return [=](vec2 p) { return std::max(a(p), -b(p)); };
}

Shape Grow(Shape s, float amount) {
    return [=](vec2 p) { return s(p) - amount; };
}

Shape Outline(Shape s, float halfWidth) {
    return [=](vec2 p) { return std::abs(s(p)) - halfWidth; };
}

Shape Move(Shape s, vec2 offset) {
    return [=](vec2 p) { return s(p - offset); };
}

Shape Rotate(Shape s, vec2 center, float degrees) {
    // The sample point is turned the opposite way, so positive degrees turn the shape clockwise on
    // screen.
    const float c = std::cos(Radians(-degrees));
    const float sn = std::sin(Radians(-degrees));
    return [=](vec2 p) {
        const vec2 q = p - center;
        return s(center + vec2(q.x * c - q.y * sn, q.x * sn + q.y * c));
    };
}

Shape Scale(Shape s, vec2 center, float factor) {
    // Multiplying back keeps distances in the caller's units: at factor 2, a radius 5 circle
    // sampled 14 away gives (7 - 5) * 2 = 4.
    return [=](vec2 p) { return s(center + (p - center) / factor) * factor; };
}

Shape MirrorX(Shape s, float axisX) {
    return [=](vec2 p) { return std::min(s(p), s(vec2(2.0f * axisX - p.x, p.y))); };
}

std::vector<vec2> Arc(vec2 center, float radius, float fromDeg, float toDeg, int steps) {
    std::vector<vec2> points;
    for (int i = 0; i <= steps; ++i) {
        // Both ends are included, giving steps + 1 points; steps must be at least 1.
        const float a = Radians(fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / steps);
        points.push_back(center + vec2(std::cos(a), std::sin(a)) * radius);
    }
    return points;
}

std::vector<vec2> Bezier(vec2 a, vec2 control, vec2 b, int steps) {
    std::vector<vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        // The curve passes through a and b but is merely pulled towards control; halfway it lies
        // at (a + 2 * control + b) / 4.
        points.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b);
    }
    return points;
}

}  // namespace shape
