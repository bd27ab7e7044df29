#include "cat/Treat.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "cat/CatTemplate.h"

namespace catgen {

MeshPieces CookieModel() {
    MeshPieces m;
    // Seen mostly edge-on as it flies, so it is thick enough to read as a biscuit.
    m.Add("cylinder", {0, 0, 0}, {0.06f, 0.007f, 0.06f}, Rgb(206, 150, 84))
        .Add("torus", {0, 0, 0}, {0.062f, 0.06f, 0.062f}, Rgb(176, 116, 58));
    // Crumbs of darker dough on both faces.
    for (int i = 0; i < 5; ++i) {
        const float angle = glm::radians(72.0f * static_cast<float>(i) + 20.0f);
        const float r = i % 2 ? 0.012f : 0.018f;
        for (const float face : {-1.0f, 1.0f})
            m.Add("sphere", {r * std::sin(angle), face * 0.0068f, r * std::cos(angle)},
                  {0.008f, 0.004f, 0.008f}, Rgb(110, 64, 30));
    }
    return m;
}

nlohmann::json TreatTemplate() {
    const nlohmann::json cookie = {
        {"name", "Cookie"},
        {"components", nlohmann::json::array(
                           {{{"class", "MeshFilter"}, {"mesh", paths::kTreatMesh}},
                            {{"class", "MeshRenderer"},
                             {"materials", nlohmann::json::array({paths::kClothesMaterial})}}})}};
    return {{"name", "Cookie_Prefab"}, {"children", nlohmann::json::array({cookie})}};
}

}  // namespace catgen
