/*
 * Builds a tree of room objects in memory and writes it out as nested JSON. Most setters return
 * the node itself, so calls chain, while components gather in a list in the order they were added.
 * Children are held by value inside their parent, and ToJson walks down through them.
 */
#include "Node.h"

#include <stdexcept>

#include <cmath>

namespace roomgen {

namespace {
// Four decimals keep the files readable (1.8, not 1.7999999523).
double Round(float v) {
    return std::round(static_cast<double>(v) * 1e4) / 1e4;
}
nlohmann::json Vec(glm::vec3 v) {
    return nlohmann::json::array({Round(v.x), Round(v.y), Round(v.z)});
}
}  // namespace

Node::Node(std::string name, glm::vec3 position, glm::vec3 rotation)
    : name_(std::move(name)), position_(position), rotation_(rotation) {}

Node& Node::Static(bool isStatic) {
    static_ = isStatic;
    return *this;
}

Node& Node::Layer(std::string layer) {
    layer_ = std::move(layer);
    return *this;
}

Node& Node::Mesh(const std::string& meshPath) {
    components_.push_back({{"class", "MeshFilter"}, {"mesh", meshPath}});
    components_.push_back(
        {{"class", "MeshRenderer"}, {"materials", nlohmann::json::array({kRoomMaterial})}});
    return *this;
}

// The first MeshFilter wins if several were added.
std::string Node::meshPath() const {
    for (const nlohmann::json& c : components_)
        if (c.value("class", "") == "MeshFilter") return c.value("mesh", "");
    return "";
}

Node& Node::BoxCollider(glm::vec3 center, glm::vec3 size, bool trigger) {
    nlohmann::json c = {{"class", "BoxCollider"}, {"center", Vec(center)}, {"size", Vec(size)}};
    if (trigger) c["isTrigger"] = true;
    components_.push_back(std::move(c));
    return *this;
}

// Searches backwards, so it must follow the collider it is meant for; a trigger box counts too.
// Calling it again before another collider is added replaces the material.
Node& Node::Surface(const std::string& physicMaterial) {
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        if (it->value("class", "") == "BoxCollider") {
            (*it)["material"] = "BundleAssets/Shared/PhysicMaterials/" + physicMaterial;
            return *this;
        }
    }
    throw std::runtime_error(name_ + ": a surface needs a collider");
}

Node& Node::Component(nlohmann::json component) {
    components_.push_back(std::move(component));
    return *this;
}

Node& Node::Scale(glm::vec3 scale) {
    scale_ = scale;
    return *this;
}

Node& Node::Add(Node child) {
    children_.push_back(std::move(child));
    return *this;
}

// The reference points into the children list, so adding another child to this same node may move
// the list and leave the reference dangling. Finish filling one child before adding the next.
Node& Node::Child(Node child) {
    children_.push_back(std::move(child));
    return children_.back();
}

// Names are separated by slashes, relative to this node, whose own name is not part of the path.
// With "A/B", a first child A without a B does not end the search: later siblings named A are
// tried as well. The pointer lasts only until the list holding the node changes.
Node* Node::Find(const std::string& path) {
    if (path.empty()) return this;
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Node& child : children_) {
        if (child.name_ != head) continue;
        if (slash == std::string::npos) return &child;
        if (Node* found = child.Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Values equal to their defaults are left out, so a bare node is written as its name alone.
nlohmann::json Node::ToJson() const {
    nlohmann::json out = {{"name", name_}};
    if (!layer_.empty()) out["layer"] = layer_;
    if (static_) out["static"] = true;
    nlohmann::json transform = nlohmann::json::object();
    if (position_ != glm::vec3(0.0f)) transform["position"] = Vec(position_);
    if (rotation_ != glm::vec3(0.0f)) transform["rotation"] = Vec(rotation_);
    if (scale_ != glm::vec3(1.0f)) transform["scale"] = Vec(scale_);
    if (!transform.empty()) out["transform"] = std::move(transform);
    if (!components_.empty()) out["components"] = components_;
    if (!children_.empty()) {
        nlohmann::json list = nlohmann::json::array();
        for (const Node& child : children_) list.push_back(child.ToJson());
        out["children"] = std::move(list);
    }
    return out;
}

}  // namespace roomgen
