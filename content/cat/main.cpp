// Generates the cat: its clips, its engine-side template, its six skins and the t-shirts.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "cat/CatClips.h"
#include "cat/CatTemplate.h"
#include "cat/ClipBaker.h"
#include "cat/Clothes.h"
#include "cat/ComponentTable.h"
#include "cat/Effects.h"
#include "cat/SkinPainter.h"
#include "cat/Treat.h"

namespace fs = std::filesystem;

namespace {

// Makes the missing parent folders and replaces an existing file. Binary mode keeps line ends the
// same on every platform.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    // One test covers both steps, because a stream that failed to open stays failed through the
    // write.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    // With exceptions off a syntax error gives a discarded value, so the error thrown below can
    // name the file.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) throw std::runtime_error(file.string() + " is not JSON");
    return doc;
}

// Writes the meshes, materials and textures as it goes, but holds every prefab in one map until
// the component table has been applied to them together.
void WriteTemplates(const fs::path& out) {
    std::map<std::string, nlohmann::json> templates;  // by path below Prefabs/
    const std::string prefabs = "BundleAssets/Shared/Prefabs/";
    // The prefix is cut off by length without being compared, so each path must begin with it:
    // "BundleAssets/Shared/Prefabs/Effects/Done_Toy_PS" gets the key "Effects/Done_Toy_PS". The
    // last loop puts the prefix back.
    templates[catgen::paths::kModel.substr(prefabs.size())] = catgen::CatModelTemplate();
    for (const catgen::Garment& garment : catgen::Garments()) {
        WriteText(out / (catgen::paths::kClothesMeshes + "Cat" + garment.item + ".mesh.json"),
                  garment.model.ToMeshJson().dump());
        templates[(catgen::paths::kClothes + "Cat" + garment.item + "_Prefab")
                      .substr(prefabs.size())] = catgen::ClothingTemplate(garment);
    }
    // Shared with the treat, whose cookie names the same material; its colours come from the mesh
    // parts, so no texture is set.
    WriteText(out / (catgen::paths::kClothesMaterial + ".mat.json"),
              nlohmann::json({{"shader", "Tabbyvale/Lit"}}).dump(1));

    // WritePng does not create folders as WriteText does, so this must come before the loop.
    fs::create_directories(out / catgen::paths::kEffectTextures);
    for (const catgen::EffectTexture& t : catgen::EffectTextures()) {
        catgen::WritePng(t.image,
                         (out / catgen::paths::kEffectTextures / (t.name + ".png")).string());
        // The texture is named by its asset path, without the ".png" of the file written above.
        const nlohmann::json material = {
            {"shader", t.shader},
            {"textures", {{"_MainTex", catgen::paths::kEffectTextures + t.name}}}};
        WriteText(out / (catgen::paths::kEffectMaterials + t.name + ".mat.json"), material.dump(1));
    }
    for (const catgen::EffectTemplate& effect : catgen::EffectTemplates())
        templates[(catgen::paths::kEffects + effect.name).substr(prefabs.size())] = effect.root;

    // TreatTemplate's MeshFilter refers to this same path, so the two must stay in step.
    WriteText(out / (catgen::paths::kTreatMesh + ".mesh.json"),
              catgen::CookieModel().ToMeshJson().dump());
    templates[catgen::paths::kTreat.substr(prefabs.size())] = catgen::TreatTemplate();

    // These pointers lead into `templates`, so the table's changes land in the roots written
    // below. No entry may be erased while they are in use, and the table has to be applied before
    // the writing loop.
    std::map<std::string, nlohmann::json*> byPath;
    for (auto& [path, root] : templates) byPath[path] = &root;
    catgen::ApplyComponentTable(ReadJson(CAT_COMPONENTS), byPath);
    for (const auto& [path, root] : templates)
        WriteText(out / (prefabs + path + ".prefab.json"), root.dump(1));
}

}  // namespace

// Returns 0 on success, 1 when a step throws and 2 on wrong usage. Files written before a failure
// are left in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <generated-assets folder>\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    try {
        for (const catgen::ClipDesc& desc : catgen::CatClipDescs()) {
            const tv::ClipData clip = catgen::BakeClip(desc);
            WriteText(out / (catgen::paths::kClips + desc.name + ".anim.json"),
                      clip.ToJson().dump());
        }
        WriteText(out / (catgen::paths::kFurMesh + ".mesh.json"), catgen::CatFurMesh().dump());
        // Also serves the t-shirt loop at the end, which writes to the same folder.
        fs::create_directories(out / catgen::paths::kTextures);
        // PaintSkin clamps its number to 1-6, so a higher limit here would only repeat the sixth
        // coat under new names.
        for (int skin = 1; skin <= 6; ++skin) {
            catgen::WritePng(catgen::PaintSkin(skin), (out / catgen::paths::kTextures /
                                                       ("CatSkin" + std::to_string(skin) + ".png"))
                                                          .string());
            const nlohmann::json material = {
                {"shader", "Tabbyvale/Lit"},
                {"floats", {{"_Wrap", 0.5}, {"_Rim", 0.55}, {"_Fill", 0.9}}},
                {"textures",
                 {{"_MainTex", catgen::paths::kTextures + "CatSkin" + std::to_string(skin)}}}};
            WriteText(
                out / (catgen::paths::kMaterials + "CatSkin" + std::to_string(skin) + ".mat.json"),
                material.dump(1));
        }
        WriteTemplates(out);
        // Shirts get a texture but no material of their own here. PaintTshirt clamps to 1-8, so
        // more shirts need new designs there first.
        for (int shirt = 1; shirt <= 8; ++shirt)
            catgen::WritePng(
                catgen::PaintTshirt(shirt),
                (out / catgen::paths::kTextures / ("CatTshirt" + std::to_string(shirt) + ".png"))
                    .string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cat: %s\n", e.what());
        return 1;
    }
    return 0;
}
