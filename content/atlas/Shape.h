#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

// Shapes as signed distance functions (negative inside), in the drawing's own units.
// Anti-aliasing comes from the distance, so every edge is smooth at any sprite size.
namespace shape {

using Shape = std::function<float(glm::vec2)>;
using glm::vec2;

Shape Circle(vec2 center, float radius);
Shape Ellipse(vec2 center, vec2 radii);
// A box given by its centre and half size, with rounded corners.
Shape Box(vec2 center, vec2 half, float cornerRadius = 0.0f);
// A line of round caps: every segment between consecutive points, thickened by radius.
Shape Capsule(vec2 a, vec2 b, float radius);
Shape Polyline(const std::vector<vec2>& points, float radius);
Shape Polygon(std::vector<vec2> points);
Shape Star(vec2 center, float outer, float inner, int points, float rotationDeg = 0.0f);
Shape Ring(vec2 center, float radius, float halfWidth);
// Everything on the side of the line through point that the normal points to.
Shape HalfPlane(vec2 point, vec2 normal);

Shape Union(std::vector<Shape> shapes);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Grow(Shape s, float amount);
Shape Outline(Shape s, float halfWidth);
Shape Move(Shape s, vec2 offset);
Shape Rotate(Shape s, vec2 center, float degrees);
Shape Scale(Shape s, vec2 center, float factor);
Shape MirrorX(Shape s, float axisX);  // the shape together with its mirror image

// Points along curves, for Polyline and Polygon.
std::vector<vec2> Arc(vec2 center, float radius, float fromDeg, float toDeg, int steps = 24);
std::vector<vec2> Bezier(vec2 a, vec2 control, vec2 b, int steps = 16);

}  // namespace shape
