#pragma once
// One object of a room template, written in the scene loader's JSON form.

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace roomgen {

class Node {
public:
    explicit Node(std::string name, glm::vec3 position = glm::vec3(0.0f),
                  glm::vec3 rotation = glm::vec3(0.0f));

    const std::string& name() const { return name_; }
    glm::vec3 position() const { return position_; }
    glm::vec3 rotation() const { return rotation_; }
    glm::vec3 scale() const { return scale_; }
    bool isStatic() const { return static_; }
    // The mesh its MeshFilter draws, or "".
    std::string meshPath() const;
    const std::vector<Node>& children() const { return children_; }

    Node& Layer(std::string layer);
    // Never moves in the game (walls, floors, furniture): written as the object's static flag.
    Node& Static(bool isStatic);
    // Draws an authored mesh ("Meshes/Rooms/Sofa") with the room material.
    Node& Mesh(const std::string& meshPath);
    // A box collider in the object's own frame.
    Node& BoxCollider(glm::vec3 center, glm::vec3 size, bool trigger = false);
    // The surface of the last collider added: a physics material of the "Shared" bundle.
    Node& Surface(const std::string& physicMaterial);
    Node& Component(nlohmann::json component);
    Node& Scale(glm::vec3 scale);
    Node& Add(Node child);
    // Adds and returns the child so that it can be filled in place.
    Node& Child(Node child);
    Node* Find(const std::string& path);

    nlohmann::json ToJson() const;

private:
    std::string name_;
    glm::vec3 position_;
    glm::vec3 rotation_;
    glm::vec3 scale_{1.0f};
    std::string layer_;
    bool static_ = false;
    std::vector<nlohmann::json> components_;
    std::vector<Node> children_;
};

// The room material: the lit shader in white, so the meshes' vertex colours show as they are.
inline const std::string kRoomMaterial = "Materials/Rooms/RoomLit";

}  // namespace roomgen
