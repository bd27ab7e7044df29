#include "cat/CatTemplate.h"

#include <cmath>
#include <map>

#include <glm/gtc/quaternion.hpp>

#include "cat/CatClips.h"
#include "cat/CatModel.h"
#include "cat/CatRig.h"

namespace catgen {

namespace {

using nlohmann::json;

double R(float v) {
    return std::round(static_cast<double>(v) * 1e5) / 1e5;
}
json Vec(const glm::vec3& v) {
    return json::array({R(v.x), R(v.y), R(v.z)});
}
json Quat(const glm::quat& q) {
    return json::array({R(q.x), R(q.y), R(q.z), R(q.w)});
}

json Object(const std::string& name, const glm::vec3& position, const glm::quat& rotation) {
    json o;
    o["name"] = name;
    o["transform"] = {{"position", Vec(position)}, {"rotation", Quat(rotation)}};
    o["children"] = json::array();
    return o;
}

// Empty points the game finds by name: the eyes' aim points and the clothing anchors.
void AddAnchors(std::map<std::string, json>& nodes) {
    const auto child = [&](const std::string& parent, json object) {
        nodes[parent]["children"].push_back(std::move(object));
    };
    json center = Object("CenterDummy", {0, 0.012f, 0.6f}, {1, 0, 0, 0});
    center["children"].push_back(Object("LeftDummy", {-0.026f, 0, 0}, {1, 0, 0, 0}));
    center["children"].push_back(Object("RightDummy", {0.026f, 0, 0}, {1, 0, 0, 0}));
    child("CatScull", center);
    child("CatScull", Object("Hat", {0, 0.046f, -0.004f}, {1, 0, 0, 0}));
    // The collar ring lies round the neck, which leans forward.
    child("CatNeck1", Object("Collar", {0, 0.012f, 0.004f},
                             glm::angleAxis(glm::radians(36.0f), glm::vec3(1, 0, 0))));
    child("CatPelvis", Object("Tshirt", {0, 0.0f, 0.1f}, {1, 0, 0, 0}));
    for (const char* platform : {"CatFrontLLegPlatform", "CatFrontRLegPlatform",
                                 "CatRearLLegPlatform", "CatRearRLegPlatform"})
        child(platform, Object("Shoe", {0, 0, 0}, {1, 0, 0, 0}));
}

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
    json renderer = {{"class", "BoneMeshRenderer"},
                     {"materials", json::array({paths::kMaterials + "CatSkin1"})},
                     {"parts", parts}};
    json mesh = Object("CatMesh", {0, 0, 0}, {1, 0, 0, 0});
    mesh["components"] = json::array({renderer});
    return mesh;
}

}  // namespace

json CatModelTemplate() {
    const CatRig& rig = CatRig::Get();
    const auto& bones = rig.bones();
    std::map<std::string, json> nodes;
    for (const RigBone& b : bones) nodes[b.name] = Object(b.name, b.position, b.rotation);
    AddAnchors(nodes);
    // Assemble children before parents: bones are listed parents first.
    for (size_t i = bones.size(); i-- > 0;) {
        const RigBone& b = bones[i];
        if (b.parent < 0) continue;
        json& parent = nodes[bones[static_cast<size_t>(b.parent)].name];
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
         {"clip", paths::kClips + "SitIdle1_Animation"},
         {"clips", clips},
         {"playAutomatically", true}},
        {{"class", "BoxCollider"},
         {"isTrigger", true},
         {"center", Vec({0, 0.34f, -0.14f})},
         {"size", Vec({0.34f, 0.68f, 0.92f})}},
        {{"class", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
    });
    root["children"] = json::array({nodes["CatRoot"], Renderer()});
    return root;
}

}  // namespace catgen
