// Generates the rooms of the "Game" scene: the templates "Prefabs/Rooms/Rooms_Prefab" and
// "Prefabs/Rooms/RoomsDummies_Prefab", the furniture meshes and the room material.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include <glm/gtc/matrix_transform.hpp>

#include "ComponentTable.h"
#include "FurnitureMeshes.h"
#include "Occlusion.h"
#include "Rooms.h"
#include "platform/core/Math.h"
#include "platform/render/MeshLoader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    try {
        return json::parse(text.str());
    } catch (const json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

roomgen::Node RoomsRoot() {
    roomgen::Node root("Rooms_Prefab");
    root.Add(roomgen::LivingRoomParent());
    root.Add(roomgen::KitchenParent());
    root.Add(roomgen::DressingRoomParent());
    // One warm sun for all rooms, from above and behind the cameras, slightly from the right.
    roomgen::Node sun("RoomsLight", {0.0f, 6.0f, 4.0f}, {50.0f, 160.0f, 0.0f});
    sun.Component({{"class", "Light"},
                   {"type", "Directional"},
                   {"color", json::array({1.0, 0.9, 0.76, 1.0})},
                   {"intensity", 0.85}});
    root.Add(std::move(sun));
    // While the cat is petted the pointer's ray must always meet something: a wide wall of a
    // collider behind the living room, on a layer that normal picking skips.
    roomgen::Node backdrop("PettingBackdrop", {0.0f, 2.0f, -4.9f});
    backdrop.Layer("MouseToWorld").BoxCollider({0.0f, 0.0f, 0.0f}, {60.0f, 40.0f, 0.1f});
    root.Add(std::move(backdrop));
    return root;
}

// Where every mesh drawn by a piece that never moves stands in the world, by mesh name.
void StaticPlacements(const roomgen::Node& node, const glm::mat4& parent,
                      std::map<std::string, std::vector<glm::mat4>>& out) {
    const glm::mat4 here = parent * glm::translate(glm::mat4(1.0f), node.position()) *
                           glm::mat4_cast(tv::EulerToQuaternion(node.rotation())) *
                           glm::scale(glm::mat4(1.0f), node.scale());
    const std::string path = node.meshPath();
    if (node.isStatic() && path.starts_with(roomgen::kMeshFolder))
        out[path.substr(roomgen::kMeshFolder.size())].push_back(here);
    for (const roomgen::Node& child : node.children()) StaticPlacements(child, here, out);
}

// Cells small enough on the floors for the darkening round furniture feet to show, coarser on
// walls and ceilings, where it only marks the corners.
float CellFor(const std::string& mesh) {
    if (mesh.ends_with("Floor")) return 0.1f;
    if (mesh.ends_with("Walls")) return 0.3f;
    return 0.15f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <generated-assets folder>\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    try {
        roomgen::Node rooms = RoomsRoot();
        roomgen::Node dummies = roomgen::RoomsDummies();

        // Pieces that never move get their occlusion baked; a mesh drawn in more than one place,
        // or by a piece that moves, keeps its plain colours.
        std::map<std::string, std::vector<glm::mat4>> placements;
        StaticPlacements(rooms, glm::mat4(1.0f), placements);
        std::vector<roomgen::PlacedMesh> baked;
        std::map<std::string, std::shared_ptr<tv::Mesh>> bakedByName;
        for (const auto& [name, parts] : roomgen::RoomMeshes()) {
            const auto found = placements.find(name);
            if (found == placements.end() || found->second.size() != 1) continue;
            std::shared_ptr<tv::Mesh> mesh =
                tv::MeshLoader::Parse(roomgen::MeshJson(name, parts).dump(), name);
            // Only a floor's top is ever seen.
            roomgen::SplitFaces(*mesh, CellFor(name),
                                name.ends_with("Floor") ? glm::vec3(0, 1, 0) : glm::vec3(0.0f));
            baked.push_back({mesh, found->second.front()});
            bakedByName[name] = mesh;
        }
        roomgen::BakeOcclusion(baked, baked);
        for (const auto& [name, parts] : roomgen::RoomMeshes()) {
            const auto found = bakedByName.find(name);
            const json mesh = found != bakedByName.end() ? roomgen::ArraysJson(name, *found->second)
                                                         : roomgen::MeshJson(name, parts);
            WriteText(out / (roomgen::kMeshFolder + name + ".mesh.json"), mesh.dump());
        }
        const json material = {{"shader", "Tabbyvale/Lit"},
                               {"colors", {{"_Color", json::array({1.0, 1.0, 1.0, 1.0})}}}};
        WriteText(out / (roomgen::kRoomMaterial + ".mat.json"), material.dump(1));

        std::map<std::string, roomgen::Node*> templates = {{rooms.name(), &rooms},
                                                           {dummies.name(), &dummies}};
        roomgen::ApplyComponentTable(ReadJson(ROOMS_TABLE), templates);
        WriteText(out / "Prefabs/Rooms/Rooms_Prefab.prefab.json", rooms.ToJson().dump(1));
        WriteText(out / "Prefabs/Rooms/RoomsDummies_Prefab.prefab.json", dummies.ToJson().dump(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rooms: %s\n", e.what());
        return 1;
    }
    return 0;
}
