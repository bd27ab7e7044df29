/*
 * Writes the cat as JSON in two documents: CatModelTemplate gives the object tree with its
 * components, CatFurMesh the vertex data of the fur. Bones and anchors are first collected as
 * separate nodes by name, then nested into one tree. Both documents draw on the same
 * CatFurSurface, and they fit together only through order: a vertex's bone index in the mesh is a
 * position in the renderer's skinBones and bindPoses.
 */
#include "cat/CatTemplate.h"

#include <cmath>
#include <map>

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "cat/CatClips.h"
#include "cat/CatModel.h"
#include "cat/CatRig.h"
#include "cat/CatSurface.h"
#include "cat/ClipNames.h"
#include "cat/Effects.h"

namespace catgen {

namespace {

using nlohmann::json;

// Rounds to five decimals, and in double: 0.09f widened as it is would be written as
// 0.0900000035..., here it is 0.09.
double R(float v) {
    return std::round(static_cast<double>(v) * 1e5) / 1e5;
}
json Vec(const glm::vec3& v) {
    return json::array({R(v.x), R(v.y), R(v.z)});
}
// Written as x, y, z, w, while the glm literals in this code put w first.
json Quat(const glm::quat& q) {
    return json::array({R(q.x), R(q.y), R(q.z), R(q.w)});
}

// The children array is there even when empty, so callers can append or insert without checking.
json Object(const std::string& name, const glm::vec3& position, const glm::quat& rotation) {
    json o;
    o["name"] = name;
    o["transform"] = {{"position", Vec(position)}, {"rotation", Quat(rotation)}};
    o["children"] = json::array();
    return o;
}

// Empty points the game finds by name: the eyes' aim points and the clothing anchors.
void AddAnchors(std::map<std::string, json>& nodes) {
    // The parent has to be a rig bone's name. Any other name would quietly create a new map entry
    // that is never attached to the tree.
    const auto child = [&](const std::string& parent, json object) {
        nodes[parent]["children"].push_back(std::move(object));
    };
    json center = Object("CenterDummy", {0, 0.012f, 0.6f}, {1, 0, 0, 0});
    center["children"].push_back(Object("LeftDummy", {-0.026f, 0, 0}, {1, 0, 0, 0}));
    center["children"].push_back(Object("RightDummy", {0.026f, 0, 0}, {1, 0, 0, 0}));
    child("CatScull", center);
    child("CatScull", Object("Hat", {0, 0.046f, -0.004f}, {1, 0, 0, 0}));
    // Z letters rise from above the head while the cat sleeps (the game's SleepCue drives them).
    json sleep = EffectTemplateNamed("Sleep_PS");
    // The effect's own name and transform are replaced, so it sits at a fixed offset from the
    // skull and moves with the head.
    sleep["name"] = "SleepCue";
    sleep.erase("tag");  // room changes stop tagged effects; this one follows the cat's sleep
    sleep["transform"] = {{"position", Vec({0.03f, 0.09f, 0.02f})}};
    child("CatScull", sleep);
    // The collar ring lies round the neck, which leans forward.
    child("CatNeck1", Object("Collar", {0, 0.012f, 0.004f},
                             glm::angleAxis(glm::radians(36.0f), glm::vec3(1, 0, 0))));
    child("CatPelvis", Object("Tshirt", {0, 0.0f, 0.1f}, {1, 0, 0, 0}));
    for (const char* platform : {"CatFrontLLegPlatform", "CatFrontRLegPlatform",
                                 "CatRearLLegPlatform", "CatRearRLegPlatform"})
        child(platform, Object("Shoe", {0, 0, 0}, {1, 0, 0, 0}));
}

// Rigid parts hang on one bone each by path, while the fur is a single mesh bound to many bones.
json Renderer() {
    json parts = json::array();
    const CatRig& rig = CatRig::Get();
    for (const ModelPart& p : CatModelParts()) {
        parts.push_back({{"bone", rig.Path(rig.Index(p.bone))},
                         {"mesh", p.mesh},
                         {"position", Vec(p.position)},
                         {"rotation", Vec(p.euler)},
                         {"scale", Vec(p.scale)},
                         {"uvRect", json::array({R(p.uvRect.x), R(p.uvRect.y), R(p.uvRect.z),
                                                 R(p.uvRect.w)})}});
    }
    // The fur: one skinned surface over every bone that carries it.
    const CatSurface& fur = CatFurSurface();
    json skinBones = json::array(), bindPoses = json::array();
    // Must keep the order of fur.bones, which the vertices' bone indices count in.
    for (size_t i = 0; i < fur.bones.size(); ++i) {
        skinBones.push_back(rig.Path(rig.Index(fur.bones[i])));
        // Takes a rest-pose vertex from the template's root space into the bone's own frame; the
        // bone's current matrix then carries it to the animated place.
        const glm::mat4 bind = glm::inverse(fur.restPoses[i]);
        // Sixteen numbers for each bone, column by column, as glm stores them.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) bindPoses.push_back(R(bind[c][r]));
    }
    json renderer = {{"class", "BoneMeshRenderer"},
                     {"materials", json::array({paths::kMaterials + "CatSkin1"})},
                     {"parts", parts},
                     // The blob shadow is for the floor: on the fur it darkens the legs.
                     {"receiveShadows", false},
                     {"skinMesh", paths::kFurMesh},
                     {"skinBones", skinBones},
                     {"bindPoses", bindPoses}};
    json mesh = Object("CatMesh", {0, 0, 0}, {1, 0, 0, 0});
    mesh["components"] = json::array({renderer});
    return mesh;
}

}  // namespace

// Flat arrays, with no nesting by vertex: vertex i has its position at 3i, its texture coordinate
// at 2i and its bone indices and weights at 4i.
json CatFurMesh() {
    const CatSurface& fur = CatFurSurface();
    json positions = json::array(), normals = json::array(), uv = json::array(),
         indices = json::array(), weights = json::array(), triangles = json::array();
    for (size_t i = 0; i < fur.positions.size(); ++i) {
        for (int k = 0; k < 3; ++k) positions.push_back(R(fur.positions[i][k]));
        for (int k = 0; k < 3; ++k) normals.push_back(R(fur.normals[i][k]));
        for (int k = 0; k < 2; ++k) uv.push_back(R(fur.uv[i][k]));
        for (int k = 0; k < 4; ++k) indices.push_back(static_cast<int>(fur.boneIndices[i][k]));
        // Rounding to four decimals can move the sum of a vertex's weights away from 1 by up to
        // 0.0002.
        for (int k = 0; k < 4; ++k)
            weights.push_back(std::round(fur.boneWeights[i][k] * 1e4) / 1e4);
    }
    for (const uint32_t t : fur.triangles) triangles.push_back(t);
    return {{"name", "CatFur"},       {"vertices", positions},  {"normals", normals},    {"uv", uv},
            {"triangles", triangles}, {"boneIndices", indices}, {"boneWeights", weights}};
}

json CatModelTemplate() {
    const CatRig& rig = CatRig::Get();
    const auto& bones = rig.bones();
    std::map<std::string, json> nodes;
    for (const RigBone& b : bones) nodes[b.name] = Object(b.name, b.position, b.rotation);
    // Has to come before the nesting below, which copies each node into its parent: an anchor
    // added to a bone afterwards would not show up in the tree.
    AddAnchors(nodes);
    // Assemble children before parents: bones are listed parents first.
    for (size_t i = bones.size(); i-- > 0;) {
        const RigBone& b = bones[i];
        if (b.parent < 0) continue;
        json& parent = nodes[bones[static_cast<size_t>(b.parent)].name];
        // Walking backwards and inserting at the front restores the rig's order: of siblings A and
        // B, B goes in first and A then lands ahead of it. Bones also end up before the anchors
        // already there.
        parent["children"].insert(parent["children"].begin(), nodes[b.name]);
    }

    json clips = json::array();
    for (const ClipDesc& desc : CatClipDescs()) clips.push_back(paths::kClips + desc.name);

    json root;
    root["name"] = "Cat";
    root["layer"] = "Cat";
    root["transform"] = {{"position", Vec({0, 0, 0})}};
    // Big enough for the paws-to-screen pose, which reaches far forward (the cat faces -z).
    root["components"] = json::array({
        {{"class", "Animation"},
         {"clip", paths::kClips + tabbyvale::ClipNames::SitIdle1},
         {"clips", clips},
         {"playAutomatically", true}},
        {{"class", "BoxCollider"},
         {"isTrigger", true},
         {"center", Vec({0, 0.34f, -0.14f})},
         {"size", Vec({0.34f, 0.68f, 0.92f})}},
        {{"class", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
    });
    // By now CatRoot's node holds the whole skeleton. Only this one is taken, so every other bone
    // must descend from it to appear in the template.
    root["children"] = json::array({nodes["CatRoot"], Renderer()});
    return root;
}

}  // namespace catgen
