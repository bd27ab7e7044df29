#pragma once
// The clothes the dressing room puts on the cat: every hat, collar, t-shirt and pair of shoes
// as a small model of tinted primitives, built in the frame of the anchor it hangs from
// (+y up, +z towards where the cat faces), and its template.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cat/MeshPieces.h"

namespace catgen {

struct Garment {
    std::string item;  // "Hat3": the dressing request without its "Button"
    MeshPieces model;
    // T-shirts show as a texture on the cat's own mesh; their model only stands for the shape.
    bool visible = true;
};

// Hats 1-8, collars 1-8, t-shirts 1-8, shoes 1-4.
const std::vector<Garment>& Garments();

// The template "Clothes/Cat<item>_Prefab": the model drawn by a MeshRenderer, a trigger box on
// layer "Cat" around it (clicks on clothes are clicks on the cat).
nlohmann::json ClothingTemplate(const Garment& garment);

}  // namespace catgen
