// Generates the cat: its clips, its engine-side template, its six skins and the t-shirts.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "cat/CatClips.h"
#include "cat/CatTemplate.h"
#include "cat/ClipBaker.h"
#include "cat/SkinPainter.h"

namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <generated-assets folder>\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    try {
        for (const catgen::ClipSpec& spec : catgen::CatClipSpecs()) {
            const tv::ClipData clip = catgen::BakeClip(spec);
            WriteText(out / (catgen::paths::kClips + spec.name + ".anim.json"),
                      clip.ToJson().dump());
        }
        WriteText(out / (catgen::paths::kModel + ".prefab.json"),
                  catgen::CatModelTemplate().dump(1));
        fs::create_directories(out / catgen::paths::kTextures);
        for (int skin = 1; skin <= 6; ++skin) {
            catgen::WritePng(catgen::PaintSkin(skin), (out / catgen::paths::kTextures /
                                                       ("CatSkin" + std::to_string(skin) + ".png"))
                                                          .string());
            const nlohmann::json material = {
                {"shader", "Tabbyvale/Lit"},
                {"textures",
                 {{"_MainTex", catgen::paths::kTextures + "CatSkin" + std::to_string(skin)}}}};
            WriteText(
                out / (catgen::paths::kMaterials + "CatSkin" + std::to_string(skin) + ".mat.json"),
                material.dump(1));
        }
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
