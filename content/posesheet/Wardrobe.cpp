/*
 * Dresses one cat instance by item name. Wear splits the name into a category and a number, looks
 * up the category's anchors under the cat, and hangs a copy of the item's template on each. A
 * t-shirt takes one more step, which swaps a texture on the cat's mesh, so the mesh needs its skin
 * material before Wear is called.
 */
#include "Wardrobe.h"

#include <cctype>
#include <cstdio>
#include <map>

#include "platform/animation/BoneMeshRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Resources.h"
#include "platform/scene/TemplateLibrary.h"

namespace {

const std::string kSpine = "CatRoot/CatPelvis/CatSpine1/CatSpine2/CatSpine3/CatRibcage/CatNeck1";

// Paths are relative to the cat's root transform. A category may have several anchors: one shoe
// item is copied to four paws.
const std::map<std::string, std::vector<std::string>>& Anchors() {
    static const std::map<std::string, std::vector<std::string>> anchors = {
        {"Hat", {kSpine + "/CatNeck2/CatScull/Hat"}},
        {"Collar", {kSpine + "/Collar"}},
        {"Tshirt", {"CatRoot/CatPelvis/Tshirt"}},
        {"Shoe",
         {"CatRoot/CatFrontLLegPlatform/Shoe", "CatRoot/CatFrontRLegPlatform/Shoe",
          "CatRoot/CatRearLLegPlatform/Shoe", "CatRoot/CatRearRLegPlatform/Shoe"}},
    };
    return anchors;
}

}  // namespace

bool Wardrobe::Wear(const std::string& item) {
    // Strips the trailing digits: "Tshirt2" becomes "Tshirt". The cast matters because isdigit is
    // undefined for negative char values.
    std::string category = item;
    while (!category.empty() && std::isdigit(static_cast<unsigned char>(category.back())))
        category.pop_back();
    const auto anchors = Anchors().find(category);
    if (anchors == Anchors().end()) {
        std::fprintf(stderr, "pose-sheet: no clothing category in \"%s\"\n", item.c_str());
        return false;
    }
    const std::string path = "BundleAssets/Shared/Prefabs/Clothes/Cat" + item + "_Prefab";
    const tv::GameObject* source = tv::TemplateLibrary::Get(path);
    if (!source) {
        std::fprintf(stderr, "pose-sheet: no template %s\n", path.c_str());
        return false;
    }
    for (const std::string& anchorPath : anchors->second) {
        tv::Transform* anchor = cat_->transform()->Find(anchorPath);
        // Returns at once, so copies already hung on earlier anchors stay on the cat.
        if (!anchor) {
            std::fprintf(stderr, "pose-sheet: the cat has no %s\n", anchorPath.c_str());
            return false;
        }
        tv::GameObject* copy = tv::Object::Instantiate(source);
        copy->SetName(item);
        // The copy takes the anchor's pose first and is parented afterwards.
        copy->transform()->SetPosition(anchor->position());
        copy->transform()->SetRotation(anchor->rotation());
        copy->transform()->SetParent(anchor, true);
    }
    if (category == "Tshirt") {
        // What follows the category is the number, so "Tshirt2" loads the texture CatTshirt2.
        const std::string texturePath =
            "BundleAssets/Shared/Textures/Cat/CatTshirt" + item.substr(category.size());
        auto* texture = tv::Resources::Load<tv::Texture2D>(texturePath);
        tv::Transform* mesh = cat_->transform()->Find("CatMesh");
        auto* renderer = mesh ? mesh->GetComponent<tv::BoneMeshRenderer>() : nullptr;
        // The tests run left to right, so material() is not reached when the mesh or its renderer
        // is missing.
        if (!texture || !renderer || !renderer->material()) {
            std::fprintf(stderr, "pose-sheet: cannot put %s on the cat's mesh\n",
                         texturePath.c_str());
            return false;
        }
        renderer->material()->SetTexture("_Texture2", texture);
    }
    return true;
}
