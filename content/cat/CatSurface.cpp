/*
 * Builds the cat's fur mesh from ellipsoids and tapered capsules placed on the rig's bones. Pieces
 * lists the shapes, Build moves them into CatRoot's frame, and Field blends them into one signed
 * function, negative inside, which is sampled on a grid and turned into triangles. Normals, bone
 * weights and regions are worked out on shared vertices, and only the last step splits those
 * vertices for the texture, so the order of the steps matters. CatFurSurface keeps the result in a
 * static object. HeadPoint reads the rig directly and does not need the built surface.
 */
#include "cat/CatSurface.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "cat/CatRig.h"

namespace catgen {

namespace {

using glm::vec3;
constexpr float kTau = 6.28318530718f;

// A rounded piece on a bone, in the bone's own frame: an ellipsoid, or a capsule from `a` to
// `b` whose radius runs from `ra` to `rb`.
struct Piece {
    // Only the pointer is kept, so the text must outlive the piece; Pieces passes literals or
    // strings from a static list.
    const char* bone;
    bool capsule;
    vec3 a, b;  // ellipsoid: centre and semi-axes; capsule: its two ends
    // Ellipsoids leave both at 0: their size is in `b`, which stays in the bone's own axes even
    // after Build has placed the piece.
    float ra = 0, rb = 0;
    FurRegion region;
    // Shapes of one group blend with each other before the groups meet. The legs get 2 to 5 and
    // the tail 6; the tail must keep the highest number, because Field::Eval gives the last group
    // a narrower blend.
    int group;  // 0 torso, 1 head, 2.. an appendage (a leg, the tail)
    // Filled in: the piece in the cat's facing frame.
    vec3 worldA{0}, worldB{0};
    // Turns an offset in the facing frame back into the bone's axes, the only frame in which an
    // ellipsoid's semi-axes apply.
    glm::mat3 toLocal{1.0f};
    int boneIndex = -1;
};

float EllipsoidDistance(vec3 p, vec3 r) {
    // A close bound of the true distance, exact on the axes.
    const float k0 = glm::length(p / r);
    const float k1 = glm::length(p / (r * r));
    // At the very centre both lengths are 0 and the quotient would be 0/0, so the depth there is
    // the smallest semi-axis. On the x axis with r.x = 0.072, a point at 0.1 gives 0.028.
    return k1 > 1e-9f ? k0 * (k0 - 1.0f) / k1 : -std::min({r.x, r.y, r.z});
}

// Projects the point onto the axis and reads the radius at the same fraction t; clamping t is what
// rounds the ends. The two ends must differ, as their squared distance is the divisor.
float CapsuleDistance(vec3 p, vec3 a, vec3 b, float ra, float rb) {
    const vec3 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - (ra + (rb - ra) * t);
}

// Polynomial smooth minimum: blends two shapes over a band of width k.
float SmoothMin(float a, float b, float k) {
    // h is the share of `a`. Once the inputs differ by k or more it is 0 or 1 and the result is
    // the plain minimum; where they are equal the result drops by k/4, so 0.01 and 0.01 with k =
    // 0.03 give 0.0025. That drop is the fillet between two shapes.
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

// Sizes and offsets are in each bone's own frame, so a piece follows its bone when the rig's rest
// pose changes. The order matters a little: when a vertex is equally near two pieces, Build gives
// it the region of the earlier one.
std::vector<Piece> Pieces() {
    using namespace dims;
    std::vector<Piece> p;
    const auto ell = [&](const char* bone, vec3 c, vec3 r, FurRegion region, int group) {
        p.push_back({bone, false, c, r, 0, 0, region, group});
    };
    const auto cap = [&](const char* bone, vec3 a, vec3 b, float ra, float rb, FurRegion region,
                         int group) {
        p.push_back({bone, true, a, b, ra, rb, region, group});
    };
    const FurRegion torso = FurRegion::Torso, head = FurRegion::Head;
    // Torso: a soft loaf from the hips to the chest, with hardly any neck.
    ell("CatPelvis", {0, 0.004f, -0.012f}, {0.062f, 0.068f, 0.08f}, torso, 0);
    ell("CatSpine1", {0, 0, 0}, {0.062f, 0.066f, 0.07f}, torso, 0);
    ell("CatSpine2", {0, -0.002f, 0}, {0.064f, 0.067f, 0.11f}, torso, 0);
    ell("CatSpine3", {0, -0.003f, 0}, {0.063f, 0.068f, 0.07f}, torso, 0);
    ell("CatRibcage", {0, -0.006f, 0}, {0.064f, 0.074f, 0.075f}, torso, 0);
    ell("CatRibcage", {0, -0.018f, 0.045f}, {0.052f, 0.06f, 0.05f}, torso, 0);
    ell("CatNeck1", {0, 0, 0}, {0.05f, 0.056f, 0.05f}, torso, 0);
    // Blends as part of the torso but is painted as head, so the texture border lies on the neck
    // and not at the skull.
    ell("CatNeck2", {0, 0, 0}, {0.048f, 0.05f, 0.048f}, head, 0);
    // Head: a big round skull, full cheeks, a small muzzle and chin.
    ell("CatScull", {0, 0, 0}, {0.072f, 0.062f, 0.062f}, head, 1);
    for (const float side : {-1.0f, 1.0f}) {
        ell("CatScull", {side * 0.03f, -0.024f, 0.03f}, {0.036f, 0.029f, 0.03f}, head, 1);
        ell("CatScull", {side * 0.012f, -0.027f, 0.056f}, {0.018f, 0.015f, 0.014f}, head, 1);
    }
    ell("CatJaw", {0, -0.006f, 0.016f}, {0.022f, 0.012f, 0.024f}, head, 1);

    int group = 2;
    for (const char* side : {"L", "R"}) {
        const bool left = side[0] == 'L';
        const std::string f = std::string("CatFront") + side, r = std::string("CatRear") + side;
        const FurRegion front = left ? FurRegion::FrontLeft : FurRegion::FrontRight;
        const FurRegion rear = left ? FurRegion::RearLeft : FurRegion::RearRight;
        // The names live as long as the pieces: interned below.
        static std::vector<std::string> names;
        // Growing the vector would move the strings and leave earlier c_str() pointers dangling.
        // One call adds 14 names, seven for each side, so 64 has to be raised if many more limb
        // pieces are added.
        names.reserve(64);
        const auto name = [&](const std::string& n) {
            names.push_back(n);
            return names.back().c_str();
        };
        cap(name(f + "UpperArm"), {0, 0.01f, 0}, {0, -kUpperArm, 0}, 0.029f, 0.021f, front, group);
        cap(name(f + "Forearm"), {0, 0, 0}, {0, -kForearm, 0}, 0.021f, 0.018f, front, group);
        ell(name(f + "Paw"), {0, -0.001f, 0.01f}, {0.022f, 0.017f, 0.028f}, front, group);
        ++group;
        ell(name(r + "Thigh"), {0, -0.034f, 0.006f}, {0.033f, 0.062f, 0.046f}, rear, group);
        cap(name(r + "Shin"), {0, 0, 0}, {0, -kShin, 0}, 0.021f, 0.016f, rear, group);
        cap(name(r + "Foot"), {0, 0, 0}, {0, -kFoot, 0}, 0.016f, 0.015f, rear, group);
        ell(name(r + "Paw"), {0, -0.001f, 0.012f}, {0.022f, 0.017f, 0.03f}, rear, group);
        ++group;
    }
    static const char* tail[kTailBones] = {"CatTail1", "CatTail2", "CatTail3",
                                           "CatTail4", "CatTail5", "CatTail6"};
    for (int i = 0; i < kTailBones; ++i) {
        // Each segment starts with the radius at which the one before it ended, so the taper has
        // no steps: 0.018 to 0.0167, then 0.0167 to 0.0154, and so on.
        const float r0 = 0.018f - 0.0013f * static_cast<float>(i);
        cap(tail[i], {0, 0, 0}, {0, 0, -kTailSegment}, r0, r0 - 0.0013f, FurRegion::Tail, group);
    }
    return p;
}

// Rest transforms of every rig bone in the template's root space, and CatRoot's frame.
std::vector<glm::mat4> RestPoses() {
    const CatRig& rig = CatRig::Get();
    std::vector<glm::mat4> world(rig.bones().size());
    for (size_t i = 0; i < rig.bones().size(); ++i) {
        const RigBone& b = rig.bones()[i];
        const glm::mat4 local =
            glm::translate(glm::mat4(1.0f), b.position) * glm::mat4_cast(b.rotation);
        // Reads the parent's finished matrix, so the rig must list every parent before its
        // children.
        world[i] = b.parent < 0 ? local : world[static_cast<size_t>(b.parent)] * local;
    }
    return world;
}

struct Field {
    std::vector<Piece> pieces;
    int groups = 0;

    // The blended distance, and which appendage (or -1, the body) the point belongs to.
    float Eval(vec3 p, int* owner = nullptr) const {
        // The large start value has to be SmoothMin's first argument: h is then 0 and the first
        // piece's distance comes back unchanged. As the second argument it would swallow the small
        // distance in float rounding.
        float torso = 1e9f, headD = 1e9f;
        std::vector<float> parts(static_cast<size_t>(groups), 1e9f);
        for (const Piece& q : pieces) {
            const float d = Distance(q, p);
            if (q.group == 0)
                torso = SmoothMin(torso, d, 0.03f);
            else if (q.group == 1)
                headD = SmoothMin(headD, d, 0.012f);
            else
                parts[static_cast<size_t>(q.group)] =
                    SmoothMin(parts[static_cast<size_t>(q.group)], d, 0.014f);
        }
        const float body = SmoothMin(torso, headD, 0.022f);
        float best = body;
        if (owner) *owner = -1;
        // Each leg and the tail melt into the body but never into each other.
        for (int g = 2; g < groups; ++g) {
            // `groups` is one more than the highest group number, 7 here, so this picks out group
            // 6, the tail.
            const float k = g == groups - 1 ? 0.016f : 0.022f;
            const float d = SmoothMin(body, parts[static_cast<size_t>(g)], k);
            // Every limb is blended with the bare body and the lowest result wins. Blending them
            // one after another would web two legs together where they come close.
            if (d < best) {
                best = d;
                // Out of the blend's reach d equals the body's distance except for rounding, which
                // can still make it slightly smaller. The second test keeps such points from being
                // given to a distant limb.
                if (owner && parts[static_cast<size_t>(g)] < body + k) *owner = g;
            }
        }
        return best;
    }

    static float Distance(const Piece& q, vec3 p) {
        if (q.capsule) return CapsuleDistance(p, q.worldA, q.worldB, q.ra, q.rb);
        // The bone's matrix holds no scale, so turning the offset leaves its length unchanged and
        // the result is still in metres.
        return EllipsoidDistance(q.toLocal * (p - q.worldA), q.b);
    }

    // Central differences, six evaluations a call. The result points outwards, as the field grows
    // from negative inside to positive outside, and its length is not exactly 1 because the
    // blended field is only close to a distance.
    vec3 Gradient(vec3 p) const {
        const float e = 0.0008f;
        return vec3(Eval(p + vec3(e, 0, 0)) - Eval(p - vec3(e, 0, 0)),
                    Eval(p + vec3(0, e, 0)) - Eval(p - vec3(0, e, 0)),
                    Eval(p + vec3(0, 0, e)) - Eval(p - vec3(0, 0, e))) /
               (2.0f * e);
    }
};

// Around an axis through `centre` along `axis` (0 x, 1 y, 2 z): the angle as 0-1 with `zero`
// direction at 0.5 and the seam on the far side.
float AngleAround(vec3 d, int axis) {
    float s = 0, c = 0;
    if (axis == 2)
        s = d.x, c = d.y;  // 0.5 on top
    else if (axis == 1)
        s = d.x, c = d.z;  // 0.5 in front
    // atan2 over a full turn gives -0.5 to 0.5, shifted to 0 to 1. Round the z axis straight up is
    // 0.5, the cat's right 0.75, and the seam runs along the underside; round the y axis the seam
    // is at the back.
    return std::atan2(s, c) / kTau + 0.5f;
}

// Runs all stages and throws std::logic_error when a piece names a bone the rig lacks. The local
// `positions` holds shared vertices in the facing frame; `s.positions` holds the split ones in
// another frame, and the two are indexed differently.
CatSurface Build() {
    const CatRig& rig = CatRig::Get();
    const std::vector<glm::mat4> rest = RestPoses();
    // The facing frame is CatRoot's: every piece is placed in it.
    const glm::mat4 rootInverse = glm::inverse(rest[static_cast<size_t>(rig.Index("CatRoot"))]);
    Field field;
    field.pieces = Pieces();
    CatSurface s;
    for (Piece& q : field.pieces) {
        q.boneIndex = rig.Index(q.bone);
        if (q.boneIndex < 0) throw std::logic_error(std::string("no bone ") + q.bone);
        const glm::mat4 m = rootInverse * rest[static_cast<size_t>(q.boneIndex)];
        q.worldA = vec3(m * glm::vec4(q.a, 1));
        if (q.capsule) q.worldB = vec3(m * glm::vec4(q.b, 1));
        // The transpose of a pure rotation is its inverse. If the rig ever gained scale, this
        // would need a real inverse.
        q.toLocal = glm::transpose(glm::mat3(m));
        field.groups = std::max(field.groups, q.group + 1);
        // A bone may carry several pieces, the skull has five, but is listed once. Its place in
        // this list is the number stored in the vertices' bone indices, and restPoses follows the
        // same order.
        if (std::find(s.bones.begin(), s.bones.end(), q.bone) == s.bones.end())
            s.bones.push_back(q.bone);
    }
    for (const std::string& b : s.bones)
        s.restPoses.push_back(rest[static_cast<size_t>(rig.Index(b))]);

    // Sample the field on a grid round every piece.
    vec3 lo(1e9f), hi(-1e9f);
    for (const Piece& q : field.pieces) {
        // The piece's rotation is ignored here, so an ellipsoid counts as a sphere of its longest
        // semi-axis, which contains it at any angle. The extra 0.02 leaves room for the bulge that
        // blending adds; the skin must close before the grid's border, where no quads are made.
        const float r = q.capsule ? std::max(q.ra, q.rb) : std::max({q.b.x, q.b.y, q.b.z});
        for (const vec3& c : {q.worldA, q.capsule ? q.worldB : q.worldA}) {
            lo = glm::min(lo, c - vec3(r + 0.02f));
            hi = glm::max(hi, c + vec3(r + 0.02f));
        }
    }
    const float h = 0.0045f;
    // The cast drops the fraction, and points outnumber cells by one, hence the 2. An extent of
    // 0.1 gives 22 + 2 = 24 points, whose 23 cells reach 0.1035. A smaller h raises the number of
    // samples with its cube.
    const glm::ivec3 n = glm::ivec3((hi - lo) / h) + 2;
    // x runs fastest. A cell shares the index of its lowest corner, so this serves both `value`
    // and `cellVertex`.
    const auto at = [&](int x, int y, int z) {
        return (static_cast<size_t>(z) * static_cast<size_t>(n.y) + static_cast<size_t>(y)) *
                   static_cast<size_t>(n.x) +
               static_cast<size_t>(x);
    };
    const auto point = [&](int x, int y, int z) {
        return lo + vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)) * h;
    };
    std::vector<float> value(static_cast<size_t>(n.x) * n.y * n.z);
    for (int z = 0; z < n.z; ++z)
        for (int y = 0; y < n.y; ++y)
            for (int x = 0; x < n.x; ++x) value[at(x, y, z)] = field.Eval(point(x, y, z));

    // Surface nets: a vertex in every cell the surface passes through...
    std::vector<int> cellVertex(value.size(), -1);
    std::vector<vec3> positions;
    for (int z = 0; z + 1 < n.z; ++z)
        for (int y = 0; y + 1 < n.y; ++y)
            for (int x = 0; x + 1 < n.x; ++x) {
                vec3 sum(0.0f);
                int crossings = 0;
                // Corner numbers are bit sets: bit 0 is one step in x, bit 1 in y, bit 2 in z. The
                // two ends of an edge differ in one bit; the rows run along x, then y, then z.
                static const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                                 {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
                float v[8];
                for (int c = 0; c < 8; ++c)
                    v[c] = value[at(x + (c & 1), y + ((c >> 1) & 1), z + (c >> 2))];
                for (const auto& e : edges) {
                    const float va = v[e[0]], vb = v[e[1]];
                    // Exactly 0 counts as outside, here and in the quad loop below. Both must use
                    // the same test, or a cut edge could ask for a cell that has no vertex.
                    if ((va < 0) == (vb < 0)) continue;
                    // The signs differ, so the divisor cannot be 0. With va = -0.001 and vb =
                    // 0.003, t is 0.25, a quarter of the way from the inner corner.
                    const float t = va / (va - vb);
                    const vec3 pa = point(x + (e[0] & 1), y + ((e[0] >> 1) & 1), z + (e[0] >> 2));
                    const vec3 pb = point(x + (e[1] & 1), y + ((e[1] >> 1) & 1), z + (e[1] >> 2));
                    sum += pa + (pb - pa) * t;
                    ++crossings;
                }
                if (crossings == 0) continue;
                cellVertex[at(x, y, z)] = static_cast<int>(positions.size());
                // The mean of points on a cell's edges lies within that cell, so vertices of
                // neighbouring cells stay in order.
                positions.push_back(sum / static_cast<float>(crossings));
            }
    // ...and a quad across every grid edge the surface cuts.
    std::vector<uint32_t> tris;
    const auto quad = [&](int a, int b, int c, int d, bool flip) {
        if (a < 0 || b < 0 || c < 0 || d < 0) return;
        const uint32_t q[4] = {static_cast<uint32_t>(a), static_cast<uint32_t>(b),
                               static_cast<uint32_t>(c), static_cast<uint32_t>(d)};
        if (flip)
            tris.insert(tris.end(), {q[0], q[2], q[1], q[0], q[3], q[2]});
        else
            tris.insert(tris.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    };
    // Starts at 1 because each quad reaches back to cells one lower along two axes.
    for (int z = 1; z + 1 < n.z; ++z)
        for (int y = 1; y + 1 < n.y; ++y)
            for (int x = 1; x + 1 < n.x; ++x) {
                const bool inside = value[at(x, y, z)] < 0;
                // The edge from this point to the next in x is shared by four cells, at y or y - 1
                // and z or z - 1; their vertices form the quad. The two tests below do the same
                // for y and z.
                if (inside != (value[at(x + 1, y, z)] < 0))
                    quad(cellVertex[at(x, y - 1, z - 1)], cellVertex[at(x, y, z - 1)],
                         cellVertex[at(x, y, z)], cellVertex[at(x, y - 1, z)], inside);
                if (inside != (value[at(x, y + 1, z)] < 0))
                    quad(cellVertex[at(x - 1, y, z - 1)], cellVertex[at(x - 1, y, z)],
                         cellVertex[at(x, y, z)], cellVertex[at(x, y, z - 1)], inside);
                if (inside != (value[at(x, y, z + 1)] < 0))
                    quad(cellVertex[at(x - 1, y - 1, z)], cellVertex[at(x, y - 1, z)],
                         cellVertex[at(x, y, z)], cellVertex[at(x - 1, y, z)], inside);
            }

    // Onto the surface, smooth normals from the field, and the owner of each point.
    std::vector<vec3> normals(positions.size());
    std::vector<int> owner(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        // Newton steps: the field's value over the squared gradient length, along the gradient,
        // leads to where the field is 0. They undo the flattening left by averaging the crossings.
        for (int step = 0; step < 3; ++step) {
            const vec3 g = field.Gradient(positions[i]);
            const float len2 = glm::dot(g, g);
            // Where the gradient almost vanishes the division would throw the vertex far away, so
            // it stays put.
            if (len2 < 1e-8f) break;
            positions[i] -= g * (field.Eval(positions[i]) / len2);
        }
        normals[i] = glm::normalize(field.Gradient(positions[i]));
        // Called for the owner alone. It has to follow the move above, since the owner is read at
        // the final position.
        field.Eval(positions[i], &owner[i]);
    }
    // Front faces outwards whatever the quad order gave.
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const vec3 a = positions[tris[t]], b = positions[tris[t + 1]], c = positions[tris[t + 2]];
        const vec3 nn = normals[tris[t]] + normals[tris[t + 1]] + normals[tris[t + 2]];
        // Swapping two corners reverses a triangle. The summed field normals decide, so they must
        // be ready before this loop.
        if (glm::dot(glm::cross(b - a, c - a), nn) < 0) std::swap(tris[t + 1], tris[t + 2]);
    }

    // Bone weights by distance to the pieces of the body and of the point's own appendage.
    const size_t boneCount = s.bones.size();
    std::vector<float> weights(positions.size() * boneCount, 0.0f);
    std::vector<int> pieceBone(field.pieces.size());
    for (size_t j = 0; j < field.pieces.size(); ++j)
        pieceBone[j] = static_cast<int>(
            std::find(s.bones.begin(), s.bones.end(), field.pieces[j].bone) - s.bones.begin());
    std::vector<FurRegion> region(positions.size(), FurRegion::Torso);
    for (size_t i = 0; i < positions.size(); ++i) {
        float nearest = 1e9f;
        for (size_t j = 0; j < field.pieces.size(); ++j) {
            const Piece& q = field.pieces[j];
            // Torso and head pieces count for every vertex, limb pieces only for the vertices
            // their limb owns. Otherwise one leg's bones would pull at the other leg's skin where
            // the two are close.
            if (q.group >= 2 && q.group != owner[i]) continue;
            const float d = std::max(Field::Distance(q, positions[i]), 0.0f);
            // Weight is 1 on or inside a piece, about 0.37 at 7 mm and 0.05 at 21 mm. Adding is
            // needed since several pieces can share a bone.
            weights[i * boneCount + static_cast<size_t>(pieceBone[j])] += std::exp(-d / 0.007f);
            if (d < nearest) nearest = d, region[i] = q.region;
        }
    }
    // A few rounds of averaging with the neighbours soften the bends.
    std::vector<std::vector<uint32_t>> neighbours(positions.size());
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            neighbours[tris[t + k]].push_back(tris[t + (k + 1) % 3]);
            neighbours[tris[t + k]].push_back(tris[t + (k + 2) % 3]);
        }
    for (int round = 0; round < 3; ++round) {
        // Every vertex must read the previous round's weights; writing in place would make the
        // result depend on vertex order.
        std::vector<float> next = weights;
        for (size_t i = 0; i < positions.size(); ++i) {
            if (neighbours[i].empty()) continue;
            for (size_t b = 0; b < boneCount; ++b) {
                float sum = 0;
                for (uint32_t k : neighbours[i]) sum += weights[k * boneCount + b];
                // Half its own weight and half the neighbours' mean: 1 beside a mean of 0.5
                // becomes 0.75. Three rounds can carry a bone's influence up to three edges
                // further.
                next[i * boneCount + b] = 0.5f * weights[i * boneCount + b] +
                                          0.5f * sum / static_cast<float>(neighbours[i].size());
            }
        }
        weights.swap(next);
    }
    std::vector<glm::vec4> indices(positions.size()), top(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        std::vector<std::pair<float, int>> w;
        for (size_t b = 0; b < boneCount; ++b)
            w.push_back({weights[i * boneCount + b], static_cast<int>(b)});
        // Needs at least four bones in the list. Pairs compare by weight first, so the strongest
        // four come to the front.
        std::partial_sort(w.begin(), w.begin() + 4, w.end(), std::greater<>());
        float total = 0;
        for (int k = 0; k < 4; ++k) total += w[static_cast<size_t>(k)].first;
        for (int k = 0; k < 4; ++k) {
            indices[i][k] = static_cast<float>(w[static_cast<size_t>(k)].second);
            // Dividing by the sum of the four kept weights makes up for the dropped ones: 2, 1, 1,
            // 0 becomes 0.5, 0.25, 0.25, 0.
            top[i][k] =
                total > 0 ? w[static_cast<size_t>(k)].first / total : (k == 0 ? 1.0f : 0.0f);
        }
    }

    // Texture coordinates: each region projected round its own axis onto its island; a
    // triangle shared by two regions or across a projection's seam gets vertices of its own.
    std::vector<vec3> lo3(static_cast<size_t>(FurRegion::Count), vec3(1e9f)),
        hi3(static_cast<size_t>(FurRegion::Count), vec3(-1e9f));
    for (size_t i = 0; i < positions.size(); ++i) {
        lo3[static_cast<size_t>(region[i])] =
            glm::min(lo3[static_cast<size_t>(region[i])], positions[i]);
        hi3[static_cast<size_t>(region[i])] =
            glm::max(hi3[static_cast<size_t>(region[i])], positions[i]);
    }
    const auto boneAt = [&](const char* name) {
        // The fourth column of a rest matrix is the bone's origin.
        return vec3(rootInverse * rest[static_cast<size_t>(rig.Index(name))][3]);
    };
    const vec3 skull = boneAt("CatScull");
    const vec3 tailBase = boneAt("CatTail1");
    const auto project = [&](FurRegion r, vec3 p) -> glm::vec2 {
        const size_t ri = static_cast<size_t>(r);
        // The floor on the extent keeps the divisions below from dividing by 0 for a region with
        // no depth.
        const vec3 l = lo3[ri], e = glm::max(hi3[ri] - lo3[ri], vec3(1e-4f));
        switch (r) {
            case FurRegion::Torso:
                return {AngleAround(p - vec3(0, 0.215f, 0), 2), (p.z - l.z) / e.z};
            case FurRegion::Tail:
                return {AngleAround(p - tailBase, 2), (p.z - l.z) / e.z};
            case FurRegion::Head: {
                const vec3 d = p - (skull - vec3(0, 0.012f, 0));
                const float len = std::max(glm::length(d), 1e-5f);
                // The angle away from straight ahead over half a turn: 0 at the face, 0.5 at the
                // side, 1 at the back of the head.
                return {AngleAround(d, 2),
                        std::acos(std::clamp(d.z / len, -1.0f, 1.0f)) / (kTau * 0.5f)};
            }
            default: {
                const char* names[] = {"CatFrontLUpperArm", "CatFrontRUpperArm", "CatRearLThigh",
                                       "CatRearRThigh"};
                // The names must stay in the order of the four leg regions in FurRegion, as the
                // index is the distance from FrontLeft.
                const vec3 axis = boneAt(names[ri - static_cast<size_t>(FurRegion::FrontLeft)]);
                return {AngleAround(vec3(p.x - axis.x, 0, p.z - axis.z), 1), (p.y - l.y) / e.y};
            }
        }
    };
    std::map<std::tuple<uint32_t, int, bool>, uint32_t> copies;
    const glm::mat4 toRoot = rest[static_cast<size_t>(rig.Index("CatRoot"))];
    const auto emit = [&](uint32_t v, FurRegion r, bool wrapped, glm::vec2 st) {
        // Region and wrap settle the texture coordinate of a given vertex, so an equal key can
        // share one copy. Without them a vertex on a border would keep the coordinate of whichever
        // triangle came first.
        const auto key = std::make_tuple(v, static_cast<int>(r), wrapped);
        if (auto it = copies.find(key); it != copies.end()) return it->second;
        const glm::vec4 island = IslandOf(r);
        // The island holds 1.12 turns, so that wrapped coordinates just past 1 have room: 1.06
        // lands at 0.9375 of its width. The 0.01 at either end keeps samples off the neighbouring
        // island.
        const float across = 0.01f + 0.98f * std::min(st.x, 1.12f) / 1.12f;
        const float along = 0.01f + 0.98f * std::clamp(st.y, 0.0f, 1.0f);
        // The tail's island is wide and low, so its length runs along x and the way round it along
        // y.
        const glm::vec2 local =
            r == FurRegion::Tail ? glm::vec2(along, across) : glm::vec2(across, along);
        const uint32_t index = static_cast<uint32_t>(s.positions.size());
        // Leaves the facing frame for the template's root space, the space restPoses are in.
        // Skinning needs both in the same one.
        s.positions.push_back(vec3(toRoot * glm::vec4(positions[v], 1)));
        s.normals.push_back(glm::normalize(glm::mat3(toRoot) * normals[v]));
        s.uv.push_back(glm::vec2(island.x, island.y) + local * glm::vec2(island.z, island.w));
        s.regions.push_back(r);
        s.boneIndices.push_back(indices[v]);
        s.boneWeights.push_back(top[v]);
        copies.emplace(key, index);
        return index;
    };
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const uint32_t v[3] = {tris[t], tris[t + 1], tris[t + 2]};
        FurRegion r = region[v[0]];
        // Majority vote: when the last two corners agree their region wins, otherwise the first
        // corner's does, also when all three differ.
        if (region[v[1]] == region[v[2]]) r = region[v[1]];
        glm::vec2 st[3];
        float uMin = 1, uMax = 0;
        for (int k = 0; k < 3; ++k) {
            st[k] = project(r, positions[v[k]]);
            uMin = std::min(uMin, st[k].x);
            uMax = std::max(uMax, st[k].x);
        }
        // No triangle really spans half a turn, so a wide spread means it crosses the seam.
        // Corners at 0.97, 0.99 and 0.02 spread over 0.97; the last becomes 1.02 and the triangle
        // stays narrow.
        const bool seam = uMax - uMin > 0.5f;
        for (int k = 0; k < 3; ++k) {
            const bool wrapped = seam && st[k].x < 0.5f;
            if (wrapped) st[k].x += 1.0f;
            s.triangles.push_back(emit(v[k], r, wrapped, st[k]));
        }
    }
    return s;
}

}  // namespace

// The rectangles must not overlap, or two regions would share paint. Torso and head take the half
// with y from 0.5, the legs four quarter-size squares below the torso's, and the tail a strip
// beside them.
glm::vec4 IslandOf(FurRegion region) {
    switch (region) {
        case FurRegion::Torso:
            return {0.0f, 0.5f, 0.5f, 0.5f};
        case FurRegion::Head:
            return {0.5f, 0.5f, 0.5f, 0.5f};
        case FurRegion::FrontLeft:
            return {0.0f, 0.25f, 0.25f, 0.25f};
        case FurRegion::FrontRight:
            return {0.25f, 0.25f, 0.25f, 0.25f};
        case FurRegion::RearLeft:
            return {0.0f, 0.0f, 0.25f, 0.25f};
        case FurRegion::RearRight:
            return {0.25f, 0.0f, 0.25f, 0.25f};
        default:
            return {0.5f, 0.375f, 0.5f, 0.125f};  // the tail, lying along x
    }
}

// The reference stays valid until the program ends. If Build throws, nothing is kept and the next
// call tries again.
const CatSurface& CatFurSurface() {
    static const CatSurface surface = Build();
    return surface;
}

glm::vec3 HeadPoint(float a, float b) {
    const CatRig& rig = CatRig::Get();
    // Skull position in the facing frame: walk up from the skull to CatRoot.
    vec3 p(0.0f);
    glm::quat q(1, 0, 0, 0);
    std::vector<int> chain;
    for (int i = rig.Index("CatScull");
         i >= 0 && rig.bones()[static_cast<size_t>(i)].name != "CatRoot";
         i = rig.bones()[static_cast<size_t>(i)].parent)
        chain.push_back(i);
    // Goes from CatRoot's child down to the skull, because each offset has to be turned by the
    // rotations of all bones above it. The bone's own rotation is therefore added after its
    // position.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const RigBone& bone = rig.bones()[static_cast<size_t>(*it)];
        p += q * bone.position;
        q = q * bone.rotation;
    }
    const float around = a * kTau;
    const float up = (b - 0.5f) * kTau * 0.5f;
    const vec3 dir(std::sin(around) * std::cos(up), std::sin(up), std::cos(around) * std::cos(up));
    // These are the semi-axes of the large skull ellipsoid in Pieces and must change with it. With
    // a = 0.25 and b = 0.5 the point is 0.072 to the right of the skull's centre. Cheeks, muzzle
    // and blending are not included, so the fur can lie further out.
    return p + dir * vec3(0.072f, 0.062f, 0.062f);
}

}  // namespace catgen
