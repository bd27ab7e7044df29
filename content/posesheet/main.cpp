// pose-sheet OUT.png: the six cats in a handful of poses, undressed and dressed, and a row of
// the effect and treat templates, rendered into one image to look at.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/tools/pose-sheet cats.png [--cell 256]
//       [--rows 1,7] [--columns 1,2]
#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "SheetCamera.h"
#include "SheetImage.h"
#include "Wardrobe.h"
#include "game/RegisterGame.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/BoneMeshRenderer.h"
#include "platform/core/FatalError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/TemplateLibrary.h"

using namespace tabbyvale;

namespace {

using tv::Vector3;

const std::string kCatModel = "BundleAssets/Shared/Prefabs/Cat/CatModel";

// Eye and target are handed to LookFrom unchanged. The default field of view lets a View leave out
// its third value, which kHead alone sets, to 24 for a tighter crop.
struct View {
    Vector3 eye, target;
    float fieldOfView = 30.0f;
};

// The cat model faces -z with its paws on y = 0.
const View kThreeQuarter{{0.62f, 0.34f, -0.78f}, {0.0f, 0.19f, -0.04f}};
// The eye is far out in x and almost level with the target in z, so a cat facing -z is seen in
// profile.
const View kSide{{1.25f, 0.3f, -0.1f}, {0.0f, 0.2f, -0.02f}};
const View kFront{{0.0f, 0.42f, -1.5f}, {0.0f, 0.26f, -0.15f}};
// The eye is 0.62 above the target and about 0.8 away on the ground, which looks down at roughly
// 38 degrees onto a lying cat.
const View kAbove{{0.55f, 0.7f, -0.6f}, {0.0f, 0.08f, -0.02f}};
const View kHead{{0.26f, 0.52f, -0.78f}, {0.0f, 0.38f, -0.12f}, 24.0f};
const View kDressed{{0.72f, 0.44f, -0.92f}, {0.0f, 0.25f, -0.04f}};
const View kWide{{0.8f, 0.45f, -1.0f}, {0.0f, 0.24f, -0.04f}};

struct Cell {
    const char* clip;
    float time;
    View view;
    bool dressed;
};

// The position in this table is the column. Outfit tests for indexes 6 and 7, so the dressed cells
// have to stay there; a cell inserted before them would shift the clothes.
const Cell kCells[] = {
    {"SitIdle1_Animation", 1.0f, kThreeQuarter, false},
    {"Walk1_Animation", 0.12f, kSide, false},
    {"Eat_Animation", 0.2f, kThreeQuarter, false},
    {"SleepIdle1_Animation", 1.0f, kAbove, false},
    {"PawsScreenIdle1_Animation", 0.5f, kFront, false},
    {"Dance1_Animation", 0.6f, kWide, false},
    {"SitIdle1_Animation", 1.0f, kHead, true},
    {"StandIdle1_Animation", 1.0f, kDressed, true},
};
// Bounds the --columns option. The default column list and the help text in main spell out the
// eight columns by hand and must follow a change here, as must the eight templates in DrawExtra.
constexpr int kColumns = static_cast<int>(std::size(kCells));

// Row `skin`, dressed cell `column`: every hat, collar and t-shirt turns up somewhere.
std::vector<std::string> Outfit(int skin, int column) {
    // Column 6 wears items 1 to 6 on skins 1 to 6. The other dressed column is shifted: skins 1
    // and 2 wear 7 and 8, skins 3 to 6 wear 1 to 4, so together they cover 1 to 8.
    const int first = column == 6 ? skin : (skin + 5) % 8 + 1;
    const std::string n = std::to_string(first);
    std::vector<std::string> items = {"Hat" + n, "Collar" + n, "Tshirt" + n};
    // Skins 1 to 6 get shoes 2, 3, 4, 1, 2, 3, so all four pairs appear.
    if (column == 7) items.push_back("Shoe" + std::to_string(skin % 4 + 1));
    return items;
}

// Draws one cat into the cell whose top-left corner is (x, y). A missing model or skin returns
// false with nothing pasted; missing clothes or a missing clip also give false, but the cat is
// still drawn.
bool DrawCat(SheetCamera& studio, int skin, int column, SheetImage& sheet, int x, int y) {
    const Cell& cell = kCells[column];
    const tv::GameObject* model = tv::TemplateLibrary::Get(kCatModel);
    if (!model) {
        std::fprintf(stderr, "pose-sheet: no %s (build the cat content first)\n",
                     kCatModel.c_str());
        return false;
    }
    tv::GameObject* cat = tv::Object::Instantiate(model);
    SheetCamera::Show(cat);
    auto* renderer = cat->transform()->Find("CatMesh")->GetComponent<tv::BoneMeshRenderer>();
    const std::string skinPath = "BundleAssets/Shared/Materials/Cat/CatSkin" + std::to_string(skin);
    tv::Material* material = tv::Resources::Load<tv::Material>(skinPath);
    if (!material) {
        std::fprintf(stderr, "pose-sheet: no material %s\n", skinPath.c_str());
        return false;
    }
    renderer->SetSharedMaterial(material);
    bool ok = true;
    if (cell.dressed) {
        Wardrobe wardrobe(cat);
        // Wear stands on the left of && so that it runs for the remaining items after one has
        // failed.
        for (const std::string& item : Outfit(skin, column)) ok = wardrobe.Wear(item) && ok;
        // The clothes were instantiated after the first Show and are not on the camera's layer
        // yet.
        SheetCamera::Show(cat);
    }
    auto* animation = cat->GetComponent<tv::Animation>();
    animation->Stop();
    if (!animation->Play(cell.clip)) ok = false;
    // Sampling comes after Play and before Render, so the picture shows the clip at the cell's
    // time.
    tv::AnimationSystem::SampleAll(cell.time);
    studio.ShowFloor(true);
    studio.LookFrom(cell.view.eye, cell.view.target, cell.view.fieldOfView);
    sheet.Paste(studio.Render(), SheetCamera::kSupersample, x, y);
    // Destroyed at once, as the next cell uses the same spot and layer and would otherwise show
    // this cat too. Paste has already copied the pixels.
    tv::World::Get().DestroyNow(cat);
    return ok;
}

// Effects as they look half a second after they start, then the treat.
bool DrawExtra(SheetCamera& studio, int column, SheetImage& sheet, int x, int y) {
    static const char* const kTemplates[] = {
        "Effects/Done_Toy_PS",      "Effects/MouseInputTrail_PS", "Effects/Petting_Feedback_PS",
        "Effects/Food_Feedback_PS", "Effects/Water_Feedback_PS",  "Effects/Shockwave",
        "Treat/Cookie_Prefab",      "Clothes/CatShoe1_Prefab"};
    const std::string path = std::string("BundleAssets/Shared/Prefabs/") + kTemplates[column];
    const tv::GameObject* source = tv::TemplateLibrary::Get(path);
    if (!source) {
        std::fprintf(stderr, "pose-sheet: no template %s\n", path.c_str());
        return false;
    }
    tv::GameObject* object = tv::Object::Instantiate(source);
    SheetCamera::Show(object);
    // The first five effects float at 0.25, the height their camera aims at; the shockwave, the
    // cookie and the shoe sit just above the floor.
    object->transform()->SetPosition({0.0f, column < 5 ? 0.25f : 0.01f, 0.0f});
    auto systems = object->GetComponentsInChildren<tv::ParticleSystem>(true);
    for (tv::ParticleSystem* system : systems) system->Play(false);
    // 30 steps of 1/60 make the half second. All systems advance together within a step, and an
    // object without particle systems passes through untouched.
    for (int frame = 0; frame < 30; ++frame)
        for (tv::ParticleSystem* system : systems) system->Simulate(1.0f / 60.0f);
    studio.ShowFloor(column >= 5);
    // The shockwave is seen from above at about 42 degrees, the cookie and the shoe from only 0.2
    // units away, and the floating effects almost level.
    if (column == 5)
        studio.LookFrom({0.0f, 0.9f, -1.0f}, {0.0f, 0.0f, 0.0f});
    else if (column >= 6)
        studio.LookFrom({0.08f, 0.12f, -0.16f}, {0.0f, 0.02f, 0.0f});
    else
        studio.LookFrom({0.0f, 0.3f, -1.1f}, {0.0f, 0.25f, 0.0f});
    sheet.Paste(studio.Render(), SheetCamera::kSupersample, x, y);
    tv::World::Get().DestroyNow(object);
    return true;
}

}  // namespace

// Exits with 0 when all cells were drawn, 1 when a cell failed or the PNG could not be written,
// and 2 on a display or scene error. A failed cell does not stop the others, and the sheet is
// still written.
int main(int argc, char** argv) {
    // The templates name their component classes only in data.
    RegisterGame();
    CLI::App app{"Renders the cats, their clothes and their effects into one PNG"};
    std::string out;
    int cell = 256;
    std::vector<int> rows = {1, 2, 3, 4, 5, 6, 7};
    app.add_option("output", out, "The PNG to write")->required();
    app.add_option("--cell", cell, "Cell size in pixels")->check(CLI::Range(64, 1024));
    std::vector<int> columns = {1, 2, 3, 4, 5, 6, 7, 8};
    app.add_option("--columns", columns, "Columns to draw, 1 to 8")
        ->delimiter(',')
        ->check(CLI::Range(1, kColumns));
    app.add_option("--rows", rows, "Rows to draw: skins 1 to 6, 7 for effects and treat")
        ->delimiter(',')
        ->check(CLI::Range(1, 7));
    CLI11_PARSE(app, argc, argv);

    try {
        tv::WindowOptions options;
        // The window is there for its OpenGL context. Cells are drawn into the studio's own
        // target, so this size does not limit them.
        options.width = 64;
        options.height = 64;
        options.visible = false;
        options.vsync = false;
        tv::Window window(options);
        tv::GraphicsDevice::UseOpenGL(window);
        tv::Resources::Install();

        const int gap = 4;
        // Each cell brings one gap and one more closes the edge: eight columns of 256 give 8 * 260
        // + 4 = 2084 pixels, seven rows give 1824.
        SheetImage sheet(static_cast<int>(columns.size()) * (cell + gap) + gap,
                         static_cast<int>(rows.size()) * (cell + gap) + gap, 0x505860ff);
        bool ok = true;
        {
            // The inner scope ends the studio, and with it its texture, before the resources are
            // unloaded and the graphics device is switched.
            SheetCamera studio(cell);
            for (size_t r = 0; r < rows.size(); ++r)
                for (size_t c = 0; c < columns.size(); ++c) {
                    // Position follows the order of the option's list, not the column number:
                    // "--columns 7,2" puts column 7 on the left. With cells of 256 the third one
                    // starts at 4 + 2 * 260 = 524.
                    const int x = gap + static_cast<int>(c) * (cell + gap);
                    const int y = gap + static_cast<int>(r) * (cell + gap);
                    const int column = columns[c] - 1;
                    // The draw call comes before && ok, so it still runs after an earlier failure.
                    ok = (rows[r] == 7 ? DrawExtra(studio, column, sheet, x, y)
                                       : DrawCat(studio, rows[r], column, sheet, x, y)) &&
                         ok;
                }
            tv::World::Get().Clear();
        }
        tv::TemplateLibrary::Clear();
        tv::Resources::UnloadAll();
        // Leaves OpenGL while the window still exists; the window is destroyed at the end of the
        // try block.
        tv::GraphicsDevice::UseNull();
        if (!sheet.WritePng(out)) {
            std::fprintf(stderr, "pose-sheet: cannot write %s\n", out.c_str());
            return 1;
        }
        std::printf("%s: %d x %d\n", out.c_str(), sheet.width(), sheet.height());
        return ok ? 0 : 1;
    } catch (const tv::DisplayError& e) {
        std::fprintf(stderr, "pose-sheet: %s (run it under xvfb-run)\n", e.what());
        return 2;
    } catch (const tv::SceneError& e) {
        std::fprintf(stderr, "pose-sheet: %s\n", e.what());
        return 2;
    }
}
