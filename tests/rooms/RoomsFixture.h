/*
 * Builds both room prefabs from a small in-memory scene for each test and gives tests short ways
 * to look into the result. SetUp first makes sure the room material can be loaded, then loads the
 * scene and keeps the objects it returns. Tests then find objects by path through the static
 * helpers, which search the current world rather than roots_. TearDown hands over to FreshGame, so
 * no pointer from one test should be kept for the next.
 */
#pragma once
// Loads the room templates the "Game" scene holds into a fresh world, as the game does.

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "support/FreshGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rooms {

inline const char* kRoomsScene = R"({"objects": [{"prefab": "Prefabs/Rooms/Rooms_Prefab"},
                                                  {"prefab": "Prefabs/Rooms/RoomsDummies_Prefab"}]})";
inline const std::string kRoomMaterial = "Materials/Rooms/RoomLit";

// A file that can't be opened leaves the stream without input, and parse then throws, as it does
// on malformed JSON.
inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The room material is a ".mat.json" file. Until the render layer registers a loader for that
// form, read it here (shader, colours and floats, which is all the rooms use).
inline void EnsureMaterialLoader() {
    // The flag is set before the work, so the check runs once per process and a failed first try
    // isn't repeated.
    static bool checked = false;
    if (checked) return;
    checked = true;
    tv::Resources::Install();
    // If the material already loads, a second loader for the same extension isn't registered.
    if (tv::Resources::Load<tv::Material>(kRoomMaterial)) return;
    tv::Resources::RegisterLoader<tv::Material>(
        {".mat.json"},
        [](const std::filesystem::path& file, const std::string&) -> std::unique_ptr<tv::Object> {
            const nlohmann::json doc = ReadJson(file);
            const std::string shader =
                doc.contains("shader") ? doc["shader"].get<std::string>() : "Tabbyvale/Lit";
            auto material = std::make_unique<tv::Material>(tv::Shader::Find(shader));
            // A colour needs at least three numbers: [0.2, 0.4, 0.6] gets alpha 1, while a fourth
            // number replaces that default.
            if (doc.contains("colors"))
                for (const auto& [name, c] : doc["colors"].items())
                    material->SetColor(
                        name, tv::Color(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(),
                                        c.size() > 3 ? c[3].get<float>() : 1.0f));
            if (doc.contains("floats"))
                for (const auto& [name, f] : doc["floats"].items())
                    material->SetFloat(name, f.get<float>());
            return material;
        });
}

class RoomsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureMaterialLoader();
        roots_ = tv::SceneLoader::LoadSceneText(kRoomsScene, "rooms test scene");
    }
    void TearDown() override { FreshGame(); }

    // A missing object fails the test but doesn't stop it, so callers must still handle null, as
    // Position does by returning the origin.
    static tv::GameObject* Object(const std::string& path) {
        tv::GameObject* found = tv::GameObject::Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    static tv::Vector3 Position(const std::string& path) {
        tv::GameObject* found = Object(path);
        return found ? found->transform()->position() : tv::Vector3(0.0f);
    }
    // Turns a layer's number into its single bit: layer 3 gives 1 << 3 = 8. The number must lie
    // between 0 and 31.
    static uint32_t Mask(const char* layer) { return 1u << tv::LayerMask::NameToLayer(layer); }

    std::vector<tv::GameObject*> roots_;
};

}  // namespace rooms
